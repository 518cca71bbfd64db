/*
 * Tests ShopPage, which lists goods from encoded entries and keeps a cart limited by shelf
 * quantity with a running total. Orders are sent as one frame, and goods pictures are cached under
 * the program folder's img directory. The fixture installs a picture check that accepts bytes
 * starting with "PICTURE", and it records MessageRequested texts and PictureShown paths. Picture
 * requests and stores are matched to goods by the int32 id at the start of each body.
 */
#include "seat/app/pages/ShopPage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "tests/seat/app/RecordingLink.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

// Each test entry has unit "瓶", category "饮料" and the flag 1. Only id, name, price, shelf quantity
// and picture name vary.
QByteArray Goods(qint32 id, const QString& name, double price, qint32 number, const QString& img = {})
{
    return GoodsListEntry{id, name, price, QStringLiteral("瓶"), number, QStringLiteral("饮料"), 1, img}.Encode();
}

// Stands in for a decodable picture: the check the window installs decodes it for real.
const QByteArray Picture("PICTURE");

class ShopPageTest : public ::testing::Test
{
protected:
    ShopPageTest()
    {
        page.SetPictureCheck([](const QByteArray& bytes) { return bytes.startsWith("PICTURE"); });
        QObject::connect(&page, &ShopPage::MessageRequested, &page, [this](SeatMessageIcon, const QString& t) {
            messages.append(t);
        });
        QObject::connect(&page, &ShopPage::PictureShown, &page, [this](const QString& p) { shown.append(p); });
    }

    // Reads the int32 at body offset 0 of each matching frame, which for picture requests is the
    // goods id.
    QList<qint32> Requests(qint32 command) const
    {
        QList<qint32> ids;
        for (const SeatFrame& frame : link.sent) {
            if (frame.command == command)
                ids.append(BodyInt32At(frame.body, 0));
        }
        return ids;
    }

    TempProgramFolder folder;
    RecordingLink link;
    ShopPage page{link, folder.Path()};
    QStringList messages;
    QStringList shown;
};

} // namespace

TEST_F(ShopPageTest, GoodsRowsShowTheEntryAndAShortBodyAddsNothing)
{
    page.AddGoodsItem(Goods(5, QStringLiteral("可乐"), 2.5, 10));
    // A body cut to 10 bytes cannot be decoded, so no row is added.
    page.AddGoodsItem(Goods(6, QStringLiteral("面"), 3, 1).left(10));
    ASSERT_EQ(page.Goods().size(), 1);
    EXPECT_EQ(page.Goods()[0].priceText, QStringLiteral("2.5"));
    EXPECT_EQ(page.Goods()[0].entry.nam, QStringLiteral("可乐"));

    // Refreshing sends MsgGoods and empties the current list before the new entries arrive.
    page.RequestGoodsList();
    EXPECT_TRUE(page.Goods().isEmpty());
    EXPECT_EQ(link.sent.last().command, MsgGoods);
}

TEST_F(ShopPageTest, TheCartStopsAtTheShelfQuantity)
{
    // The shelf holds 2, so the third add is refused with one message and the total is 2 × 2.5 =
    // 5.
    page.AddGoodsItem(Goods(5, QStringLiteral("可乐"), 2.5, 2));
    page.SelectGoods(0);
    page.AddToCart();
    page.AddToCart();
    page.AddToCart();
    ASSERT_EQ(page.Cart().size(), 1);
    EXPECT_EQ(page.Cart()[0].QuantityText(), QStringLiteral("2(瓶)"));
    EXPECT_EQ(messages, QStringList({QStringLiteral("商品所剩不多了!不能再添加了!")}));
    EXPECT_EQ(page.TotalText(), QStringLiteral("5"));

    // A refreshed list with fewer on the shelf than the cart holds refuses more, also by double-click.
    page.RequestGoodsList();
    page.AddGoodsItem(Goods(5, QStringLiteral("可乐"), 2.5, 1));
    page.SelectGoods(0);
    page.AddToCart();
    page.SelectCartRow(0);
    page.IncreaseCartItem();
    EXPECT_EQ(page.Cart()[0].quantity, 2);
    EXPECT_EQ(messages.size(), 3);

    // Nothing on the shelf: not even a first piece.
    page.AddGoodsItem(Goods(8, QStringLiteral("雪碧"), 3, 0));
    page.SelectGoods(1);
    page.AddToCart();
    EXPECT_EQ(page.Cart().size(), 1);
}

// Three pieces at 2.5 give 7.5, and two more at 0.1 give 7.7, shown without trailing zeros.
TEST_F(ShopPageTest, TheTotalFollowsTheCart)
{
    page.AddGoodsItem(Goods(5, QStringLiteral("可乐"), 2.5, 10));
    page.AddGoodsItem(Goods(6, QStringLiteral("面"), 0.1, 10));
    page.SelectGoods(0);
    for (int i = 0; i < 3; ++i)
        page.AddToCart();
    EXPECT_EQ(page.TotalText(), QStringLiteral("7.5"));
    page.SelectGoods(1);
    page.AddToCart();
    page.AddToCart();
    EXPECT_EQ(page.TotalText(), QStringLiteral("7.7"));

    page.SelectCartRow(1);
    page.DecreaseCartItem();
    EXPECT_EQ(page.Cart()[1].quantity, 1);
    // Decreasing a quantity of 1 removes the row, so the total drops back to 7.5.
    page.DecreaseCartItem(); // quantity 1: the row goes
    EXPECT_EQ(page.Cart().size(), 1);
    EXPECT_EQ(page.TotalText(), QStringLiteral("7.5"));

    page.SelectCartRow(0);
    // Only the handled keys return true. The Left key and the keypad plus together leave the
    // quantity at 3, while the unhandled variants change nothing.
    EXPECT_TRUE(page.OnCartKey(Qt::Key_Left, false));
    EXPECT_TRUE(page.OnCartKey(Qt::Key_Plus, true));
    EXPECT_FALSE(page.OnCartKey(Qt::Key_Plus, false)); // only the keypad's plus
    EXPECT_FALSE(page.OnCartKey(Qt::Key_Minus, true)); // only the main keyboard's minus
    EXPECT_EQ(page.Cart()[0].quantity, 3);
    EXPECT_TRUE(page.OnCartKey(Qt::Key_Delete, false));
    EXPECT_TRUE(page.Cart().isEmpty());
    EXPECT_EQ(page.TotalText(), QStringLiteral("0"));
    // With the cart empty, Delete has no row to act on and returns false.
    EXPECT_FALSE(page.OnCartKey(Qt::Key_Delete, false));
}

TEST_F(ShopPageTest, AnOrderSendsTheRecordAndShowsTheResultForAWhile)
{
    // The result text clears after this interval, which WaitUntil below waits for.
    page.SetResultInterval(30);
    EXPECT_FALSE(page.SubmitOrder(QString()));
    EXPECT_EQ(messages, QStringList({QStringLiteral("您还没有选择购买的商品哦!")}));

    page.AddGoodsItem(Goods(5, QStringLiteral("可乐"), 2.5, 10));
    page.SelectGoods(0);
    page.AddToCart();
    page.AddToCart();
    ASSERT_TRUE(page.SubmitOrder(QStringLiteral("abc")));
    ASSERT_EQ(link.sent.last().command, MsgShopOrder);
    // The body is the remark "abc" ending in a NUL, followed by little-endian int32 values: row
    // count 1, goods id 5 and quantity 2.
    EXPECT_EQ(link.sent.last().body,
              QByteArray::fromHex("616263000100000005000000"
                                  "02000000"));
    EXPECT_EQ(page.ResultText(), QStringLiteral("购物成功!等待服务员处理!"));
    EXPECT_TRUE(page.ShowingResult());
    EXPECT_TRUE(page.Cart().isEmpty());
    EXPECT_EQ(page.TotalText(), QStringLiteral("0"));
    ASSERT_TRUE(WaitUntil([&] { return !page.ShowingResult(); }));
    EXPECT_TRUE(page.ResultText().isEmpty());

    // The goods selection survives the order, so AddToCart refills the cart. A failed send shows
    // the failure text and keeps the cart.
    page.AddToCart();
    link.failSends = true;
    EXPECT_FALSE(page.SubmitOrder(QString()));
    EXPECT_EQ(page.ResultText(), QStringLiteral("购物失败!请联系技术员!"));
    EXPECT_EQ(page.Cart().size(), 1);
}

TEST_F(ShopPageTest, PicturesAreCachedAndShownOnlyForTheirOwnRow)
{
    // Goods 5 and 6 have picture names and goods 7 has none, which covers the cached, pending and
    // no-picture cases below.
    page.AddGoodsItem(Goods(5, QStringLiteral("可乐"), 2.5, 10, QStringLiteral("abc")));
    page.AddGoodsItem(Goods(6, QStringLiteral("面"), 3, 10, QStringLiteral("def")));
    page.AddGoodsItem(Goods(7, QStringLiteral("面包"), 4, 10));
    page.SelectGoods(0);
    // Selecting goods whose picture is not cached sends one image request carrying its id and
    // shows an empty box.
    EXPECT_EQ(Requests(MsgGoodsImage), QList<qint32>({5}));
    EXPECT_EQ(page.GoodsName(), QStringLiteral("可乐"));
    // Nothing cached yet: the box stays empty until the picture comes.
    EXPECT_EQ(shown, QStringList({QString()}));

    // The customer moved on before the picture came: it is stored but not shown.
    page.SelectGoods(1);
    // The picture for goods 5 is written to img/abc.jpg even though goods 6 is now selected, and
    // nothing new is shown.
    page.StoreGoodsImage(Int32Body(5) + Picture);
    EXPECT_EQ(folder.ReadFile(QStringLiteral("img/abc.jpg")), Picture);
    EXPECT_EQ(shown, QStringList({QString(), QString()}));
    // This picture belongs to the selected goods, so its cached path is shown right away.
    page.StoreGoodsImage(Int32Body(6) + Picture + "2");
    EXPECT_EQ(shown.last(), folder.Path() + QStringLiteral("/img/def.jpg"));

    // Cached: shown at once, nothing asked.
    link.sent.clear();
    page.SelectGoods(0);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(shown.last(), folder.Path() + QStringLiteral("/img/abc.jpg"));

    // Goods without a picture of its own empties the box rather than stand beside another's.
    page.SelectGoods(2);
    EXPECT_EQ(shown.last(), QString());
    EXPECT_TRUE(link.sent.isEmpty());

    // Deleted from the cache: asked again.
    QFile::remove(folder.FilePath(QStringLiteral("img/abc.jpg")));
    page.SelectGoods(0);
    EXPECT_EQ(Requests(MsgGoodsImage), QList<qint32>({5}));
}

TEST_F(ShopPageTest, ACachedFileThatIsNoPictureIsDroppedAndAskedAgain)
{
    // A cached file that fails the picture check is deleted when its goods are selected, and then
    // requested again.
    folder.WriteFile(QStringLiteral("img/abc.jpg"), "broken");
    page.AddGoodsItem(Goods(5, QStringLiteral("可乐"), 2.5, 10, QStringLiteral("abc")));
    page.SelectGoods(0);
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("img/abc.jpg"))));
    EXPECT_EQ(Requests(MsgGoodsImage), QList<qint32>({5}));
    EXPECT_EQ(shown, QStringList({QString()}));

    // Bytes from the counter that are no picture are not kept either.
    page.StoreGoodsImage(Int32Body(5) + "broken");
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("img/abc.jpg"))));
}

TEST_F(ShopPageTest, PictureNamesMustBePlainAndIdsKnown)
{
    // Names with path separators or "..", and empty names, get no path, so no picture request or
    // file can escape the img folder.
    for (const QString& name : {QStringLiteral("../evil"), QStringLiteral("a/b"), QStringLiteral("..\\x"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(page.PicturePath(name).isEmpty());
    }
    page.AddGoodsItem(Goods(5, QStringLiteral("坏"), 1, 10, QStringLiteral("../../escaped")));
    page.SelectGoods(0);
    EXPECT_TRUE(Requests(MsgGoodsImage).isEmpty());
    // Stores for goods with a refused name, for the unknown id 99, and for id 0 all write nothing,
    // so the img folder is never created.
    page.StoreGoodsImage(Int32Body(5) + Picture);
    page.StoreGoodsImage(Int32Body(99) + Picture);
    page.StoreGoodsImage(Int32Body(0) + Picture);
    EXPECT_FALSE(QDir(folder.FilePath(QStringLiteral("img"))).exists());
    EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("../escaped.jpg"))));
    EXPECT_EQ(shown, QStringList({QString()}));
}
