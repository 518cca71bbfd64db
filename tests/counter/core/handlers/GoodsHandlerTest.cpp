/*
 * Checks what GoodsHandler sends to a seat for the goods list and for goods pictures, over the
 * fixture's database and its recorded seats. Some tests go through the dispatcher after Register,
 * which decodes the frame body; others call SendGoodsList or SendGoodsImage directly with a
 * connection and an id. A list entry is checked byte for byte once, and then through
 * GoodsListEntry::Decode to see which goods are listed and in what order. The picture tests cover
 * the id-plus-file answer and every case that must send nothing, including a picture path that is
 * another spelling of the open database's own files.
 */
#include "counter/core/handlers/GoodsHandler.h"

#include <QDir>
#include <QFileInfo>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "platform/database/Database.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/LogCapture.h"

namespace {

class GoodsHandlerTest : public HandlerFixture
{
protected:
    void SetUp() override { handler.Register(dispatcher); }

    // Sets the px sort weight by hand, because AddGoods gives every item the same one; the list
    // puts a higher px first.
    void SetSortWeight(qint64 goodsId, int px)
    {
        ASSERT_TRUE(database->Execute(QStringLiteral("UPDATE goods SET px=? WHERE ID=?"), {px, goodsId}));
    }

    GoodsHandler handler{context, folder.Path()};
    SeatDispatcher dispatcher{seats};
};

TEST_F(GoodsHandlerTest, EntryOfAKnownItemByteForByte)
{
    const qint64 drinks = AddGoodsClass(QStringLiteral("饮料"));
    AddGoods(QStringLiteral("可乐"), 3.5, 10, 0, static_cast<int>(drinks), QStringLiteral("cola"));
    // A MsgGoods request needs no particular body: four zero bytes still get exactly one MsgGoods
    // frame for the one item.
    dispatcher.OnSeatMessage(SeatConnection, MsgGoods, QByteArray(4, '\0'));
    ASSERT_EQ(seats.Commands(), (std::vector<qint32>{MsgGoods}));
    // Layout of one entry: a count of 1 as little-endian int32, the GBK name with a NUL, the price
    // 3.5 as a little-endian double (0x400C000000000000), the unit 瓶 with a NUL, the stock 10 as
    // int32, the class name with a NUL, four more bytes 01000000, then the picture name "cola"
    // with its NUL (5 bytes).
    const QByteArray expected = QByteArray::fromHex("01000000") + Gbk::Encode(QStringLiteral("可乐")) +
                                QByteArray::fromHex("00"
                                                    "0000000000000C40") +
                                Gbk::Encode(QStringLiteral("瓶")) +
                                QByteArray::fromHex("00"
                                                    "0A000000") +
                                Gbk::Encode(QStringLiteral("饮料")) +
                                QByteArray::fromHex("00"
                                                    "01000000") +
                                QByteArray("cola", 5);
    EXPECT_EQ(seats.sent[0].body.toHex(), expected.toHex());
}

// Of the four goods, "prize only" (third number 1) and "empty shelf" (no pieces) are left out;
// "both" (px 9) comes before "sold" (px 1), and its class 99 has no row, so its class name is
// empty rather than the entry being dropped.
TEST_F(GoodsHandlerTest, OnlyItemsOnSaleWithPiecesHighestWeightFirst)
{
    const qint64 soldOnly = AddGoods(QStringLiteral("sold"), 1, 5, 0);
    AddGoods(QStringLiteral("prize only"), 1, 5, 1);
    const qint64 both = AddGoods(QStringLiteral("both"), 2, 1, 2, 99); // class 99 does not exist
    AddGoods(QStringLiteral("empty shelf"), 1, 0, 0);
    SetSortWeight(soldOnly, 1);
    SetSortWeight(both, 9);
    handler.SendGoodsList(SeatConnection);
    std::vector<GoodsListEntry> entries;
    for (const SentFrame& frame : seats.sent) {
        ASSERT_EQ(frame.command, MsgGoods);
        // value() throws if a frame body does not decode, so a malformed entry fails the test
        // here.
        entries.push_back(GoodsListEntry::Decode(frame.body).value());
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].nam, QStringLiteral("both"));
    EXPECT_EQ(entries[0].className, QString());
    EXPECT_EQ(entries[1].nam, QStringLiteral("sold"));
    EXPECT_EQ(entries[1].number, 5);
}

TEST_F(GoodsHandlerTest, PictureIsSentWithItsId)
{
    // The file holds a NUL as its last byte, so the equality below shows that the whole file is
    // sent, not text up to the first NUL; the "rest" after the id in the request is ignored.
    const QByteArray jpeg = QByteArray::fromHex("FFD8FFE000104A464946") + QByteArray(3000, 'j') + QByteArray(1, '\0');
    folder.WriteFile(QStringLiteral("img/cola.jpg"), jpeg);
    const qint64 cola = AddGoods(QStringLiteral("可乐"), 3.5, 10, 0, 0, QStringLiteral("cola"));
    dispatcher.OnSeatMessage(SeatConnection, MsgGoodsImage, Int32Body(static_cast<qint32>(cola)) + "rest");
    ASSERT_EQ(seats.Commands(), (std::vector<qint32>{MsgGoodsImage}));
    EXPECT_EQ(seats.sent[0].body, Int32Body(static_cast<qint32>(cola)) + jpeg);
}

TEST_F(GoodsHandlerTest, NoAnswerWithoutAPictureToSend)
{
    // Every case here must stay silent: no picture name, a missing file, an empty file, a name
    // that climbs out of img with "..", a directory named like a picture, and ids 0, -5 and 12345
    // that match no row.
    folder.WriteFile(QStringLiteral("img/empty.jpg"), QByteArray());
    folder.WriteFile(QStringLiteral("secret.jpg"), "not a goods picture");
    const qint32 none = static_cast<qint32>(AddGoods(QStringLiteral("none"), 1, 1, 0));
    const qint32 missing = static_cast<qint32>(AddGoods(QStringLiteral("missing"), 1, 1, 0, 0, QStringLiteral("gone")));
    const qint32 empty = static_cast<qint32>(AddGoods(QStringLiteral("empty"), 1, 1, 0, 0, QStringLiteral("empty")));
    const qint32 outside =
        static_cast<qint32>(AddGoods(QStringLiteral("outside"), 1, 1, 0, 0, QStringLiteral("../secret")));
    const qint32 folderName =
        static_cast<qint32>(AddGoods(QStringLiteral("folder"), 1, 1, 0, 0, QStringLiteral("img")));
    folder.WriteFile(QStringLiteral("img/img.jpg/x"), "a folder named like a picture");
    for (const qint32 id : {none, missing, empty, outside, folderName, 0, -5, 12345})
        handler.SendGoodsImage(SeatConnection, id);
    EXPECT_TRUE(seats.sent.empty());
}

TEST_F(GoodsHandlerTest, APictureThatIsAFileOfTheOpenDatabaseIsNeitherOpenedNorSent)
{
    ASSERT_TRUE(QDir().mkpath(folder.FilePath(QStringLiteral("img"))));
    // The count of locks this process holds on the database before the attempt; on POSIX, closing
    // any descriptor of a file drops the process's fcntl locks on it, so a count that changes
    // would show the file was opened.
    const int locks = DatabaseLocksHeld(database.Path());
    ASSERT_GT(locks, 0);
    for (const DatabaseSpelling& link : DatabaseLinks(database.Path(),
                                                      folder.FilePath(QStringLiteral("img/A1.jpg")),
                                                      folder.FilePath(QStringLiteral("img/B2.jpg")))) {
        const QString name = QFileInfo(link.path).completeBaseName();
        // The picture name is the link's base name, so the handler resolves img/<name>.jpg to a
        // file of the open database.
        const qint64 goods = AddGoods(name, 1, 1, 0, 0, name);
        const LogCapture log;
        dispatcher.OnSeatMessage(SeatConnection, MsgGoodsImage, Int32Body(static_cast<qint32>(goods)));
        EXPECT_TRUE(seats.sent.empty()) << "nothing of the database reaches the seat: " << link.what;
        EXPECT_EQ(DatabaseLocksHeld(database.Path()), locks) << "SQLite's locks are kept: " << link.what;
        // Besides sending nothing, each refusal leaves a warning that names the path it refused.
        EXPECT_TRUE(log.Warnings().join(u'\n').contains(link.path)) << "the refusal is logged: " << link.what;
    }
}

} // namespace
