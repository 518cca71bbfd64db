#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>

#include "manager/editor/GoodsEditor.h"
#include "manager/goods/GoodsCatalogue.h"
#include "manager/shelf/ShelfMover.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class StockInPanel;
struct ManagerState;

// Page 0 "全部" of the back office: the goods list with its search bar, menu and buttons, and the side panel
// with the picture and the stock-in. It also fills the class and user filter combos of the report pages,
// which register them here.
class GoodsPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GoodsPage)

public:
    // The columns of the goods list.
    enum Column {
        TagColumn = 0,
        OrderColumn = 1,
        NameColumn = 2,
        BarcodeColumn = 3,
        ClassColumn = 4,
        PriceColumn = 5,
        UnitColumn = 6,
        ShelfColumn = 7,
        WarehouseColumn = 8,
        PurchaseColumn = 9,
        UsageColumn = 10,
        PictureColumn = 11,
        ColumnCount = 12,
    };
    // The item data role of a row's goods tag (`sx`).
    static constexpr int TagRole = Qt::UserRole + 1;

    // `programFolder` holds img/ and 常用单位.txt.
    GoodsPage(Database& database, ManagerState& state, const QString& programFolder, QWidget* parent = nullptr);
    ~GoodsPage() override;

    // Refills the list and writes the totals into the status text.
    void FillGoodsList(const GoodsSearch& search = {});
    void FillClassFilterCombos();
    void FillUserFilterCombos();
    // A report page's filter combo: refilled with the classes ("在线点歌" second when `songFees`) or users.
    void AddClassFilterCombo(QComboBox* combo, bool songFees = false);
    void AddUserFilterCombo(QComboBox* combo);

    // The window's layout: the list's size, and whether the search bar follows the right edge.
    void LayOut(int listWidth, int listHeight, bool searchBarRightAligned);

    QTreeWidget& List() const { return *m_list; }
    const QString& StatusText() const { return m_statusText; }

    // What the list's menu and double click do, also for tests.
    void UpdateGoodsMenu();
    void OnGoodsDoubleClick(Qt::KeyboardModifiers modifiers);
    void OpenShelfQuantityWindow(ShelfMoveMode mode);
    void PutAllOnShelf();
    void TakeAllOffShelf();
    void OpenGoodsEditorForAdd();
    void OpenGoodsEditorForEdit();
    void DeleteSelectedGoodsAsked();
    void DeleteAllGoodsAsked();

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    void StatusTextChanged(const QString& text);
    void ExportRequested();

private:
    void BuildSearchBar();
    void BuildList();
    void BuildMenu();
    void RunGoodsSearch();
    void RefreshCatalogue();
    void ShowSelectedGoods();
    void ShowGoodsMenu(const QPoint& at);
    void DeleteSelectedGoods();
    void DeleteGoods(const QList<int>& ids);
    void MoveAll(ShelfMoveMode mode);
    void CopyGoodsBarcode();
    void OpenGoodsPictureFolder();
    QList<int> SelectedIds() const;
    void OpenEditor(std::optional<int> goodsId);

    ManagerState& m_state;
    QString m_programFolder;
    GoodsCatalogue m_catalogue;
    GoodsEditor m_editor;
    ShelfMover m_shelfMover;
    GoodsSearch m_lastSearch; // LastGoodsSearch
    QPoint m_cropOffset;
    QString m_statusText;
    QList<std::pair<QComboBox*, bool>> m_classCombos;
    QList<QComboBox*> m_userCombos;

    QWidget* m_searchBar = nullptr;
    QComboBox* m_classFilter = nullptr;
    QLineEdit* m_barcodeFilter = nullptr;
    QLineEdit* m_nameFilter = nullptr;
    QTreeWidget* m_list = nullptr;
    StockInPanel* m_panel = nullptr;
    QMenu* m_menu = nullptr;
};
