#include "counter/services/conversations/Conversation.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "counter/core/chat/ChatWindow.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/conversations/ConversationHistory.h"
#include "platform/database/Database.h"
#include "tests/counter/support/LoopbackSeats.h"
#include "tests/counter/support/SeatListFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FindChild.h"

namespace {

class ConversationTest : public ::testing::Test, protected SeatListFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(seats.IsListening());
        conversation.SetDatabase(&*database);
        // Warnings are collected instead of shown, so a test can assert that an empty address
        // warns nothing and an unknown one warns once.
        conversation.SetShowWarning([this](const QString& text) { warnings.append(text); });
        // Hooks the services' refresh request back into this conversation, so whatever fires it
        // re-reads the open chat's history.
        services.onRefreshChatHistory = [this] { conversation.RefreshChatHistory(); };
        // The seat is online on connection 41 with an empty remark, so its chat names it by the
        // host name PC-07 until a test sets a note.
        seatId = InsertSeat(*database, {"PC-07", "", "10.0.0.7", "", true, "2024-03-05 14:07:09", 41});
    }

    template <typename T> T* Find(const char* name) const { return FindChild<T>(*conversation.Window(), name); }
    // Input counts as usable only when the typing box and the send button are enabled and the
    // label 标签2 is hidden; if any one of the three fails, the result is false.
    bool InputEnabled() const
    {
        return Find<QPlainTextEdit>("编辑框2")->isEnabled() && Find<QPushButton>("按钮2")->isEnabled() &&
               Find<QLabel>("标签2")->isHidden();
    }

    LoopbackSeats seats;
    CounterState state;
    FakeClock clock;
    QWidget owner;
    // Declared after the state, seat server, clock and owner it takes, so those members are built
    // before it and destroyed after it.
    Conversation conversation{state, seats.Server(), clock, services, &owner};
    QStringList warnings;
    int seatId = 0;
};

TEST_F(ConversationTest, UnknownSeatOpensNothing)
{
    // An empty address returns quietly, without a warning and without opening a window.
    conversation.StartSeatChat("");
    EXPECT_TRUE(warnings.isEmpty());
    conversation.StartSeatChat("10.9.9.9");
    EXPECT_EQ(warnings, (QStringList{"数据中没有找到此台电脑信息!"}));
    EXPECT_EQ(conversation.Window(), nullptr);
    EXPECT_TRUE(state.chatSeat.ip.isEmpty());
}

TEST_F(ConversationTest, OpeningShowsTheConnectionsHistoryAndMarksTextsRead)
{
    // Call type 2 shows as a waiter call and stays unread after opening, while type 5 rows are
    // texts and get marked read.
    const int waiter = InsertCall(*database, "10.0.0.7", 2, "快点", "2024-03-05 09:01:02");
    const int text = InsertCall(*database, "10.0.0.7", 5, "你好<b>x</b>", "2024-03-05 09:02:03");
    // The trailing true makes this row the counter's own reply, so it is listed under 服务台: instead
    // of the seat name.
    InsertCall(*database, "10.0.0.7", 5, "好的", "2024-03-05 09:03:04", true);
    // A text with no body prints only its header line, so the expected history ends with one line
    // break rather than a blank line and a body.
    const int empty = InsertCall(*database, "10.0.0.7", 5, "", "2024-03-05 09:04:05");
    // This row's last flag keeps it out of the offline=0 history query, yet opening the chat still
    // marks it read.
    const int earlier = InsertCall(*database, "10.0.0.7", 5, "上次的", "2024-03-05 08:00:00", false, true);
    // A text from another address must stay out of this history and stay unread.
    const int other = InsertCall(*database, "10.0.0.8", 5, "别的机器", "2024-03-05 09:00:00");

    conversation.StartSeatChat("10.0.0.7");
    ASSERT_NE(conversation.Window(), nullptr);
    EXPECT_EQ(state.chatSeat.ip, "10.0.0.7");
    EXPECT_EQ(state.chatSeat.name, "PC-07");
    EXPECT_EQ(state.chatSeat.connectionId, 41);

    const QString expected = "PC-07\t[呼叫服务员]\t09:01:02\r\n\r\n  快点\r\n\r\n"
                             "PC-07\t[文字消息]\t09:02:03\r\n\r\n  你好<b>x</b>\r\n\r\n"
                             "服务台:\t[文字消息]\t09:03:04\r\n\r\n  好的\r\n\r\n"
                             "PC-07\t[文字消息]\t09:04:05\r\n";
    // The same rows the window shows, in ID order, feed ConversationHistoryText so that the
    // formatted string can be checked directly.
    const auto rows = database->Query("select * from call where offline=0 and ip='10.0.0.7' ORDER BY ID");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(ConversationHistoryText(*rows, "PC-07"), expected);
    // Shown as plain text: the seat's markup stays as typed.
    EXPECT_EQ(Find<QPlainTextEdit>("编辑框1")->toPlainText(), QString(expected).replace("\r\n", "\n"));

    // Only texts from the opened seat turn read, including the empty one and the one left out of
    // the history; the waiter call and the other address stay unread.
    EXPECT_EQ(ColumnOf(*database, "call", text, "read"), "1");
    EXPECT_EQ(ColumnOf(*database, "call", empty, "read"), "1");
    EXPECT_EQ(ColumnOf(*database, "call", earlier, "read"), "1");
    EXPECT_EQ(ColumnOf(*database, "call", waiter, "read"), "0");
    EXPECT_EQ(ColumnOf(*database, "call", other, "read"), "0");
    EXPECT_GE(services.callListRefreshes, 1);
}

TEST_F(ConversationTest, RemarkNamesTheSeatWhenItHasOne)
{
    // With a note set, the note replaces the host name both in chatSeat and in each history
    // header.
    ASSERT_TRUE(database->Execute("update computer set note='7号'"));
    InsertCall(*database, "10.0.0.7", 0, "", "2024-03-05 09:01:02");
    conversation.StartSeatChat("10.0.0.7");
    EXPECT_EQ(state.chatSeat.name, "7号");
    EXPECT_EQ(Find<QPlainTextEdit>("编辑框1")->toPlainText(), "7号\t[呼叫网管]\t09:01:02\n");
}

TEST_F(ConversationTest, InputFollowsTheSeatsConnection)
{
    // An offline seat still gets a chat window, but its input is locked.
    ASSERT_TRUE(database->Execute("update computer set online=0"));
    conversation.StartSeatChat("10.0.0.7");
    EXPECT_FALSE(InputEnabled());

    // The seat comes back on a new connection: the chat is usable again and sends there.
    conversation.SeatConnected(57, "10.0.0.7");
    EXPECT_TRUE(InputEnabled());
    EXPECT_EQ(state.chatSeat.connectionId, 57);

    // Another seat's connection changes nothing.
    conversation.UpdateChatSeatState(60, "10.0.0.8", false);
    conversation.ChatConnectionClosed(41);
    EXPECT_TRUE(InputEnabled());
    EXPECT_EQ(state.chatSeat.connectionId, 57);

    // Closing the seat's current connection locks input again, and a later offline update for that
    // seat keeps it locked.
    conversation.ChatConnectionClosed(57);
    EXPECT_FALSE(InputEnabled());
    conversation.UpdateChatSeatState(57, "10.0.0.7", false);
    EXPECT_FALSE(InputEnabled());
}

TEST_F(ConversationTest, ClosedChatLeavesMessagesUnread)
{
    conversation.StartSeatChat("10.0.0.7");
    // Closing the window ends the chat: Window() goes null and chatSeat is emptied, so a later
    // refresh has no seat whose texts it could mark read.
    conversation.Window()->close();
    EXPECT_EQ(conversation.Window(), nullptr);
    EXPECT_TRUE(state.chatSeat.ip.isEmpty());

    const int text = InsertCall(*database, "10.0.0.7", 5, "在吗");
    conversation.RefreshChatHistory();
    EXPECT_EQ(ColumnOf(*database, "call", text, "read"), "0");
}

TEST_F(ConversationTest, NewChatReplacesTheOpenOne)
{
    InsertSeat(*database, {"PC-08", "8号", "10.0.0.8", "", true, "2024-03-05 14:07:09", 42});
    conversation.StartSeatChat("10.0.0.7");
    // QPointer turns null if the first window is deleted, so the check below accepts either
    // deletion or hiding.
    QPointer<ChatWindow> first = conversation.Window();
    conversation.StartSeatChat("10.0.0.8");
    ASSERT_NE(conversation.Window(), nullptr);
    EXPECT_NE(conversation.Window(), first.data());
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(state.chatSeat.ip, "10.0.0.8");
    EXPECT_EQ(state.chatSeat.connectionId, 42);
    // The title uses the second seat's note, 8号, rather than its host name.
    EXPECT_EQ(conversation.Window()->windowTitle(), "与 8号 聊天中 - ");
}

} // namespace
