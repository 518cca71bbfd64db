/*
 * Holds the shop page's state: the counter's goods list, the selected goods and its cached
 * picture, the cart and the order result. Customer actions and counter messages change this state
 * and report it through signals, which the widget mirrors. Pictures are read from img/ below the
 * program folder. A picture that is missing or does not pass the check is requested from the
 * counter, and StoreGoodsImage saves the reply. After an order, a single-shot timer holds the
 * result text for a while, and ShowingResult reports that time.
 */
#include "seat/app/pages/ShopPage.h"

#include <QDir>
#include <QFile>

#include "common/files/CheckedSaveFile.h"
#include "common/files/GoodsImagePath.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/seat/SeatBodies.h"
#include "common/text/NumberText.h"
#include "seat/app/pages/ServerLink.h"

namespace {

QString TooFewLeft()
{
    return QStringLiteral("商品所剩不多了!不能再添加了!");
}

} // namespace

ShopPage::ShopPage(ServerLink& link, QString programFolder, QObject* parent)
    : QObject(parent), m_link(link), m_programFolder(std::move(programFolder))
{
    // Single-shot, so the result text shows once for the interval. While the timer runs,
    // ShowingResult is true and SubmitOrder refuses a new order.
    m_resultTimer.setSingleShot(true);
    m_resultTimer.setInterval(3000);
    connect(&m_resultTimer, &QTimer::timeout, this, &ShopPage::OnResultShown);
}

ShopPage::~ShopPage() = default;

QString ShopPage::PicturePath(const QString& name) const
{
    // The name comes from the counter: GoodsImagePath refuses one that would lead anywhere but into img/.
    // An item without a picture name has no picture to fetch or cache.
    if (name.isEmpty())
        return {};
    return GoodsImagePath(name, m_programFolder);
}

void ShopPage::RequestGoodsList()
{
    // The list is cleared only after the request reaches the socket. If sending fails, the old
    // list and the selection stay as they were.
    if (!m_link.SendPacket(MsgGoods, {}))
        return;
    m_goods.clear();
    m_selectedGoods = -1;
    emit GoodsCleared();
}

void ShopPage::AddGoodsItem(const QByteArray& body)
{
    // A body that does not decode is dropped without a message, and the list keeps its other rows.
    const std::optional<GoodsListEntry> entry = GoodsListEntry::Decode(body);
    if (!entry)
        return;
    // The price text is formatted once here. The cart later copies it and the total is computed
    // from it.
    m_goods.append({*entry, NumberText(entry->price)});
    emit GoodsAppended(m_goods.constLast());
}

const GoodsRow* ShopPage::FindGoods(qint32 goodsId) const
{
    // Linear search that returns the first row with this ID. It returns null when the goods is
    // not, or no longer, in the list, for example after a refresh.
    for (const GoodsRow& row : m_goods) {
        if (row.entry.ID == goodsId)
            return &row;
    }
    return nullptr;
}

bool ShopPage::IsPicture(const QByteArray& bytes) const
{
    // Empty bytes are never a picture. Without a check set, any non-empty bytes count as one.
    return !bytes.isEmpty() && (!m_pictureCheck || m_pictureCheck(bytes));
}

void ShopPage::ShowPicture(const QString& path)
{
    m_shownPicture = path;
    emit PictureShown(path);
}

void ShopPage::SelectGoods(int row)
{
    // An out-of-range row means no selection. The method then returns early and leaves the shown
    // picture and name as they were.
    m_selectedGoods = (row >= 0 && row < m_goods.size()) ? row : -1;
    if (m_selectedGoods < 0)
        return;
    const GoodsRow& goods = m_goods.at(m_selectedGoods);
    const QString path = PicturePath(goods.entry.img);
    bool cached = false;
    // With no usable picture path there is nothing to read or request, and the picture box is
    // cleared below.
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            cached = IsPicture(file.readAll());
            file.close();
            // A cached file that cannot be shown is dropped and fetched again.
            if (!cached)
                file.remove();
        }
        // A request goes out both when no cache file can be opened and when the cached bytes
        // failed the check. The reply arrives later through StoreGoodsImage.
        if (!cached)
            m_link.SendPacket(MsgGoodsImage, Int32Body(goods.entry.ID));
    }
    // An item without a picture of its own must not stand beside the previous item's picture.
    ShowPicture(cached ? path : QString());
    m_goodsName = goods.entry.nam;
    emit StateChanged();
}

void ShopPage::StoreGoodsImage(const QByteArray& body)
{
    const GoodsImageBody image = GoodsImageBody::Decode(body);
    // IDs of zero or less are ignored. So is an ID that is not in the current list, because the
    // cache path comes from the list row's picture name, not from the message.
    if (image.goodsId <= 0)
        return;
    const GoodsRow* goods = FindGoods(image.goodsId);
    if (!goods)
        return;
    const QString path = PicturePath(goods->entry.img);
    if (path.isEmpty() || !IsPicture(image.picture))
        return;
    // Creates img/ below the program folder on first use. If it cannot be created, the picture is
    // dropped and a later selection asks for it again.
    if (!QDir().mkpath(m_programFolder + QStringLiteral("/img")))
        return;
    // Written beside the cache file and renamed into place: a cut write never leaves half a picture.
    if (!SaveWholeFile(path, image.picture))
        return;
    // Shown only while the goods it belongs to is the selected one: the customer may have moved on.
    if (m_selectedGoods >= 0 && m_goods.at(m_selectedGoods).entry.ID == image.goodsId)
        ShowPicture(path);
}

void ShopPage::AddToCart()
{
    if (m_selectedGoods < 0)
        return;
    const GoodsRow& goods = m_goods.at(m_selectedGoods);
    // Looks for an existing cart row for this goods, so a second add raises its quantity instead
    // of adding a duplicate row.
    auto it =
        std::find_if(m_cart.begin(), m_cart.end(), [&](const CartRow& row) { return row.goodsId == goods.entry.ID; });
    const int quantity = it == m_cart.end() ? 0 : it->quantity;
    // Never more than the shelf holds, also when a refreshed list shows fewer than the cart already has.
    if (quantity + 1 > goods.entry.number) {
        emit MessageRequested(SeatMessageIcon::Warning, TooFewLeft());
        return;
    }
    if (it == m_cart.end()) {
        // A new row starts at quantity 0 and is set to 1 just below. Its price text is copied from
        // the list as it is at this moment.
        m_cart.append({goods.entry.ID, goods.entry.nam, goods.priceText, 0, {}});
        it = m_cart.end() - 1;
    }
    it->quantity = quantity + 1;
    // The unit is rewritten on every add, so it follows the latest list entry for this goods.
    it->unitText = u'(' + goods.entry.dw + u')';
    emit CartChanged();
    UpdateCartTotal();
}

void ShopPage::SelectCartRow(int row)
{
    m_selectedCart = (row >= 0 && row < m_cart.size()) ? row : -1;
}

void ShopPage::IncreaseCartItem()
{
    if (m_selectedCart < 0)
        return;
    CartRow& row = m_cart[m_selectedCart];
    // Rows with ID 0 and goods missing from the refreshed list cannot be raised. Both return
    // without a message, because the shelf count is unknown.
    if (row.goodsId == 0)
        return;
    const GoodsRow* goods = FindGoods(row.goodsId);
    if (!goods)
        return;
    if (row.quantity + 1 > goods->entry.number) {
        emit MessageRequested(SeatMessageIcon::Warning, TooFewLeft());
        return;
    }
    ++row.quantity;
    row.unitText = u'(' + goods->entry.dw + u')';
    emit CartChanged();
    UpdateCartTotal();
}

void ShopPage::DecreaseCartItem()
{
    if (m_selectedCart < 0)
        return;
    CartRow& row = m_cart[m_selectedCart];
    // Lowering a quantity of 1 removes the row. This clears the selection, so further keys do
    // nothing until a row is chosen again.
    if (row.quantity > 1) {
        --row.quantity;
    } else {
        m_cart.removeAt(m_selectedCart);
        m_selectedCart = -1;
    }
    emit CartChanged();
    UpdateCartTotal();
}

void ShopPage::DeleteCartItem()
{
    if (m_selectedCart < 0)
        return;
    m_cart.removeAt(m_selectedCart);
    m_selectedCart = -1;
    emit CartChanged();
    UpdateCartTotal();
}

bool ShopPage::OnCartKey(int key, bool keypad)
{
    if (m_selectedCart < 0)
        return false;
    // Only the main-keyboard minus decreases and only the keypad plus increases; Left and Right
    // work either way. Unmatched keys return false so the list handles them.
    if ((key == Qt::Key_Minus && !keypad) || key == Qt::Key_Left) {
        DecreaseCartItem();
        return true;
    }
    if ((key == Qt::Key_Plus && keypad) || key == Qt::Key_Right) {
        IncreaseCartItem();
        return true;
    }
    if (key == Qt::Key_Delete) {
        DeleteCartItem();
        return true;
    }
    return false;
}

void ShopPage::UpdateCartTotal()
{
    // The total is the sum of quantity times the number read from each row's copied price text.
    // Example: 2 of an item priced 3.5 plus 1 priced 2 gives 9.
    double total = 0;
    for (const CartRow& row : m_cart)
        total += row.quantity * LeadingNumber(row.priceText);
    m_totalText = NumberText(total);
    emit StateChanged();
}

bool ShopPage::SubmitOrder(const QString& remark)
{
    // Blocks a second order while the previous result is still on screen.
    if (ShowingResult())
        return false;
    if (m_cart.isEmpty()) {
        emit MessageRequested(SeatMessageIcon::Information, QStringLiteral("您还没有选择购买的商品哦!"));
        return false;
    }
    OrderRecord order;
    order.remark = remark;
    // One order line per cart row, holding the goods ID and quantity in cart order, followed by
    // the remark.
    for (const CartRow& row : m_cart)
        order.lines.append({row.goodsId, row.quantity});
    const bool sent = m_link.SendPacket(MsgShopOrder, order.Encode());
    // Only a sent order empties the cart. The total is set to "0" directly, and the StateChanged
    // emitted below makes the widget show it. A failed send keeps the cart so it can be sent
    // again.
    if (sent) {
        m_resultText = QStringLiteral("购物成功!等待服务员处理!");
        m_cart.clear();
        m_selectedCart = -1;
        m_totalText = QStringLiteral("0");
        emit CartChanged();
    } else {
        m_resultText = QStringLiteral("购物失败!请联系技术员!");
    }
    // The timer starts before StateChanged, so the widget already sees ShowingResult as true and
    // hides the refresh and order buttons.
    m_resultTimer.start();
    emit StateChanged();
    return sent;
}

void ShopPage::OnResultShown()
{
    // Runs after the timer has stopped, so ShowingResult is false here and StateChanged brings the
    // buttons back.
    m_resultText.clear();
    emit StateChanged();
}
