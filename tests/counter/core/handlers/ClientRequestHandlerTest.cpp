#include "counter/core/handlers/ClientRequestHandler.h"

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/seatserver/SeatCloseHandler.h"
#include "counter/core/seatserver/SeatServer.h"
#include "platform/database/Database.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/database/Transaction.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/counter/support/LoopbackSeat.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

// The seat server on loopback with the dispatcher and every handler, as the counter runs them: the tests
// look at the bytes a seat receives.
class ClientRequestHandlerTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        handlers.Register(dispatcher);
        ASSERT_TRUE(server.Listen(dispatcher, closes, QStringLiteral("127.0.0.1"), 0));
    }

    // A connected seat that has taken its MsgCallButtons.
    std::unique_ptr<LoopbackSeat> Connect()
    {
        auto seat = std::make_unique<LoopbackSeat>(server.Port());
        EXPECT_TRUE(seat->IsValid());
        const std::optional<SeatFrame> buttons = seat->Next();
        EXPECT_TRUE(buttons && buttons->command == MsgCallButtons);
        return seat;
    }

    static QByteArray Bytes(const std::optional<SeatFrame>& frame)
    {
        return frame ? SeatFrameBytes(frame->command, frame->body) : QByteArray();
    }

    // The handlers answer through the server; it is made last and ends first, while they still live.
    RequestHandlerContext serverContext{*database, settings, clock, server, state, services, services};
    ClientRequestHandler handlers{serverContext, macOf, folder.Path()};
    SeatCloseHandler closes{*database};
    SeatDispatcher dispatcher{server};
    SeatServer server;
};

TEST_F(ClientRequestHandlerTest, ConnectAnswersTheCallButtons)
{
    SetSetting(Setting::Callhjlx, QStringLiteral("6"));
    LoopbackSeat seat(server.Port());
    EXPECT_EQ(Bytes(seat.Next()).toHex(' '), QByteArray("0c 00 00 00 01 00 00 00 36"));
    // The answer does not wait for the row, which follows a moment later.
    const QStringList row({QStringLiteral("|127.0.0.1||%1|1").arg(seat.LocalPort())});
    EXPECT_TRUE(WaitUntil([&] { return Rows(QStringLiteral("SELECT nam,ip,mac,port,online FROM computer")) == row; }));
}

TEST_F(ClientRequestHandlerTest, HelloAnswersTitleNoticeAndMarquee)
{
    auto seat = Connect();
    seat->SendRaw(QByteArray::fromHex("07000000"
                                      "04000000"
                                      "50433031"));
    EXPECT_EQ(Bytes(seat->Next()),
              QByteArray::fromHex("96000000"
                                  "0F000000") +
                  Gbk::Encode(QStringLiteral("欢迎光临XX网吧!")));
    EXPECT_EQ(Bytes(seat->Next()),
              QByteArray::fromHex("97000000"
                                  "0D000000") +
                  Gbk::Encode(QStringLiteral("网吧最新公告!")));
    EXPECT_EQ(Bytes(seat->Next()).toHex(' '), QByteArray("98 00 00 00 04 00 00 00 00 00 00 00"));
    EXPECT_TRUE(
        WaitUntil([&] { return Rows(QStringLiteral("SELECT nam,online FROM computer")) == QStringList({"PC01|1"}); }));
}

TEST_F(ClientRequestHandlerTest, RefusedCallAnswersTheSecondsLeft)
{
    SetSetting(Setting::Calljg, QStringLiteral("60"));
    auto seat = Connect();
    seat->Send(MsgCallWaiter, Gbk::Encode(QStringLiteral("来瓶水")));
    EXPECT_EQ(Bytes(seat->Next()).toHex(' '), QByteArray("0b 00 00 00 04 00 00 00 3c 00 00 00"));
    clock.Advance(20);
    seat->Send(MsgCallTechnician, QByteArray());
    EXPECT_EQ(Bytes(seat->Next()).toHex(' '), QByteArray("0b 00 00 00 04 00 00 00 28 00 00 00"));
    seat->Send(MsgText, QByteArray());
    EXPECT_TRUE(seat->Quiet(50ms));
    EXPECT_EQ(Rows(QStringLiteral("SELECT [class],note FROM [call] ORDER BY ID")), QStringList({"2|来瓶水", "5|"}));
}

TEST_F(ClientRequestHandlerTest, SongListAndPrices)
{
    SetSetting(Setting::Songyq, QStringLiteral("1"));
    SetSetting(Setting::Songyqq, QStringLiteral("5"));
    AddSong(QStringLiteral("AB"), 200);
    auto seat = Connect();
    seat->SendRaw(QByteArray::fromHex("06000000"
                                      "04000000"
                                      "00000000"));
    EXPECT_EQ(Bytes(seat->Next()).toHex(' '), QByteArray("06 00 00 00 0a 00 00 00 c8 00 00 00 01 00 00 00 41 42"));
    EXPECT_EQ(Bytes(seat->Next()).toHex(' '), QByteArray("0a 00 00 00 08 00 00 00 05 00 00 00 00 00 00 00"));
}

TEST_F(ClientRequestHandlerTest, GoodsEntryAndPicture)
{
    folder.WriteFile(QStringLiteral("img/cola.jpg"), QByteArray::fromHex("FFD8FFD9"));
    AddGoods(QStringLiteral("AB"), 2, 3, 0, 0, QStringLiteral("cola"));
    auto seat = Connect();
    seat->Send(MsgGoods, QByteArray());
    EXPECT_EQ(Bytes(seat->Next()).toHex(' '),
              QByteArray("64 00 00 00 20 00 00 00 01 00 00 00 41 42 00 00 00 00 00 00 00 00 40 c6 bf 00 03 00 00 00 00 "
                         "01 00 00 00 63 6f 6c 61 00"));
    seat->SendRaw(QByteArray::fromHex("66000000"
                                      "04000000"
                                      "01000000"));
    EXPECT_EQ(Bytes(seat->Next()).toHex(' '), QByteArray("66 00 00 00 08 00 00 00 01 00 00 00 ff d8 ff d9"));
}

TEST_F(ClientRequestHandlerTest, OrderAndSongRequestAreStored)
{
    const qint64 song = AddSong(QStringLiteral("AB"), 200);
    const qint64 goods = AddGoods(QStringLiteral("AB"), 2, 3, 0);
    auto seat = Connect();
    seat->Send(MsgShopOrder,
               QByteArray::fromHex("61626300"
                                   "01000000") +
                   Int32Body(qint32(goods)) + Int32Body(2));
    seat->Send(MsgSongRequest, Int32Body(qint32(song)) + "hi");
    EXPECT_EQ(Bytes(seat->Next()).toHex(' '), QByteArray("09 00 00 00 04 00 00 00 00 00 00 00"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT [class],note FROM [call] ORDER BY ID")), QStringList({"3|abc", "4|hi"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT spm,sl FROM [order]")), QStringList({"AB|2"}));
}

TEST_F(ClientRequestHandlerTest, LongTextsFromASeatAreCutBeforeTheyAreStored)
{
    const qint64 song = AddSong(QStringLiteral("AB"), 200);
    const qint64 goods = AddGoods(QStringLiteral("AB"), 2, 3, 0);
    auto seat = Connect();
    // 600 KB of Chinese text: a character is two bytes on the wire, so a cut by bytes would split one.
    const QByteArray huge = Gbk::Encode(QString(300000, QChar(u'网')));
    seat->Send(MsgSeatHello, huge);
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(seat->Next()) << frame;
    seat->Send(MsgCallWaiter, "x" + huge);
    ASSERT_TRUE(seat->Next());
    seat->Send(MsgText, huge);
    seat->Send(MsgSongRequest, Int32Body(qint32(song)) + huge);
    ASSERT_TRUE(seat->Next());
    seat->Send(MsgShopOrder, huge + QByteArray(1, '\0') + Int32Body(1) + Int32Body(qint32(goods)) + Int32Body(1));
    ASSERT_TRUE(WaitUntil([&] { return Count(QStringLiteral("[call]")) == 4; }));

    // Lengths only: a failure prints four numbers, not four thousand characters.
    const auto lengths = [this](const QString& sql) {
        QList<qsizetype> sizes;
        for (const QString& row : Rows(sql))
            sizes.append(row.size());
        return sizes;
    };
    EXPECT_EQ(lengths(QStringLiteral("SELECT nam FROM computer")), QList<qsizetype>({127}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT [class], length(note) FROM [call] ORDER BY [class]")),
              QStringList({"2|2000", "3|2000", "4|2000", "5|2000"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT substr(note, 2000) FROM [call] WHERE length(note) = 2000")),
              QStringList({"网"}));
}

TEST_F(ClientRequestHandlerTest, AnotherProgramsWriteLockHoldsBackOnlyTheWrites)
{
    AddGoods(QStringLiteral("AB"), 2, 3, 0);
    auto first = Connect();
    ASSERT_TRUE(WaitUntil([&] { return Count(QStringLiteral("computer")) == 1; }));

    // The back office (or a backup, or an sqlite shell) takes the write lock on the same file.
    const std::unique_ptr<Database> other = OpenProgramDatabase(folder.Path());
    ASSERT_TRUE(other);
    auto outside = std::make_unique<Transaction>(*other);
    ASSERT_TRUE(outside->IsOpen());

    // Two calls and a text, a goods list between them, and a seat that connects only now.
    first->Send(MsgCallWaiter, "a");
    first->Send(MsgText, "b");
    first->Send(MsgGoods, QByteArray());
    first->Send(MsgCallNetAdmin, "c");
    // Answered while the lock is still held: within a time far beyond the answer's own on a busy machine, and
    // still short of the database's busy timeout (5 s), which a read held behind the writes would wait out.
    const std::optional<SeatFrame> goods = first->Next(4s);
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->command, MsgGoods);
    auto second = Connect(); // its call buttons do not wait for its row either
    EXPECT_TRUE(first->Quiet(300ms)) << "confirmed before the row was stored";
    EXPECT_EQ(Count(QStringLiteral("[call]")), 0);

    outside.reset(); // the other program ends its transaction
    for (const qint32 expected : {MsgCallCooldown, MsgCallCooldown}) {
        const std::optional<SeatFrame> answer = first->Next();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->command, expected);
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT [class],note FROM [call] ORDER BY ID")), QStringList({"2|a", "5|b", "0|c"}));
    // The same address: the new connection took over the seat's one row.
    const QStringList port({QString::number(second->LocalPort())});
    EXPECT_TRUE(WaitUntil([&] { return Rows(QStringLiteral("SELECT port FROM computer")) == port; }));
}

TEST_F(ClientRequestHandlerTest, NumbersOutsideTheCatalogueAreIgnored)
{
    auto seat = Connect();
    for (const qint32 command : {101, 200, -1, 8, 9, 10, 11, 12, 51, 52, 66, 150, 153})
        seat->Send(command,
                   QByteArray("\x02\x00\x00\x00"
                              "abc",
                              7));
    seat->Send(MsgCallNetAdmin, QByteArray());
    EXPECT_EQ(Bytes(seat->Next()).toHex(' '), QByteArray("0b 00 00 00 04 00 00 00 00 00 00 00"));
    EXPECT_EQ(Count(QStringLiteral("[call]")), 1);
    EXPECT_EQ(Count(QStringLiteral("computer")), 1);
    EXPECT_EQ(Count(QStringLiteral("ordertmp")), 0);
}

} // namespace
