#pragma once

#include <QFrame>

#include "manager/stock/StockIn.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The side panel of the goods page (`外形框2`): the chosen goods item's picture, name, barcode and purchase
// price, and the quick stock-in. Emits Booked() after each booking so that the page refills its list.
class StockInPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockInPanel)

public:
    StockInPanel(Database& database, const int& userId, QWidget* parent = nullptr);
    ~StockInPanel() override;

    // What a click on the goods list shows: name, barcode, purchase price and the picture file (empty or
    // missing: no picture).
    void
    ShowGoods(const QString& name, const QString& barcode, const QString& purchasePrice, const QString& picturePath);

    // How long "入库成功" stays; tests shorten it.
    void SetNoticeMilliseconds(int milliseconds) { m_noticeMs = milliseconds; }

signals:
    void Booked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StockInNow();
    void LookUpStockInBarcode();
    void ComputeStockInTotal();
    void ShowPicture(const QString& path);

    StockIn m_stockIn;
    int m_noticeMs = 3000;
    QLabel* m_picture = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_total = nullptr;
    QRadioButton* m_toShelf = nullptr;
    QRadioButton* m_toWarehouse = nullptr;
    QPushButton* m_book = nullptr;
    QLabel* m_notice = nullptr;
};
