#pragma once

#include <QString>
#include <QWidget>

#include "counter/shop/orders/CashLineList.h"
#include "counter/shop/sales/SaleCart.h"

class Clock;
class Database;
class GoodsDetailsPanel;
class GoodsSearchBox;
class PrinterUnit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class SettingsStore;
struct CounterState;

// Page 1 of 选择夹1: the cash desk 销售框 "商品销售" (goods shown, barcode input, cart, amounts, checkout)
// beside the goods list 商品框. Window thread only.
class CounterSalePage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CounterSalePage)

public:
    CounterSalePage(Database& database,
                    PrinterUnit& printer,
                    const Clock& clock,
                    const CounterState& state,
                    SettingsStore& settings,
                    CashDeskSeams seams,
                    QString programFolder,
                    QWidget* parent = nullptr);
    ~CounterSalePage() override;

    GoodsSearchBox& GoodsSearch();
    QTreeWidget& Cart();

    void ShowSaleGoodsDetails(const QString& barcode);
    void AddSaleItemByBarcode(const QString& barcode);
    void DecrementSaleLine();
    void SumSaleCart();
    void UpdateSaleChange();
    void CounterCheckout();
    // 销售取消: empties the cart and the amounts, without a question.
    void CancelSale();
    // 收款打印小票 clicked: stores whether a sale prints its receipt, and nothing else.
    void SaveSaleReceiptSwitch(bool ticked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowCart();
    void HandleCartKey(CashLineKey key);
    void LowerListedShelf(const QString& barcode, int shelfLeft);
    void ResetAmounts();

    Database& m_database;
    PrinterUnit& m_printer;
    const Clock& m_clock;
    const CounterState& m_state;
    SettingsStore& m_settings;
    CashDeskSeams m_seams;
    QString m_programFolder;
    SaleCart m_cart;
    bool m_checkingOut = false;

    GoodsSearchBox* m_goods = nullptr;
    GoodsDetailsPanel* m_details = nullptr;
    QLineEdit* m_barcode = nullptr; // the panel's, which the scanner types into
    QPushButton* m_addToCart = nullptr;
    QTreeWidget* m_cartList = nullptr;
    QLabel* m_total = nullptr;
    QLineEdit* m_paid = nullptr;
    QLabel* m_change = nullptr;
    QLineEdit* m_remark = nullptr;
    QPushButton* m_buy = nullptr;
    QPushButton* m_cancel = nullptr;
    QCheckBox* m_receipt = nullptr;
};
