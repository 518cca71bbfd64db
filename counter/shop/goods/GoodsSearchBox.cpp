/*
 * Builds the goods panel of the sales page and forwards its rows as barcodes through signals.
 * SearchGoods rebuilds the tree from the three filters through SearchGoodsRows. Each row keeps its
 * goods id under GoodsIdRole and shows its tag as an icon in column 0. The right-click menu is
 * enabled from the selection just before it pops up. Its actions, like activation and current-row
 * changes, act on the current row's barcode. A focus filter clears the selection and current row
 * when focus leaves the list, except for the menu's own popup. The menu therefore never acts on a
 * stale row.
 */
#include "counter/shop/goods/GoodsSearchBox.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "common/text/NumberText.h"
#include "counter/shop/goods/GoodsQuery.h"
#include "counter/shop/goods/GoodsWidgets.h"
#include "platform/widgets/ListColumnRules.h"

namespace {

// The column order matches the header labels and the per-row texts below. BarcodeColumn is where
// every barcode lookup reads.
enum Column { TagColumn, NameColumn, BarcodeColumn, ClassColumn, UnitColumn, PriceColumn, ShelfColumn };

// Sets the object name and returns the same pointer, so creation, naming and storing fit in one
// expression.
template <class T> T* Named(T* widget, const char16_t* name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

} // namespace

GoodsSearchBox::GoodsSearchBox(Database& database, QWidget* parent)
    : QGroupBox(QStringLiteral("商品列表"), parent), m_database(database)
{
    setObjectName(QStringLiteral("商品框"));
    m_class = Named(new QComboBox(this), u"商品搜索类别");
    m_barcode = Named(new QLineEdit(this), u"销售搜索条码");
    m_keyword = Named(new QLineEdit(this), u"销售搜索关键词");
    m_search = Named(new QPushButton(this), u"销售搜索商品");
    m_search->setIcon(GoodsSearchIcon());
    m_list = Named(new QTreeWidget(this), u"销售商品列表");
    m_list->setRootIsDecorated(false);
    // Several rows may be selected. Only 加入购物车 stays enabled for many, and it still uses the
    // current row alone.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({QString(),
                             QStringLiteral("商品名称"),
                             QStringLiteral("条码"),
                             QStringLiteral("类别"),
                             QStringLiteral("单位"),
                             QStringLiteral("单价"),
                             QStringLiteral("库存")});
    // The name takes what the figures leave; they always show whole.
    KeepColumnRules(m_list,
                    {ColumnRule::AtLeast(TagColumn, 24), ColumnRule::Stretch(NameColumn, 336),
                     ColumnRule::Fit(BarcodeColumn, ColumnSample::Barcode), ColumnRule::Fit(ClassColumn),
                     ColumnRule::Fit(UnitColumn), ColumnRule::Fit(PriceColumn), ColumnRule::Fit(ShelfColumn)});
    // The custom policy makes the list emit customContextMenuRequested, which pops up m_menu
    // below, instead of showing a default menu.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter see the list's focus-out events.
    m_list->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("商品类别"), this), 0, 0);
    grid->addWidget(m_class, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("条码"), this), 0, 2);
    grid->addWidget(m_barcode, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("关键词"), this), 0, 4);
    grid->addWidget(m_keyword, 0, 5);
    grid->addWidget(m_search, 0, 6);
    grid->addWidget(m_list, 1, 0, 1, 7);

    m_menu = Named(new QMenu(this), u"销售");
    m_add = Named(m_menu->addAction(QStringLiteral("加入购物车(&A)")), u"加入购物车");
    m_copy = Named(m_menu->addAction(QStringLiteral("复制商品条码(&C)")), u"复制商品条码");
    // Refresh repeats the search with the filters as they stand now.
    QAction* refresh = Named(m_menu->addAction(QStringLiteral("刷新(&F)")), u"刷新");

    connect(m_search, &QPushButton::clicked, this, &GoodsSearchBox::SearchGoods);
    connect(refresh, &QAction::triggered, this, &GoodsSearchBox::SearchGoods);
    connect(m_copy, &QAction::triggered, this, &GoodsSearchBox::CopyBarcode);
    // The null check covers a trigger with no current row, for example after focus left the list.
    connect(m_add, &QAction::triggered, this, [this] {
        if (m_list->currentItem() != nullptr)
            emit AddToCartRequested(CurrentBarcode());
    });
    // A null current row, as eventFilter sets, emits nothing.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current != nullptr)
            emit GoodsCurrentChanged(current->text(BarcodeColumn));
    });
    // Activation, by double click or Enter as the style defines, hands the row's barcode on for
    // adding to the sale.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        emit GoodsActivated(item->text(BarcodeColumn));
    });
    // The position is in viewport coordinates, so it is mapped through the viewport and not the
    // list itself. The items are enabled first so they match the selection at the click.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        UpdateMenuItems();
        m_menu->popup(m_list->viewport()->mapToGlobal(position));
    });
}

GoodsSearchBox::~GoodsSearchBox() = default;

// The list is cleared before the query runs, so a failed query leaves it empty and not stale.
void GoodsSearchBox::SearchGoods()
{
    // The filter fields follow GoodsFilter's order: class id, barcode, keyword.
    const GoodsFilter filter{SelectedGoodsClass(*m_class), m_barcode->text(), m_keyword->text()};
    m_list->clear();
    const std::optional<QList<GoodsRow>> rows = SearchGoodsRows(m_database, filter, GoodsSearchUse::Sale);
    if (!rows)
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(rows->size());
    for (const GoodsRow& row : *rows) {
        // Column 0 gets no text, only the tag icon and the id below.
        auto* item = new QTreeWidgetItem({QString(),
                                          row.name,
                                          row.barcode,
                                          row.className,
                                          row.unit,
                                          NumberText(row.price),
                                          QString::number(row.shelf)});
        // Keeps the goods id on the item for readers of GoodsIdRole, since the id is not shown.
        item->setData(TagColumn, GoodsIdRole, row.id);
        item->setIcon(TagColumn, GoodsTagIcon(row.tag));
        items.append(item);
    }
    // Adding all items in one call lets the view update once and not once per row.
    m_list->addTopLevelItems(items);
}

void GoodsSearchBox::FillGoodsClassCombo()
{
    ::FillGoodsClassCombo(*m_class, m_database);
}

QTreeWidget& GoodsSearchBox::GoodsList()
{
    return *m_list;
}

QMenu& GoodsSearchBox::Menu()
{
    return *m_menu;
}

// For example, three selected rows enable 加入购物车 but disable 复制商品条码, and none disables both.
void GoodsSearchBox::UpdateMenuItems()
{
    const qsizetype selected = m_list->selectedItems().size();
    m_add->setEnabled(selected > 0);
    m_copy->setEnabled(selected == 1);
}

void GoodsSearchBox::CopyBarcode()
{
    if (m_list->currentItem() != nullptr)
        QApplication::clipboard()->setText(CurrentBarcode());
}

// A focus change with PopupFocusReason comes from the menu itself opening. Clearing the list then
// would leave no current row by the time its action fires.
bool GoodsSearchBox::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the list clears its selection, so the menu's row items are off afterwards.
    if (watched == m_list && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
    }
    // The base filter's result is returned, so the focus event still reaches the list.
    return QGroupBox::eventFilter(watched, event);
}

QString GoodsSearchBox::CurrentBarcode() const
{
    const QTreeWidgetItem* current = m_list->currentItem();
    // An empty string when there is no current row.
    return current == nullptr ? QString() : current->text(BarcodeColumn);
}
