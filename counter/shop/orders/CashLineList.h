#pragma once

#include <functional>

#include <QList>
#include <QMessageBox>
#include <QString>

#include "counter/shop/orders/CashDesk.h"
#include "counter/shop/receipts/Receipt.h"

class QTreeWidget;

// What the two cash-desk pages need from around them.
struct CashDeskSeams
{
    // The receipt's head without its order number: café name, cashier, shift and the time.
    std::function<ReceiptHeader()> receiptHeader;
    std::function<void(QMessageBox::Icon, const QString&)> showMessage;
    std::function<void()> showDbError;
};

// The columns of a list of working lines: 条码, 商品名称, 单价, 数量, 单位.
enum CashLineColumn {
    CashBarcodeColumn,
    CashNameColumn,
    CashPriceColumn,
    CashQuantityColumn,
    CashUnitColumn,
};

// Makes the buttons' pictures (:/shop/icons/...) available; run before a page makes its buttons.
void LoadShopIcons();

// A list view of working lines: its columns set up, and the lines shown with their item numbers.
void SetUpCashLineList(QTreeWidget& list);
void ShowCashLines(QTreeWidget& list, const QList<CashLine>& lines);

// A key or click on a list of working lines, as both pages treat it.
enum class CashLineKey {
    None,
    Decrement, // "-", Left, right button released
    Increment, // keypad "+", Right, double click
    Remove,    // Delete
};

class QEvent;

// The key or click of `event` on a list of working lines (mouse events come from its viewport).
CashLineKey CashLineKeyOf(const QEvent& event);
