/*
 * Builds the goods management page: a StockInPanel on the left, a button row and search bar on
 * top, and a goods list with a context menu, all placed in fixed pixels. GoodsCatalogue supplies
 * rows, totals and filter entries. The editor window, the shelf quantity window and m_shelfMover
 * change data, and each change ends by refilling the list. Row ids live in column 0's UserRole,
 * while shelf quantities, barcodes and picture paths are read back from column texts. Class and
 * user combos of other pages are registered here and refilled together with this page's own class
 * filter.
 */
#include "manager/goods/GoodsPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>

#include "common/files/GoodsImagePath.h"
#include "common/text/NumberText.h"
#include "manager/editor/GoodsEditorWindow.h"
#include "manager/login/ManagerIcons.h"
#include "manager/login/ManagerState.h"
#include "manager/shelf/ShelfQuantityWindow.h"
#include "manager/stock/StockInPanel.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/widgets/ListColumnRules.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ShowFileInFolder.h"

namespace {

constexpr int kPanelWidth = 152;
// The list's left edge; buttons and the search bar are positioned from it.
constexpr int kListLeft = 155;
// The list starts below the button row, which is 26 pixels tall at y 3.
constexpr int kListTop = 32;

// Refills a filter combo: "不限" first (item number 0), then the extra entry, then the entries; the combo gets
// back the index it had, or "不限" when `reset`.
void RefillCombo(QComboBox* combo, const QList<NamedId>& entries, const QString& extra, bool reset)
{
    // Read before clear(), which resets the index to -1.
    const int previous = combo->currentIndex();
    combo->clear();
    // "不限" carries 0, which GoodsSearch takes as any class.
    combo->addItem(QStringLiteral("不限"), 0);
    if (!extra.isEmpty())
        combo->addItem(extra, 0);
    for (const NamedId& entry : entries)
        combo->addItem(entry.name, entry.id);
    // A previous index of -1 (a combo never filled) comes back as -1 unless reset.
    combo->setCurrentIndex(reset ? 0 : previous);
}

QPushButton* AddButton(QWidget* parent, const char16_t* name, const QString& caption, const QString& icon)
{
    auto* button = new QPushButton(ManagerIcon(icon), caption, parent);
    button->setObjectName(QString::fromUtf16(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

GoodsPage::GoodsPage(Database& database, ManagerState& state, const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_programFolder(programFolder)
    , m_catalogue(database)
    , m_editor(database, programFolder)
    , m_shelfMover(database, this)
{
    // The panel gets the user id once, at construction.
    m_panel = new StockInPanel(database, m_state.userId, this);
    m_panel->move(0, 0);
    BuildSearchBar();
    BuildList();
    BuildMenu();
    // The page's own filter is registered like the others, without the extra "在线点歌" entry.
    m_classCombos.append({m_classFilter, false});
    // After a booking, the last search runs again, so stock columns update and the filters stay.
    connect(m_panel, &StockInPanel::Booked, this, [this] { FillGoodsList(m_lastSearch); });
    // A provisional layout; resizeEvent sets the real heights once the page has its size.
    LayOut(700, 500, false);
}

GoodsPage::~GoodsPage() = default;

void GoodsPage::BuildSearchBar()
{
    auto* add = AddButton(this, u"商品添加", QStringLiteral("添加"), QStringLiteral("add.png"));
    // Buttons are 64 wide with 4 pixels between them: x 155, 223, 291.
    add->setGeometry(kListLeft, 3, 64, 26);
    auto* remove = AddButton(this, u"商品删除", QStringLiteral("删除"), QStringLiteral("delete.png"));
    remove->setGeometry(kListLeft + 68, 3, 64, 26);
    auto* exportList = AddButton(this, u"商品导出", QStringLiteral("导出Excel(&T)"), QStringLiteral("export.png"));
    exportList->setGeometry(kListLeft + 136, 3, 100, 26);
    connect(add, &QPushButton::clicked, this, &GoodsPage::OpenGoodsEditorForAdd);
    connect(remove, &QPushButton::clicked, this, &GoodsPage::DeleteSelectedGoodsAsked);
    connect(exportList, &QPushButton::clicked, this, &GoodsPage::ExportRequested);

    // Only the search bar's size is set here; LayOut positions it.
    m_searchBar = new QFrame(this);
    m_searchBar->setObjectName(QStringLiteral("外形框1"));
    m_searchBar->resize(428, 30);
    (new QLabel(QStringLiteral("商品类别"), m_searchBar))->setGeometry(0, 5, 50, 20);
    m_classFilter = new QComboBox(m_searchBar);
    m_classFilter->setObjectName(QStringLiteral("商品搜索类别"));
    m_classFilter->setGeometry(52, 3, 86, 24);
    (new QLabel(QStringLiteral("条码"), m_searchBar))->setGeometry(142, 5, 26, 20);
    m_barcodeFilter = new QLineEdit(m_searchBar);
    m_barcodeFilter->setObjectName(QStringLiteral("编辑框5"));
    m_barcodeFilter->setGeometry(170, 3, 84, 24);
    (new QLabel(QStringLiteral("关键词"), m_searchBar))->setGeometry(258, 5, 40, 20);
    m_nameFilter = new QLineEdit(m_searchBar);
    m_nameFilter->setObjectName(QStringLiteral("编辑框1"));
    m_nameFilter->setGeometry(298, 3, 92, 24);
    auto* search = AddButton(m_searchBar, u"按钮1", QString(), QStringLiteral("search.png"));
    search->setGeometry(394, 3, 32, 24);
    connect(search, &QPushButton::clicked, this, &GoodsPage::RunGoodsSearch);
    // Return in the keyword field searches.
    connect(m_nameFilter, &QLineEdit::returnPressed, this, &GoodsPage::RunGoodsSearch);
    // Return in the barcode field only moves focus to the keyword field; a second Return or the
    // button runs the search.
    connect(m_barcodeFilter, &QLineEdit::returnPressed, this, [this] { m_nameFilter->setFocus(); });
}

void GoodsPage::BuildList()
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("商品管理列表"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({QString(),
                             QStringLiteral("排序"),
                             QStringLiteral("商品名称"),
                             QStringLiteral("商品条码"),
                             QStringLiteral("商品分类"),
                             QStringLiteral("单价"),
                             QStringLiteral("单位"),
                             QStringLiteral("上架数量"),
                             QStringLiteral("仓库库存"),
                             QStringLiteral("进价"),
                             QStringLiteral("用途范围"),
                             QStringLiteral("图片")});
    // The name takes the list's width minus 586; the others keep their widths, or more where a barcode or
    // a figure needs it.
    const int widths[ColumnCount] = {24, 40, 200, 98, 64, 40, 40, 64, 64, 50, 80, 0};
    QList<ColumnRule> rules;
    // The name column stretches and the picture column is hidden, so neither gets a minimum width.
    for (int column = 0; column < ColumnCount; ++column) {
        if (column != NameColumn && column != PictureColumn)
            rules << ColumnRule::AtLeast(column, widths[column]);
    }
    rules << ColumnRule::Stretch(NameColumn, 586);
    m_list->setColumnWidth(NameColumn, widths[NameColumn]);
    m_list->setColumnHidden(PictureColumn, true);
    KeepColumnRules(m_list, rules);
    // The last section is the hidden picture column, so stretching it would add nothing; the rules
    // set the widths instead.
    m_list->header()->setStretchLastSection(false);
    connect(m_list, &QTreeWidget::itemClicked, this, &GoodsPage::ShowSelectedGoods);
    connect(m_list, &QTreeWidget::customContextMenuRequested, this, &GoodsPage::ShowGoodsMenu);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Modifiers are read when the double-click signal arrives, not from the item.
        OnGoodsDoubleClick(QApplication::keyboardModifiers());
    });
}

void GoodsPage::BuildMenu()
{
    m_menu = new QMenu(QStringLiteral("商品"), this);
    m_menu->setObjectName(QStringLiteral("商品"));
    const auto item = [this](const QString& caption, auto handler) {
        QAction* action = m_menu->addAction(caption);
        // Each action is named by its caption, which UpdateGoodsMenu looks up with findChild;
        // changing a caption here means changing it there too.
        action->setObjectName(caption);
        connect(action, &QAction::triggered, this, handler);
    };
    item(QStringLiteral("添加商品"), &GoodsPage::OpenGoodsEditorForAdd);
    item(QStringLiteral("修改商品"), &GoodsPage::OpenGoodsEditorForEdit);
    item(QStringLiteral("打开图片位置"), &GoodsPage::OpenGoodsPictureFolder);
    m_menu->addSeparator();
    item(QStringLiteral("上架商品"), [this] { OpenShelfQuantityWindow(ShelfMoveMode::PutOn); });
    item(QStringLiteral("下架商品"), [this] { OpenShelfQuantityWindow(ShelfMoveMode::TakeOff); });
    m_menu->addSeparator();
    item(QStringLiteral("上架全部"), &GoodsPage::PutAllOnShelf);
    item(QStringLiteral("下架全部"), &GoodsPage::TakeAllOffShelf);
    m_menu->addSeparator();
    item(QStringLiteral("刷新"), &GoodsPage::RefreshCatalogue);
    item(QStringLiteral("复制商品条码"), &GoodsPage::CopyGoodsBarcode);
    m_menu->addSeparator();
    item(QStringLiteral("删除"), &GoodsPage::DeleteSelectedGoods);
    item(QStringLiteral("全部删除"), &GoodsPage::DeleteAllGoodsAsked);
    SkinIconButtons(this);
}

void GoodsPage::LayOut(int listWidth, int listHeight, bool searchBarRightAligned)
{
    // Once the page has its size, the list fills it downwards (resizeEvent); before, it takes the asked height.
    const int height = this->height() > kListTop ? this->height() - kListTop - 2 : listHeight;
    m_list->setGeometry(kListLeft, kListTop, qMax(0, listWidth), qMax(0, height));
    // The panel spans the button row too: 566 + 32 = 598.
    m_panel->setFixedHeight(qMax(0, height + kListTop));
    // Right-aligned, with listWidth 700 and a bar 428 wide: x = 155 + 700 − 428 − 2 = 425.
    // Otherwise the bar moves to x 395 only while still at the origin, so an earlier placement is
    // kept.
    if (searchBarRightAligned)
        m_searchBar->move(kListLeft + listWidth - m_searchBar->width() - 2, 0);
    else if (m_searchBar->pos().isNull())
        m_searchBar->move(kListLeft + 240, 0);
}

void GoodsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // List and side panel reach down to the page's bottom, whatever height the window's layout asked for.
    const int height = qMax(0, this->height() - kListTop - 2);
    m_list->resize(m_list->width(), height);
    m_panel->setFixedHeight(qMax(0, this->height() - 2));
}

void GoodsPage::FillGoodsList(const GoodsSearch& search)
{
    // Updates stay off during clear and the bulk add, so the list repaints once at the end.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    // A failed query leaves the list empty, and the totals then report 0 list rows.
    if (const std::optional<QList<GoodsListRow>> rows = m_catalogue.Search(search)) {
        items.reserve(rows->size());
        for (const GoodsListRow& row : *rows) {
            auto* item = new QTreeWidgetItem(QStringList{QString(),
                                                         row.order,
                                                         row.name,
                                                         row.barcode,
                                                         row.className,
                                                         row.price,
                                                         row.unit,
                                                         row.shelf,
                                                         row.warehouse,
                                                         row.purchasePrice,
                                                         row.usage,
                                                         GoodsImagePath(row.picture, m_programFolder)});
            // The row id is what every action later uses to address the database row.
            item->setData(0, Qt::UserRole, row.id);
            item->setData(0, TagRole, row.tag);
            // Only tags 1 to 3 get an icon; the value is still kept under TagRole.
            if (row.tag >= 1 && row.tag <= 3)
                item->setIcon(TagColumn, GoodsTagIcon(row.tag));
            items.append(item);
        }
    }
    m_list->addTopLevelItems(items);
    m_list->setUpdatesEnabled(true);
    m_statusText = m_catalogue.TotalsText(int(items.size()));
    // The text is stored and also emitted, so the window's status line follows every refill.
    emit StatusTextChanged(m_statusText);
}

void GoodsPage::AddClassFilterCombo(QComboBox* combo, bool songFees)
{
    m_classCombos.append({combo, songFees});
}

void GoodsPage::AddUserFilterCombo(QComboBox* combo)
{
    m_userCombos.append(combo);
}

void GoodsPage::FillClassFilterCombos()
{
    const std::optional<QList<NamedId>> classes = m_catalogue.Classes();
    if (!classes)
        return;
    // Nothing chosen on this page yet: every combo starts on "不限"; otherwise each keeps its index.
    const bool reset = m_classFilter->currentIndex() < 0;
    for (const auto& [combo, songFees] : m_classCombos)
        RefillCombo(combo, *classes, songFees ? QStringLiteral("在线点歌") : QString(), reset);
}

void GoodsPage::FillUserFilterCombos()
{
    const std::optional<QList<NamedId>> users = m_catalogue.Users();
    if (!users || m_userCombos.isEmpty())
        return;
    // The first user combo decides reset for every user combo.
    const bool reset = m_userCombos.constFirst()->currentIndex() < 0;
    for (QComboBox* combo : m_userCombos)
        RefillCombo(combo, *users, QString(), reset);
}

void GoodsPage::RunGoodsSearch()
{
    // With no entry chosen, -1 goes to Search, which skips the class condition.
    const int classId = m_classFilter->currentIndex() >= 0 ? m_classFilter->currentData().toInt() : -1;
    m_lastSearch = {classId, m_nameFilter->text(), m_barcodeFilter->text()};
    FillGoodsList(m_lastSearch);
}

void GoodsPage::RefreshCatalogue()
{
    FillClassFilterCombos();
    FillGoodsList(m_lastSearch);
}

void GoodsPage::ShowSelectedGoods()
{
    QTreeWidgetItem* current = m_list->currentItem();
    if (current == nullptr) {
        // No current row clears the panel's name, barcode, price and picture.
        m_panel->ShowGoods({}, {}, {}, {});
        return;
    }
    // The picture name is read fresh from the database by id, not taken from the list's path
    // column.
    const QString picture = m_catalogue.ReadGoodsImageName(current->data(0, Qt::UserRole).toInt());
    m_panel->ShowGoods(current->text(NameColumn),
                       current->text(BarcodeColumn),
                       current->text(PurchaseColumn),
                       GoodsImagePath(picture, m_programFolder));
}

void GoodsPage::UpdateGoodsMenu()
{
    const int selected = int(m_list->selectedItems().size());
    for (const char16_t* name :
         {u"修改商品", u"删除", u"打开图片位置", u"上架商品", u"上架全部", u"下架商品", u"下架全部"})
        m_menu->findChild<QAction*>(QString::fromUtf16(name))->setEnabled(selected > 0);
    // "全部删除" depends on the list having rows, not on the selection.
    m_menu->findChild<QAction*>(QStringLiteral("全部删除"))->setEnabled(m_list->topLevelItemCount() > 0);
    // Copying a barcode needs exactly one selected row, although CopyGoodsBarcode uses the current
    // item.
    m_menu->findChild<QAction*>(QStringLiteral("复制商品条码"))->setEnabled(selected == 1);
}

void GoodsPage::ShowGoodsMenu(const QPoint& at)
{
    // The panel is updated first, so it shows the right-clicked row while the menu is open.
    ShowSelectedGoods();
    UpdateGoodsMenu();
    m_menu->popup(m_list->viewport()->mapToGlobal(at));
}

void GoodsPage::OnGoodsDoubleClick(Qt::KeyboardModifiers modifiers)
{
    if (m_list->currentItem() == nullptr)
        return;
    // Shift is checked first, so Shift+Alt takes goods off the shelf rather than opening the
    // editor.
    if (modifiers & Qt::ShiftModifier)
        OpenShelfQuantityWindow(ShelfMoveMode::TakeOff);
    else if (modifiers & Qt::AltModifier)
        OpenGoodsEditorForEdit();
    else
        OpenShelfQuantityWindow(ShelfMoveMode::PutOn);
}

void GoodsPage::OpenShelfQuantityWindow(ShelfMoveMode mode)
{
    QTreeWidgetItem* current = m_list->currentItem();
    if (current == nullptr)
        return;
    // Putting goods on the shelf is limited by the warehouse column, taking them off by the shelf
    // column; for example, "12" gives 12.
    const int available =
        LeadingWholeNumber(current->text(mode == ShelfMoveMode::PutOn ? WarehouseColumn : ShelfColumn));
    ShelfQuantityWindow window(
        m_shelfMover, mode, current->data(0, Qt::UserRole).toInt(), current->text(NameColumn), available, this);
    // The list refills only when the window was accepted.
    if (window.exec() == QDialog::Accepted)
        FillGoodsList();
}

void GoodsPage::PutAllOnShelf()
{
    MoveAll(ShelfMoveMode::PutOn);
}

void GoodsPage::TakeAllOffShelf()
{
    MoveAll(ShelfMoveMode::TakeOff);
}

void GoodsPage::MoveAll(ShelfMoveMode mode)
{
    QTreeWidgetItem* current = m_list->currentItem();
    if (current == nullptr)
        return;
    const int quantity =
        LeadingWholeNumber(current->text(mode == ShelfMoveMode::PutOn ? WarehouseColumn : ShelfColumn));
    // Nothing moves when the source column holds 0 or no leading number.
    if (quantity < 1)
        return;
    if (m_shelfMover.MoveShelfQuantity(mode, current->data(0, Qt::UserRole).toInt(), quantity))
        FillGoodsList();
}

void GoodsPage::OpenEditor(std::optional<int> goodsId)
{
    // The page's editor and crop offset are passed in, so the crop position carries over from one
    // editor window to the next.
    GoodsEditorWindow editor(m_editor, m_cropOffset, goodsId, this);
    // In edit mode, a row that cannot be read has already shown its message; the dialog is not
    // opened.
    if (!editor.Loaded())
        return;
    // Connected before exec, so the list refills after each save while the editor stays open in
    // add mode.
    connect(&editor, &GoodsEditorWindow::Saved, this, [this] { FillGoodsList(); });
    editor.exec();
}

void GoodsPage::OpenGoodsEditorForAdd()
{
    OpenEditor(std::nullopt);
}

void GoodsPage::OpenGoodsEditorForEdit()
{
    if (QTreeWidgetItem* current = m_list->currentItem())
        OpenEditor(current->data(0, Qt::UserRole).toInt());
}

QList<int> GoodsPage::SelectedIds() const
{
    QList<int> ids;
    for (const QTreeWidgetItem* item : m_list->selectedItems())
        ids.append(item->data(0, Qt::UserRole).toInt());
    return ids;
}

void GoodsPage::DeleteSelectedGoodsAsked()
{
    // The goods asked about are the goods deleted, whatever the list shows once the answer comes.
    const QList<int> ids = SelectedIds();
    if (ids.isEmpty())
        return;
    const QString question = QStringLiteral("确定要删除选中的%1个商品?").arg(ids.size());
    if (ShowMessageBox(this, QMessageBox::Question, question, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
        DeleteGoods(ids);
}

void GoodsPage::DeleteSelectedGoods()
{
    // The menu's "删除" deletes without asking.
    DeleteGoods(SelectedIds());
}

void GoodsPage::DeleteGoods(const QList<int>& ids)
{
    if (ids.isEmpty())
        return;
    // The result is not checked; the refill shows whatever the table now holds.
    m_catalogue.DeleteGoods(ids);
    FillGoodsList();
}

void GoodsPage::DeleteAllGoodsAsked()
{
    if (ShowMessageBox(this,
                       QMessageBox::Question,
                       QStringLiteral("确定要删除全部商品?"),
                       QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    m_catalogue.DeleteAllGoods();
    FillGoodsList();
}

void GoodsPage::CopyGoodsBarcode()
{
    if (QTreeWidgetItem* current = m_list->currentItem())
        QApplication::clipboard()->setText(current->text(BarcodeColumn));
}

void GoodsPage::OpenGoodsPictureFolder()
{
    if (QTreeWidgetItem* current = m_list->currentItem())
        ShowFileInFolder(current->text(PictureColumn));
}
