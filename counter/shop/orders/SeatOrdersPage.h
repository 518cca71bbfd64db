#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "counter/shop/orders/CashLineList.h"

class Database;
class GoodsDetailsPanel;
class PrinterUnit;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Page 2 of 选择夹1: the pending seat orders (购买订单列表 with its menu 购物), the unpaid lines of the order
// shown (客户购物列表) with the goods' picture, the amounts, and collecting or cancelling the order.
// Window thread only.
class SeatOrdersPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeatOrdersPage)

public:
    SeatOrdersPage(Database& database,
                   PrinterUnit& printer,
                   CashDeskSeams seams,
                   QString programFolder,
                   QWidget* parent = nullptr);
    ~SeatOrdersPage() override;

    // Run after the page changed the call list (collected or cancelled orders mark their calls read).
    void SetRefreshCallList(std::function<void()> refresh);

    void RefreshPurchaseOrders();
    void SelectOrderOfCall(qint64 callId);
    void ShowSelectedOrder();
    void ShowSeatOrderLines(const QString& orderNumber);
    void ShowSeatOrderLineDetails();
    void DecrementSeatOrderLine();
    void IncrementSeatOrderLine(const QString& barcode);
    void CollectSeatOrder();
    void CancelSeatOrder();
    void PrintOrderReceipt();
    // 复制订单号(&C).
    void CopyOrderNumber();

    QTreeWidget& OrderList();
    QTreeWidget& LineList();
    QMenu& Menu();
    // Enables the menu's items for the current row, as the right click does before it pops up.
    void UpdateMenuItems();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void SumSeatOrderLines();
    void UpdateSeatOrderChange();
    void HandleLineKey(CashLineKey key);
    void ShowLines();
    void ResetAmounts();
    // Whether the typed number is the order shown; otherwise its lines are loaded first, as 查找 does.
    bool TypedOrderShown();
    // The row of 购买订单列表 that lists `orderNumber`; nothing when it is not pending any more.
    QTreeWidgetItem* OrderRow(const QString& orderNumber) const;

    Database& m_database;
    PrinterUnit& m_printer;
    CashDeskSeams m_seams;
    QString m_programFolder;
    std::function<void()> m_refreshCallList;
    QList<CashLine> m_lines; // what 客户购物列表 shows, top row first
    QString m_shownNumber;   // the order whose lines m_lines hold
    bool m_collecting = false;

    QTreeWidget* m_orders = nullptr;
    QLineEdit* m_number = nullptr;
    QPushButton* m_find = nullptr;
    QTreeWidget* m_lineList = nullptr;
    GoodsDetailsPanel* m_details = nullptr;
    QLabel* m_total = nullptr;
    QLineEdit* m_paid = nullptr;
    QLabel* m_change = nullptr;
    QLineEdit* m_remark = nullptr;
    QPushButton* m_collect = nullptr;
    QPushButton* m_cancel = nullptr;
    QCheckBox* m_receipt = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_print = nullptr;
};
