/*
 * Checks RegistrationHandler over the fixture's database: a new connection writes or updates the
 * seat's single computer row (address, port, time, connection id as CID, MAC from the folder's arp
 * file) and answers MsgCallButtons. A hello stores the host name, puts the row online and answers
 * title, notice and marquee in that order. The online flag follows CID: a close only counts for
 * the connection the row names. The tests also cover the two hooks (seat list changed, seat
 * connected), the automatic remark, host names kept as values, and the route through the
 * dispatcher.
 */
#include "counter/core/handlers/RegistrationHandler.h"

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/seatserver/SeatCloseHandler.h"
#include "platform/database/Database.h"
#include "tests/counter/support/HandlerFixture.h"

namespace {

class RegistrationHandlerTest : public HandlerFixture
{
protected:
    // The arp file is written in the layout of the Linux neighbour table, header line first; the
    // MAC lookup reads it from the folder.
    void WriteArp(const QByteArray& lines)
    {
        folder.WriteFile(QStringLiteral("arp"),
                         "IP address       HW type     Flags       HW address            Mask     Device\n" + lines);
    }

    // Columns in this order, one string per row, let a whole row be compared at once.
    QStringList SeatRows()
    {
        return Rows(QStringLiteral("SELECT nam,note,ip,mac,port,online,tim,CID FROM computer ORDER BY ID"));
    }

    RegistrationHandler handler{context, macOf};
};

TEST_F(RegistrationHandlerTest, NewSeatIsInsertedOnlineAndGetsTheCallButtons)
{
    WriteArp("192.168.1.23     0x1         0x2         00:1a:2b:3c:4d:5e     *        eth0\n");
    int listRefreshes = 0;
    handler.SetSeatListChanged([&](const QString&) { ++listRefreshes; });
    handler.RegisterSeatConnection(SeatConnection, SeatIp, 50123);
    // The MAC 00:1a:2b:3c:4d:5e is stored upper-case with dashes; the time is the fake clock's,
    // and CID is the connection id 7.
    EXPECT_EQ(SeatRows(), QStringList({"||192.168.1.23|00-1A-2B-3C-4D-5E|50123|1|2026-12-12 14:00:00|7"}));
    ASSERT_EQ(seats.sent.size(), 1u);
    EXPECT_EQ(seats.sent[0].connectionId, SeatConnection);
    EXPECT_EQ(seats.sent[0].command, MsgCallButtons);
    // The call-buttons body is the Callhjlx setting as text: "7" here, "5" once the reconnect test
    // sets it.
    EXPECT_EQ(seats.sent[0].body, "7");
    EXPECT_EQ(listRefreshes, 1);
}

TEST_F(RegistrationHandlerTest, SeatConnectedHookRunsOnceTheRowIsOnline)
{
    AddSeat(SeatIp, QString(), QStringLiteral("PC-023"), false, 3);
    QStringList seen;
    handler.SetSeatConnected([&](qint32 connectionId, const QString& ip) {
        seen << QStringLiteral("%1 %2 ").arg(connectionId).arg(ip) +
                    Rows(QStringLiteral("SELECT online,CID FROM computer")).join(u',');
    });
    handler.RegisterSeatConnection(SeatConnection, SeatIp, 50123);
    // The hook sees the row already online with CID 7, so it runs after the row is written.
    EXPECT_EQ(seen, QStringList({"7 192.168.1.23 1|7"}));
    // A hello is no new connection.
    handler.RegisterSeatName(SeatConnection, SeatIp, QStringLiteral("PC-023"));
    EXPECT_EQ(seen.size(), 1);
}

TEST_F(RegistrationHandlerTest, ReconnectKeepsNameAndRemarkAndAFailedLookupKeepsTheMac)
{
    SetSetting(Setting::Callhjlx, QStringLiteral("5"));
    AddSeat(SeatIp, QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("PC-023"), false, 3);
    ASSERT_TRUE(database->Execute(QStringLiteral("UPDATE computer SET note='23号'")));
    clock.Advance(90);
    handler.RegisterSeatConnection(9, SeatIp, 50200); // no neighbour table at all
    // Ninety seconds on, with no arp file, the name, remark and MAC are kept while port, time and
    // CID take the new connection's values.
    EXPECT_EQ(SeatRows(), QStringList({"PC-023|23号|192.168.1.23|00-1A-2B-3C-4D-5E|50200|1|2026-12-12 14:01:30|9"}));
    EXPECT_EQ(seats.sent.back().body, "5");

    // A card that changed is written over.
    WriteArp("192.168.1.23     0x1         0x2         00:1a:2b:3c:4d:99     *        eth0\n");
    handler.RegisterSeatConnection(10, SeatIp, 50201);
    // A MAC read from the table replaces the stored one, still in the same single row.
    EXPECT_EQ(Rows(QStringLiteral("SELECT mac,CID FROM computer")), QStringList({"00-1A-2B-3C-4D-99|10"}));
    EXPECT_EQ(Count(QStringLiteral("computer")), 1);
}

TEST_F(RegistrationHandlerTest, HelloStoresTheNameAndAnswersTheWelcome)
{
    AddSeat(SeatIp);
    handler.RegisterSeatName(SeatConnection, SeatIp, QStringLiteral("PC-023A"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT nam,note,online FROM computer")), QStringList({"PC-023A||1"}));
    ASSERT_EQ(seats.Commands(), (std::vector<qint32>{MsgWindowTitle, MsgCafeNotice, MsgLotteryMarquee}));
    EXPECT_EQ(seats.sent[0].body, Gbk::Encode(QStringLiteral("欢迎光临XX网吧!")));
    EXPECT_EQ(seats.sent[1].body, Gbk::Encode(QStringLiteral("网吧最新公告!")));
    // The marquee frame is sent even with no wins, with an empty body.
    EXPECT_EQ(seats.sent[2].body, QByteArray()); // no win: the link sends the empty body
}

// The seat-list hook fires only when a hello changes the name or brings the row from offline to
// online; the welcome is answered every time.
TEST_F(RegistrationHandlerTest, OnlyAHelloThatChangesTheRowAsksTheSeatListToRefresh)
{
    AddSeat(SeatIp);
    int listRefreshes = 0;
    handler.SetSeatListChanged([&](const QString&) { ++listRefreshes; });
    struct Case
    {
        const char* hostName;
        const char* change; // done to the row before the hello
        int refreshes;      // after the hello
    };
    const Case cases[] = {
        {"PC-023A", "", 1},                             // the first name
        {"PC-023A", "", 1},                             // the same again: nothing new, but still answered
        {"PC-023B", "", 2},                             // renamed
        {"PC-023B", "UPDATE computer SET online=0", 3}, // back online
    };
    for (const Case& c : cases) {
        // An empty change string means no SQL for that case.
        if (*c.change) {
            ASSERT_TRUE(database->Execute(QString::fromUtf8(c.change)));
        }
        // Cleared before each hello so that Commands() shows only this hello's answers.
        seats.sent.clear();
        handler.RegisterSeatName(SeatConnection, SeatIp, QString::fromUtf8(c.hostName));
        EXPECT_EQ(listRefreshes, c.refreshes) << c.hostName << " " << c.change;
        EXPECT_EQ(seats.Commands(), (std::vector<qint32>{MsgWindowTitle, MsgCafeNotice, MsgLotteryMarquee}));
        EXPECT_EQ(Rows(QStringLiteral("SELECT nam,online FROM computer")),
                  QStringList({QString::fromUtf8(c.hostName) + "|1"}));
    }
}

// B connects after A's hello and takes CID 8, so B's close takes the row offline; A's next hello
// sets online=1 and CID=7 again, after which B's close no longer matches and only A's close clears
// online, leaving CID 7.
TEST_F(RegistrationHandlerTest, OnlineFollowsTheConnectionThatSaidHelloLast)
{
    SeatCloseHandler closes(*database);
    const auto online = [this] { return Rows(QStringLiteral("SELECT online,CID FROM computer")); };
    constexpr qint32 A = 7;
    constexpr qint32 B = 8;
    handler.RegisterSeatConnection(A, SeatIp, 50001);
    handler.RegisterSeatName(A, SeatIp, QStringLiteral("PC-023"));
    // A second connection from the same address that never says hello, then goes.
    handler.RegisterSeatConnection(B, SeatIp, 50002);
    closes.OnSeatClose(B, SeatIp);
    EXPECT_EQ(online(), QStringList({"0|8"}));
    // A is still there and says hello: online again, on A.
    handler.RegisterSeatName(A, SeatIp, QStringLiteral("PC-023"));
    EXPECT_EQ(online(), QStringList({"1|7"}));
    // The close of a connection that is not the seat's any more changes nothing; A's close takes it offline.
    closes.OnSeatClose(B, SeatIp);
    EXPECT_EQ(online(), QStringList({"1|7"}));
    closes.OnSeatClose(A, SeatIp);
    EXPECT_EQ(online(), QStringList({"0|7"}));
}

TEST_F(RegistrationHandlerTest, AutomaticRemarkAtEveryHello)
{
    AddSeat(SeatIp);
    SetSetting(Setting::Autonote, QStringLiteral("1"));
    handler.RegisterSeatName(SeatConnection, SeatIp, QStringLiteral("PC-023A"));
    // With Autonote the remark is the digits of the host name, "023" for PC-023A; adding Autonotes
    // drops the leading zero, giving "23".
    EXPECT_EQ(Rows(QStringLiteral("SELECT nam,note FROM computer")), QStringList({"PC-023A|023"}));
    SetSetting(Setting::Autonotes, QStringLiteral("1"));
    handler.RegisterSeatName(SeatConnection, SeatIp, QStringLiteral("PC-023A"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT nam,note FROM computer")), QStringList({"PC-023A|23"}));
}

TEST_F(RegistrationHandlerTest, HostNameIsAValueNotSql)
{
    AddSeat(SeatIp);
    AddSeat(QStringLiteral("192.168.1.24"), {}, QStringLiteral("other"));
    SetSetting(Setting::Autonote, QStringLiteral("1"));
    const QString hostile = QStringLiteral("x',nam='pwned',note='1' where 1=1; DROP TABLE call; --");
    handler.RegisterSeatName(SeatConnection, SeatIp, hostile);
    EXPECT_EQ(Rows(QStringLiteral("SELECT nam,note FROM computer ORDER BY ID")),
              QStringList({hostile + QStringLiteral("|111"), QStringLiteral("other|")}));
    // Count on [call] still works and finds 0 rows: the table is still there and nothing was
    // written to it.
    EXPECT_EQ(Count(QStringLiteral("[call]")), 0);
}

TEST_F(RegistrationHandlerTest, WelcomeUsesTheShownTextsAndTheEscapedMarquee)
{
    // The texts come from the given function instead of the defaults: its title is sent, and its
    // empty notice goes out as an empty body.
    RegistrationHandler shown{context, macOf, [] {
                                  return NoticeTexts{QStringLiteral("星星网吧"), QString(), QStringLiteral("星星")};
                              }};
    ASSERT_TRUE(database->Execute(QStringLiteral("INSERT INTO gift (hjz,jx,jp,tim) VALUES (?,?,?,?)"),
                                  {QStringLiteral("<b>5</b>"),
                                   QStringLiteral("一等奖"),
                                   QStringLiteral("可乐"),
                                   QDateTime(QDate(2026, 12, 10), QTime(20, 1, 2))}));
    shown.SendSeatWelcome(SeatConnection);
    ASSERT_EQ(seats.sent.size(), 3u);
    EXPECT_EQ(seats.sent[0].body, Gbk::Encode(QStringLiteral("星星网吧")));
    EXPECT_EQ(seats.sent[1].body, QByteArray());
    // The marquee is built from the gift row, with the seat "<b>5</b>" escaped.
    EXPECT_EQ(Gbk::Decode(seats.sent[2].body).toStdString(),
              "<br>恭喜:&lt;b&gt;5&lt;/b&gt;号机中一等奖<br>奖品:可乐<br>时间:2026-12-10 20:01:02<br>");
}

TEST_F(RegistrationHandlerTest, RegisteredWithTheDispatcher)
{
    SeatDispatcher dispatcher{seats};
    handler.Register(dispatcher);
    // The MsgSeatConnected body here is four bytes of 0x01; the port that is stored is still
    // 50123.
    dispatcher.OnSeatMessage(SeatConnection, MsgSeatConnected, QByteArray("\x01\x01\x01\x01"));
    // The hello body is the GBK name up to its NUL; the "junk" after the NUL is not stored.
    dispatcher.OnSeatMessage(
        SeatConnection, MsgSeatHello, Gbk::Encode(QStringLiteral("收银台")) + QByteArray(1, '\0') + "junk");
    EXPECT_EQ(Rows(QStringLiteral("SELECT nam,port,CID FROM computer")), QStringList({"收银台|50123|7"}));
    EXPECT_EQ(seats.Commands(),
              (std::vector<qint32>{MsgCallButtons, MsgWindowTitle, MsgCafeNotice, MsgLotteryMarquee}));
}

} // namespace
