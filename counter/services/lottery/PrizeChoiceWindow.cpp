/*
 * Lets the user pick a goods row as the prize, with a quantity per winner, and hands that choice
 * to the current prize target. The constructor builds the search controls, the goods list and the
 * quantity combo, fills the class combo and runs a first search, so the list is full when the
 * dialog opens. SearchPrizeGoods rebuilds the rows from the filters and stores each goods id on
 * its tag column. ChoosePrizeGoods reads the selected row back, checks the quantity with
 * CheckPrizeChoice and, when nothing is refused, passes id, name, quantity and unit to
 * m_targets.Current() before accepting.
 */
#include "counter/services/lottery/PrizeChoiceWindow.h"

#include <optional>
#include <utility>

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/text/NumberText.h"
#include "counter/services/draws/DrawTexts.h"
#include "counter/services/lottery/DrawPictures.h"
#include "counter/services/lottery/PrizeTargets.h"
#include "counter/shop/goods/GoodsQuery.h"
#include "counter/shop/goods/GoodsWidgets.h"
#include "platform/iconbutton/IconButtons.h"

namespace {

// The header labels, the widths table and the texts of each row built in SearchPrizeGoods all
// follow this column order.
enum Column {
    TagColumn,
    PxColumn,
    NameColumn,
    BarcodeColumn,
    ClassColumn,
    PriceColumn,
    UnitColumn,
    ShelfColumn,
    PictureColumn
};

// Warning is the only refusal icon handled, and it is also what any other value falls back to.
QMessageBox::Icon MessageBoxIcon(RefusalIcon icon)
{
    switch (icon) {
    case RefusalIcon::Warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::Warning;
}

// Sets the object name and returns the same widget, so creating and naming fit in one expression.
template <class T> T* Named(T* widget, const char16_t* name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

} // namespace

PrizeChoiceWindow::PrizeChoiceWindow(Database& database,
                                     PrizeTargets& targets,
                                     ShowMessage showMessage,
                                     QWidget* parent)
    : QDialog(parent), m_database(database), m_targets(targets), m_showMessage(std::move(showMessage))
{
    setWindowTitle(QStringLiteral("选择抽奖奖品"));
    m_class = Named(new QComboBox(this), u"商品搜索类别");
    m_barcode = Named(new QLineEdit(this), u"编辑框5");
    m_keyword = Named(new QLineEdit(this), u"编辑框1");
    auto* search = Named(new QPushButton(GoodsSearchIcon(), QString(), this), u"按钮1");
    m_list = Named(new QTreeWidget(this), u"选择奖品列表");
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QString(),
                             QStringLiteral("排序"),
                             QStringLiteral("商品名称"),
                             QStringLiteral("商品条码"),
                             QStringLiteral("商品分类"),
                             QStringLiteral("单价"),
                             QStringLiteral("单位"),
                             QStringLiteral("上架数量"),
                             QStringLiteral("图片")});
    // One width per column, nine in all, since the loop runs up to PictureColumn; the picture
    // column gets 0 and is hidden as well.
    const int widths[] = {24, 40, 200, 98, 64, 40, 40, 64, 0};
    for (int column = 0; column <= PictureColumn; ++column)
        m_list->header()->resizeSection(column, widths[column]);
    m_list->setColumnHidden(PictureColumn, true);
    m_quantity = Named(new QComboBox(this), u"组合奖励数量1");
    // Editable, so a quantity other than the offered 1 to 5 can be typed; CheckPrizeChoice judges
    // whatever text is there.
    m_quantity->setEditable(true);
    for (int count = 1; count <= 5; ++count)
        m_quantity->addItem(QString::number(count));
    m_unit = Named(new QLabel(this), u"标签52");
    auto* ok = Named(new QPushButton(OkIcon(), QStringLiteral("确定(&O)"), this), u"按钮2");
    auto* cancel = Named(new QPushButton(CancelIcon(), QStringLiteral("取消(&C)"), this), u"按钮3");

    auto* grid = new QGridLayout(this);
    grid->addWidget(Named(new QLabel(QStringLiteral("商品类别"), this), u"标签1"), 0, 0);
    grid->addWidget(m_class, 0, 1);
    grid->addWidget(Named(new QLabel(QStringLiteral("条码"), this), u"标签14"), 0, 2);
    grid->addWidget(m_barcode, 0, 3);
    grid->addWidget(Named(new QLabel(QStringLiteral("关键词"), this), u"标签2"), 0, 4);
    grid->addWidget(m_keyword, 0, 5);
    grid->addWidget(search, 0, 6);
    grid->addWidget(m_list, 1, 0, 1, 7);
    grid->addWidget(Named(new QLabel(QStringLiteral("奖励数量:"), this), u"标签11"), 2, 0);
    grid->addWidget(m_quantity, 2, 1);
    grid->addWidget(m_unit, 2, 2);
    grid->addWidget(ok, 2, 5);
    grid->addWidget(cancel, 2, 6);

    connect(search, &QPushButton::clicked, this, &PrizeChoiceWindow::SearchPrizeGoods);
    connect(ok, &QPushButton::clicked, this, &PrizeChoiceWindow::ChoosePrizeGoods);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &PrizeChoiceWindow::ChoosePrizeGoods);
    connect(m_list, &QTreeWidget::itemClicked, this, &PrizeChoiceWindow::ShowSelectedUnit);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the custom menu policy a right click shows no menu but emits this signal, so it also
    // updates the unit label; the slot takes none of the signal's arguments.
    connect(m_list, &QWidget::customContextMenuRequested, this, &PrizeChoiceWindow::ShowSelectedUnit);

    FillGoodsClassCombo(*m_class, m_database);
    m_class->setCurrentIndex(0);
    m_quantity->setCurrentIndex(0);
    SkinIconButtons(this);
    // The first search runs with the first class and an empty barcode and keyword.
    SearchPrizeGoods();
    resize(640, 420);
}

PrizeChoiceWindow::~PrizeChoiceWindow() = default;

void PrizeChoiceWindow::SearchPrizeGoods()
{
    const GoodsFilter filter{SelectedGoodsClass(*m_class), m_barcode->text(), m_keyword->text()};
    const std::optional<QList<GoodsRow>> rows = SearchGoodsRows(m_database, filter, GoodsSearchUse::Prize);
    // The rows are cleared before the result is checked, so a failed search leaves the list empty.
    m_list->clear();
    if (!rows)
        return;
    QList<QTreeWidgetItem*> items;
    for (const GoodsRow& row : *rows) {
        auto* item = new QTreeWidgetItem({QString(),
                                          QString::number(row.px),
                                          row.name,
                                          row.barcode,
                                          row.className,
                                          NumberText(row.price),
                                          row.unit,
                                          QString::number(row.shelf),
                                          QString()});
        item->setIcon(TagColumn, GoodsTagIcon(row.tag));
        // The goods id rides on the tag column under GoodsIdRole, and ChoosePrizeGoods reads it
        // back from there.
        item->setData(TagColumn, GoodsIdRole, row.id);
        for (const int column : {PriceColumn, UnitColumn, ShelfColumn})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
}

void PrizeChoiceWindow::ChoosePrizeGoods()
{
    const QTreeWidgetItem* selected = m_list->currentItem();
    // A current item that is not selected counts as no choice, the same as no current item.
    if (selected == nullptr || !selected->isSelected()) {
        m_showMessage(QMessageBox::Information, QStringLiteral("您没有选中用作奖励的奖品!"));
        return;
    }
    int quantity = 0;
    const QString unit = selected->text(UnitColumn);
    // On a refusal the message shows and the dialog stays open; the quantity used below is only
    // reached when nothing was refused.
    if (const std::optional<ChoiceRefusal> refusal =
            CheckPrizeChoice(m_quantity->currentText(), selected->text(ShelfColumn), unit, &quantity)) {
        m_showMessage(MessageBoxIcon(refusal->icon), refusal->text);
        return;
    }
    // The quantity sent is rebuilt from the parsed int, not taken from the combo's text. With no
    // current target nothing is set, yet the dialog still accepts.
    if (PrizeTarget* target = m_targets.Current()) {
        target->SetPrize({selected->data(TagColumn, GoodsIdRole).toInt(),
                          selected->text(NameColumn),
                          QString::number(quantity),
                          unit});
    }
    accept();
}

void PrizeChoiceWindow::ShowSelectedUnit()
{
    const QTreeWidgetItem* selected = m_list->currentItem();
    // The unit label is cleared whenever the current row is missing or not selected.
    m_unit->setText(selected != nullptr && selected->isSelected() ? selected->text(UnitColumn) : QString());
}
