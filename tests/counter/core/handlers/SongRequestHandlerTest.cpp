/*
 * Drives SongRequestHandler through a SeatDispatcher and checks its three replies to seats: the
 * song list followed by the prices, the closed-hours text, and the cooldown after a request. A
 * request body is a song id followed by a GBK greeting. A stored request writes a call row and a
 * pending ordertmp row together, so a failure in either leaves neither. Settings for hours, fees,
 * approval and interval take effect between sends.
 */
#include "counter/core/handlers/SongRequestHandler.h"

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "platform/database/Database.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class SongRequestHandlerTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        handler.Register(dispatcher);
        seatId = AddSeat(SeatIp);
    }

    static QByteArray Request(qint32 songId, const QString& greeting)
    {
        return Int32Body(songId) + Gbk::Encode(greeting);
    }

    void SendRequest(qint32 songId, const QString& greeting = {})
    {
        dispatcher.OnSeatMessage(SeatConnection, MsgSongRequest, Request(songId, greeting));
    }

    QStringList Requests()
    {
        // Each pending request is joined to its call row. The last column is 1 when the order
        // number has at least 16 characters.
        return Rows(QStringLiteral("SELECT o.coid,o.mid,o.sty,o.type,c.[class],c.[read],c.note,c.ip,o.tim,"
                                   "length(o.orid)>=16 FROM ordertmp o JOIN [call] c ON c.ID=o.caid ORDER BY o.id"));
    }

    SongRequestHandler handler{context, store};
    SeatDispatcher dispatcher{seats};
    qint64 seatId = 0;
};

TEST_F(SongRequestHandlerTest, ListOfSongsThenThePrices)
{
    AddSong(QStringLiteral("月亮代表我的心"), 215);
    AddSong(QStringLiteral("Song2"), 0);
    dispatcher.OnSeatMessage(SeatConnection, MsgSongList, QByteArray(4, '\0'));
    // One MsgSongList frame per song, then a single price frame.
    ASSERT_EQ(seats.Commands(), (std::vector<qint32>{MsgSongList, MsgSongList, MsgSongPrices}));
    // Each song frame holds the number given to AddSong, then a second number (1 here, 2 for the
    // next song), then the GBK name.
    EXPECT_EQ(seats.sent[0].body, Int32Body(215) + Int32Body(1) + Gbk::Encode(QStringLiteral("月亮代表我的心")));
    EXPECT_EQ(seats.sent[1].body, QByteArray::fromHex("0000000002000000") + "Song2");
    // With no fee settings, both fees go out as 0.
    EXPECT_EQ(seats.sent[2].body, QByteArray::fromHex("0000000000000000"));
}

TEST_F(SongRequestHandlerTest, EmptyLibrarySendsOnlyThePrices)
{
    // An empty library still gets the price frame, so the seat always receives one.
    handler.SendSongList(SeatConnection);
    EXPECT_EQ(seats.Commands(), (std::vector<qint32>{MsgSongPrices}));
}

TEST_F(SongRequestHandlerTest, PricesFollowTheirSwitches)
{
    // A fee goes out as its leading integer only when its switch is "1": "3.9" sends 3 and "2元"
    // sends 2. An empty or "0" switch sends 0 whatever the fee.
    const struct
    {
        const char16_t* songyq;
        const char16_t* songyqq;
        const char16_t* songzf;
        const char16_t* songzfq;
        std::vector<qint32> fees;
    } cases[] = {
        {u"1", u"5", u"", u"", {5, 0}},
        {u"", u"5", u"1", u"2", {0, 2}},
        {u"1", u"3.9", u"1", u"2元", {3, 2}},
        {u"0", u"5", u"0", u"2", {0, 0}},
        // A greeting fee that was never stored shows as free here.
        {u"", u"", u"1", u"", {0, 0}},
    };
    for (const auto& c : cases) {
        SetSetting(Setting::Songyq, QString::fromUtf16(c.songyq));
        SetSetting(Setting::Songyqq, QString::fromUtf16(c.songyqq));
        SetSetting(Setting::Songzf, QString::fromUtf16(c.songzf));
        SetSetting(Setting::Songzfq, QString::fromUtf16(c.songzfq));
        // Cleared so that only this case's frame is counted.
        seats.sent.clear();
        handler.SendSongPrices(SeatConnection);
        ASSERT_EQ(seats.sent.size(), 1u);
        EXPECT_EQ(Int32s(seats.sent[0].body), c.fees) << QString::fromUtf16(c.songyqq).toStdString();
    }
}

TEST_F(SongRequestHandlerTest, OutsideTheHoursListAndRequestAreRefused)
{
    AddSong(QStringLiteral("a"), 100);
    // 22:30 falls outside the default hours 8 to 21, so both the list and the request get the
    // closed text.
    clock.Set(QDateTime(QDate(2026, 12, 12), QTime(22, 30, 0)));
    dispatcher.OnSeatMessage(SeatConnection, MsgSongList, QByteArray(4, '\0'));
    SendRequest(1);
    ASSERT_EQ(seats.Commands(), (std::vector<qint32>{MsgSongsClosed, MsgSongsClosed}));
    EXPECT_EQ(Gbk::Decode(seats.sent[0].body).toStdString(),
              "当前时段不可点歌,本网吧点歌时段为:8点、9点、10点、11点、12点、13点、14点、15点、16点、17点、18点、19点、"
              "20点、21点、欢迎届时再来点歌哦!");
    EXPECT_EQ(Count(QStringLiteral("ordertmp")), 0);
    EXPECT_EQ(Count(QStringLiteral("[call]")), 0);

    // All 24 bits set opens every hour, and the same request is now stored.
    SetSetting(Setting::Dsongt, QStringLiteral("16777215"));
    seats.sent.clear();
    SendRequest(1);
    EXPECT_EQ(seats.Commands(), (std::vector<qint32>{MsgSongCooldown}));
    EXPECT_EQ(Count(QStringLiteral("ordertmp")), 1);
}

TEST_F(SongRequestHandlerTest, ApprovalMatrix)
{
    const qint64 song = AddSong(QStringLiteral("a"), 100);
    const struct
    {
        const char16_t* songyq;
        const char16_t* songzf;
        const char16_t* songok;
        bool approved;
    } cases[] = {
        {u"", u"", u"", true}, // songok defaults to "1"
        {u"", u"", u"1", true},
        {u"0", u"0", u"1", true},
        {u"1", u"", u"1", false},
        {u"", u"1", u"1", false},
        {u"1", u"1", u"1", false},
        {u"", u"", u"0", false},
        {u"", u"", u"2", false},
        {u"2", u"", u"1", false}, // any fee switch that is not 0 holds the request for review
    };
    for (const auto& c : cases) {
        SetSetting(Setting::Songyq, QString::fromUtf16(c.songyq));
        SetSetting(Setting::Songzf, QString::fromUtf16(c.songzf));
        SetSetting(Setting::Songok, QString::fromUtf16(c.songok));
        // Both tables are emptied so that each case leaves exactly one joined row.
        ASSERT_TRUE(database->Execute(QStringLiteral("DELETE FROM ordertmp")));
        ASSERT_TRUE(database->Execute(QStringLiteral("DELETE FROM [call]")));
        SendRequest(static_cast<qint32>(song), QStringLiteral("生日快乐"));
        // Fields run sty, type, class, read. Approval sets sty and read to 1; a held request keeps
        // both 0.
        const QString flags = c.approved ? QStringLiteral("1|1|4|1") : QStringLiteral("0|1|4|0");
        EXPECT_EQ(Requests(),
                  QStringList({QStringLiteral("%1|%2|%3|生日快乐|192.168.1.23|2026-12-12 14:00:00|1")
                                   .arg(seatId)
                                   .arg(song)
                                   .arg(flags)}))
            << QString::fromUtf16(c.songyq).toStdString() << "/" << QString::fromUtf16(c.songzf).toStdString() << "/"
            << QString::fromUtf16(c.songok).toStdString();
    }
}

TEST_F(SongRequestHandlerTest, StoredRequestRefreshesAndAnswersTheWholeInterval)
{
    // A 300-second interval between requests from the same seat.
    SetSetting(Setting::Songjg, QStringLiteral("300"));
    state.chatSeat = {SeatIp, QStringLiteral("23"), SeatConnection};
    SendRequest(static_cast<qint32>(AddSong(QStringLiteral("a"), 100)));
    // With this seat as chat seat, the refreshes run in this order after the store.
    EXPECT_EQ(services.calls, QStringList({"RefreshSongRequests(0,0)", "RefreshChatHistory", "RefreshCallList"}));
    ASSERT_EQ(seats.Commands(), (std::vector<qint32>{MsgSongCooldown}));
    // A stored request is answered with the whole interval.
    EXPECT_EQ(Int32s(seats.sent[0].body), (std::vector<qint32>{300}));
}

TEST_F(SongRequestHandlerTest, IntervalTable)
{
    const qint32 song = static_cast<qint32>(AddSong(QStringLiteral("a"), 100));
    SetSetting(Setting::Songjg, QStringLiteral("300"));
    SendRequest(song); // no earlier request
    SendRequest(song); // the same second
    clock.Advance(100);
    SendRequest(song);
    clock.Advance(200);
    SendRequest(song);
    clock.Advance(-7200); // set back: the newest request lies ahead
    SendRequest(song);
    std::vector<qint32> answers;
    for (const SentFrame& frame : seats.sent) {
        EXPECT_EQ(frame.command, MsgSongCooldown);
        answers.push_back(Int32s(frame.body).at(0));
    }
    // Trace: the first send is stored, answering 300. The same second leaves 300 and is refused.
    // After 100 s, 200 are left. At 300 s the interval is over, so the request is stored and 300
    // is answered. After the clock goes back, the gap is negative, counts as no wait, and is
    // stored. That makes 3 rows.
    EXPECT_EQ(answers, (std::vector<qint32>{300, 300, 200, 300, 300}));
    EXPECT_EQ(Count(QStringLiteral("ordertmp")), 3);
}

TEST_F(SongRequestHandlerTest, UnknownSongOrUnregisteredSeatGetNoAnswer)
{
    const qint32 song = static_cast<qint32>(AddSong(QStringLiteral("a"), 100));
    // An unknown id, a negative id, a one-byte body and a seat without a seat row all get no reply
    // and no rows.
    SendRequest(song + 1);
    SendRequest(-1);
    dispatcher.OnSeatMessage(SeatConnection, MsgSongRequest, QByteArray("\x09", 1));
    seats.open[8] = {QStringLiteral("192.168.1.24"), 1};
    dispatcher.OnSeatMessage(8, MsgSongRequest, Request(song, QString()));
    EXPECT_TRUE(seats.sent.empty());
    EXPECT_EQ(Count(QStringLiteral("[call]")), 0);
    EXPECT_EQ(Count(QStringLiteral("ordertmp")), 0);
}

TEST_F(SongRequestHandlerTest, RequestThatCannotBeStoredGetsNoAnswerAndIsLogged)
{
    const qint32 song = static_cast<qint32>(AddSong(QStringLiteral("a"), 100));
    // The call row goes in, its pending request does not: neither may stay, and the seat hears nothing.
    FailInsertsInto(*database, QStringLiteral("ordertmp"));
    const LogCapture logged;
    SendRequest(song, QStringLiteral("hi"));
    EXPECT_TRUE(seats.sent.empty());
    EXPECT_TRUE(services.calls.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("[call]")), 0);
    ASSERT_EQ(logged.Warnings().size(), 1);
    EXPECT_TRUE(logged.Warnings()[0].contains(QStringLiteral("song request from 192.168.1.23")));
}

TEST_F(SongRequestHandlerTest, GreetingIsAValueCutAtItsZeroByte)
{
    const qint32 song = static_cast<qint32>(AddSong(QStringLiteral("a"), 100));
    // The explicit length 30 keeps the embedded zero byte in the body. The greeting stops there
    // and is stored as data, so the music table keeps its row.
    dispatcher.OnSeatMessage(
        SeatConnection, MsgSongRequest, Int32Body(song) + QByteArray("x'); DROP TABLE music; --\0tail", 30));
    EXPECT_EQ(Rows(QStringLiteral("SELECT note FROM [call]")), QStringList({"x'); DROP TABLE music; --"}));
    EXPECT_EQ(Count(QStringLiteral("music")), 1);
}

} // namespace
