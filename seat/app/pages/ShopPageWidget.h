#pragma once

#include <QWidget>

#include "seat/app/pages/SeatWindowOptions.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class ShopPage;
struct GoodsRow;

// Page 3 of the seat window: the goods list with its picture, the cart, the remark and the order. The
// controls carry their names (销售商品列表, 图片框2, 商品购物车 ...); the rules are ShopPage's.
class ShopPageWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShopPageWidget)

public:
    ShopPageWidget(ShopPage& page, SeatMessageSink messages, QWidget* parent = nullptr);
    ~ShopPageWidget() override;

    // Whether the bytes decode as a picture: the shop keeps only pictures it can show.
    static bool IsPicture(const QByteArray& bytes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AppendGoods(const GoodsRow& row);
    void SyncCart();
    void SyncState();
    void ShowPicture(const QString& path);
    // The selection of 销售商品列表 changed: the selected goods' picture and name.
    void ShowGoodsImage();
    void ShowGoodsMenu(const QPoint& at);

    ShopPage& m_page;
    SeatMessageSink m_messages;
    QTreeWidget* m_goods = nullptr;
    QLabel* m_picture = nullptr;
    QLineEdit* m_goodsName = nullptr;
    QTreeWidget* m_cart = nullptr;
    QLineEdit* m_remark = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_order = nullptr;
    QLabel* m_result = nullptr;
};
