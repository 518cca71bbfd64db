#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include "common/protocol/SeatRecords.h"
#include "seat/app/pages/SeatMessage.h"

class ServerLink;

// A row of the goods list: the counter's entry and its price as the list shows it.
struct GoodsRow final
{
    GoodsListEntry entry;
    QString priceText;
};

// A row of the cart: the goods, the price text copied from the list, the quantity and the unit in
// parentheses as the row shows it after the quantity ("3(瓶)").
struct CartRow final
{
    qint32 goodsId = 0;
    QString name;
    QString priceText;
    int quantity = 0;
    QString unitText;

    QString QuantityText() const { return QString::number(quantity) + unitText; }
};

// The shop page: the counter's goods list with the local picture cache, the cart and the order. Window
// thread only; the window mirrors the state it reports.
class ShopPage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShopPage)

public:
    // Whether the bytes are a picture the window can show.
    using PictureCheck = std::function<bool(const QByteArray& bytes)>;

    // Pictures are cached in img/ below `programFolder`.
    ShopPage(ServerLink& link, QString programFolder, QObject* parent = nullptr);
    ~ShopPage() override;

    void SetPictureCheck(PictureCheck check) { m_pictureCheck = std::move(check); }
    // How long the order result stays: three seconds in the program.
    void SetResultInterval(int ms) { m_resultTimer.setInterval(ms); }

    // Customer actions.
    void RequestGoodsList();
    void SelectGoods(int row); // -1: none; shows the row's picture and name
    void AddToCart();
    void SelectCartRow(int row); // -1: none
    void IncreaseCartItem();
    void DecreaseCartItem();
    void DeleteCartItem();
    // Keys on the cart: minus or Left fewer, keypad plus or Right more, Delete removes. True when used.
    bool OnCartKey(int key, bool keypad);
    bool SubmitOrder(const QString& remark);

    // Counter messages.
    void AddGoodsItem(const QByteArray& body);
    void StoreGoodsImage(const QByteArray& body);

    const QList<GoodsRow>& Goods() const { return m_goods; }
    int SelectedGoods() const { return m_selectedGoods; }
    const QString& GoodsName() const { return m_goodsName; }
    const QList<CartRow>& Cart() const { return m_cart; }
    int SelectedCartRow() const { return m_selectedCart; }
    const QString& TotalText() const { return m_totalText; }
    const QString& ResultText() const { return m_resultText; }
    // While the result of an order shows, the refresh and order buttons are hidden.
    bool ShowingResult() const { return m_resultTimer.isActive(); }
    const QString& ShownPicture() const { return m_shownPicture; }

    // The cache file of a picture name; empty when the name is no plain file name.
    QString PicturePath(const QString& name) const;

signals:
    void GoodsCleared();
    void GoodsAppended(const GoodsRow& row);
    void CartChanged();
    // Name, total, result text or buttons changed.
    void StateChanged();
    // The picture box shows the file at `path` now; an empty path leaves it empty.
    void PictureShown(const QString& path);
    void MessageRequested(SeatMessageIcon icon, const QString& text);

private:
    const GoodsRow* FindGoods(qint32 goodsId) const;
    bool IsPicture(const QByteArray& bytes) const;
    void ShowPicture(const QString& path);
    void UpdateCartTotal();
    void OnResultShown();

    ServerLink& m_link;
    QString m_programFolder;
    PictureCheck m_pictureCheck;
    QList<GoodsRow> m_goods;
    int m_selectedGoods = -1;
    QString m_goodsName;
    QList<CartRow> m_cart;
    int m_selectedCart = -1;
    QString m_totalText;
    QString m_resultText;
    QString m_shownPicture;
    QTimer m_resultTimer;
};
