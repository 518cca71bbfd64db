/*
 * Checks CallHandler::AcceptSeatCall, which takes a seat's call by connection, call class, IP and
 * text. Classes 0, 1 and 2 share a per-seat interval from the Calljg setting. An accepted call is
 * stored and answered with MsgCallCooldown carrying the full interval; a refused one is answered
 * with the seconds left and not stored. Class 5 is stored without an answer and without
 * throttling, and every other class is ignored. Each stored row refreshes the call list, after
 * first refreshing the chat history when the chat window is on that seat.
 */
#include "counter/core/handlers/CallHandler.h"

#include "common/protocol/MessageCatalogue.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "platform/database/Database.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class CallHandlerTest : public HandlerFixture
{
protected:
    // Each row comes back as its columns joined by "|".
    QStringList Calls() { return Rows(QStringLiteral("SELECT ip,[class],note,tim,[read] FROM [call] ORDER BY ID")); }

    // The cooldowns answered, in order.
    std::vector<qint32> Cooldowns() const
    {
        std::vector<qint32> values;
        for (const SentFrame& frame : seats.sent) {
            // Every frame the seat received must be a cooldown answer; its first int32 is the
            // seconds.
            EXPECT_EQ(frame.command, MsgCallCooldown);
            values.push_back(Int32s(frame.body).at(0));
        }
        return values;
    }

    CallHandler handler{context, store};
};

TEST_F(CallHandlerTest, WithoutIntervalEveryCallIsStoredAndAnsweredWithZero)
{
    handler.AcceptSeatCall(SeatConnection, 2, SeatIp, QStringLiteral("来瓶水"));
    handler.AcceptSeatCall(SeatConnection, 0, SeatIp, QString());
    EXPECT_EQ(Calls(),
              QStringList({"192.168.1.23|2|来瓶水|2026-12-12 14:00:00|0", "192.168.1.23|0||2026-12-12 14:00:00|0"}));
    // With no interval set, the answer is 0.
    EXPECT_EQ(Cooldowns(), (std::vector<qint32>{0, 0}));
    EXPECT_EQ(services.calls, QStringList({"RefreshCallList", "RefreshCallList"}));
}

TEST_F(CallHandlerTest, RefusedCallAnswersSecondsLeftAndStoresNothing)
{
    SetSetting(Setting::Calljg, QStringLiteral("60"));
    handler.AcceptSeatCall(SeatConnection, 2, SeatIp, QStringLiteral("waiter"));
    clock.Advance(20);
    // The interval counts the three kinds of call together.
    handler.AcceptSeatCall(SeatConnection, 1, SeatIp, QStringLiteral("technician"));
    // 60 for the accepted call, then 60 - 20 = 40 for the refused one.
    EXPECT_EQ(Cooldowns(), (std::vector<qint32>{60, 40}));
    EXPECT_EQ(Count(QStringLiteral("[call]")), 1);

    // Another seat is not held back.
    seats.open[8] = {QStringLiteral("192.168.1.24"), 1};
    handler.AcceptSeatCall(8, 1, QStringLiteral("192.168.1.24"), QString());
    EXPECT_EQ(Count(QStringLiteral("[call]")), 2);

    // At exactly 60 seconds the interval is over and the call is stored.
    clock.Advance(40);
    handler.AcceptSeatCall(SeatConnection, 0, SeatIp, QString());
    EXPECT_EQ(Count(QStringLiteral("[call]")), 3);
}

TEST_F(CallHandlerTest, ThrottleEdges)
{
    // The setting is read by its leading digits, so "30秒" is 30.
    SetSetting(Setting::Calljg, QStringLiteral("30秒"));
    handler.AcceptSeatCall(SeatConnection, 0, SeatIp, QString());
    // The same second: refused with the whole interval.
    handler.AcceptSeatCall(SeatConnection, 0, SeatIp, QString());
    // A call stored ahead of the clock (the clock was set back) does not lock the seat out.
    clock.Advance(-3600);
    handler.AcceptSeatCall(SeatConnection, 0, SeatIp, QString());
    EXPECT_EQ(Cooldowns(), (std::vector<qint32>{30, 30, 30}));
    EXPECT_EQ(Count(QStringLiteral("[call]")), 2);
}

TEST_F(CallHandlerTest, TextMessageIsNeverHeldBackAndGetsNoAnswer)
{
    SetSetting(Setting::Calljg, QStringLiteral("60"));
    handler.AcceptSeatCall(SeatConnection, 2, SeatIp, QString());
    handler.AcceptSeatCall(SeatConnection, 5, SeatIp, QStringLiteral("网速好慢"));
    handler.AcceptSeatCall(SeatConnection, 5, SeatIp, QStringLiteral("还是慢"));
    EXPECT_EQ(Cooldowns(), (std::vector<qint32>{60}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT [class],note FROM [call] ORDER BY ID")),
              QStringList({"2|", "5|网速好慢", "5|还是慢"}));
    // Text messages do not count as calls for the interval.
    clock.Advance(61);
    handler.AcceptSeatCall(SeatConnection, 0, SeatIp, QString());
    EXPECT_EQ(Count(QStringLiteral("[call]")), 4);
}

TEST_F(CallHandlerTest, CallsThatCannotBeStoredAreNotAnsweredAndLoggedOnceASecond)
{
    // A trigger named fail_call makes every insert into call fail with a "disk is full" error.
    FailInsertsInto(*database, QStringLiteral("call"));
    const LogCapture logged;
    handler.AcceptSeatCall(SeatConnection, 2, SeatIp, QStringLiteral("来瓶水"));
    handler.AcceptSeatCall(SeatConnection, 0, SeatIp, QString());
    handler.AcceptSeatCall(SeatConnection, 5, SeatIp, QStringLiteral("hello"));
    EXPECT_TRUE(seats.sent.empty());
    EXPECT_TRUE(services.calls.isEmpty());
    // Three failures in one second give one warning naming the seat and the error.
    ASSERT_EQ(logged.Warnings().size(), 1);
    EXPECT_TRUE(logged.Warnings()[0].contains(QStringLiteral("call from 192.168.1.23")));
    EXPECT_TRUE(logged.Warnings()[0].contains(QStringLiteral("disk is full")));

    clock.Advance(1);
    handler.AcceptSeatCall(SeatConnection, 1, SeatIp, QString());
    ASSERT_EQ(logged.Warnings().size(), 2);
    // The next second's warning counts the failures that were not logged.
    EXPECT_TRUE(logged.Warnings()[1].contains(QStringLiteral("and 2 more")));

    // Once the disk has room again, calls are stored and answered as before.
    ASSERT_TRUE(database->Execute(QStringLiteral("DROP TRIGGER fail_call")));
    handler.AcceptSeatCall(SeatConnection, 1, SeatIp, QString());
    // No interval is set, so the stored call is answered with 0.
    EXPECT_EQ(Cooldowns(), (std::vector<qint32>{0}));
    EXPECT_EQ(Count(QStringLiteral("[call]")), 1);
}

TEST_F(CallHandlerTest, ChatWithTheSeatRefreshesHistoryBeforeTheCallList)
{
    // The chat seat matches the caller, so history is refreshed before the call list; for another
    // chat seat only the call list is refreshed.
    state.chatSeat = {SeatIp, QStringLiteral("23"), SeatConnection};
    handler.AcceptSeatCall(SeatConnection, 5, SeatIp, QStringLiteral("hi"));
    state.chatSeat = {QStringLiteral("192.168.1.99"), QStringLiteral("99"), 99};
    handler.AcceptSeatCall(SeatConnection, 5, SeatIp, QStringLiteral("hi"));
    EXPECT_EQ(services.calls, QStringList({"RefreshChatHistory", "RefreshCallList", "RefreshCallList"}));
}

TEST_F(CallHandlerTest, TextIsAValueNotSql)
{
    const QString text = QStringLiteral("'); DELETE FROM computer; --");
    AddSeat(SeatIp);
    handler.AcceptSeatCall(SeatConnection, 2, SeatIp, text);
    // The text is bound as a value: it is stored verbatim and the computer table keeps its row.
    EXPECT_EQ(Rows(QStringLiteral("SELECT note FROM [call]")), QStringList({text}));
    EXPECT_EQ(Count(QStringLiteral("computer")), 1);
}

TEST_F(CallHandlerTest, NoRowForNumbersThatAreNoCallKind)
{
    // Class 4 is not handled here, nor are any of these other numbers: no row is stored and
    // nothing is sent.
    for (const int callClass : {-1, 3, 4, 6, 111})
        handler.AcceptSeatCall(SeatConnection, callClass, SeatIp, QStringLiteral("x"));
    EXPECT_EQ(Count(QStringLiteral("[call]")), 0);
    EXPECT_TRUE(seats.sent.empty());
}

TEST_F(CallHandlerTest, DispatcherPassesTheBodyAsText)
{
    SeatDispatcher dispatcher{seats};
    handler.Register(dispatcher);
    // The body is cut at its first NUL, so "abc\0def" stores "abc" and four NULs store an empty
    // note. MsgShopOrder adds no row.
    dispatcher.OnSeatMessage(SeatConnection, MsgCallWaiter, QByteArray("abc\0def", 7));
    dispatcher.OnSeatMessage(SeatConnection, MsgText, QByteArray(4, '\0'));
    dispatcher.OnSeatMessage(SeatConnection, MsgShopOrder, QByteArray("abc"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT [class],note FROM [call] ORDER BY ID")), QStringList({"2|abc", "5|"}));
}

} // namespace
