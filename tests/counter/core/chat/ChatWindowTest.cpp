/*
 * Checks the chat window against a real loopback seat connection, a test database, a fake clock
 * and recorded services. A sent line goes to the seat first. Only when that succeeds is it shown
 * in the transcript, cleared from the input and stored as a class 5 call row. The input is limited
 * to 255 GBK bytes. Quick replies come from a GBK file in the working folder, and an offline seat
 * locks the input.
 */
#include "counter/core/chat/ChatWindow.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QtEndian>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "counter/core/contracts/CounterState.h"
#include "platform/database/Database.h"
#include "tests/counter/support/LoopbackSeats.h"
#include "tests/counter/support/SeatListFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FindChild.h"

namespace {

class ChatWindowTest : public ::testing::Test, protected SeatListFixture
{
protected:
    // Connects one seat to the server and points chatSeat at it by IP, name and connection id. The
    // owner's title is what the window caption ends with.
    void SetUp() override
    {
        ASSERT_TRUE(seats.IsListening());
        auto connected = seats.Connect();
        ASSERT_TRUE(connected.has_value());
        seat = std::move(*connected);
        state.chatSeat = {"127.0.0.1", "7号机", seat.connectionId};
        owner.setWindowTitle("Morlet网吧语音Selvane");
    }

    std::unique_ptr<ChatWindow> Open()
    {
        // OpenChatWindow must run after construction. The tests rely on it to load the quick
        // replies and request one history refresh.
        auto window = std::make_unique<ChatWindow>(state, *database, seats.Server(), clock, services, &owner);
        window->OpenChatWindow();
        return window;
    }

    // The next MsgText at the seat: its body, or nothing.
    std::optional<QByteArray> NextText()
    {
        // A frame starts with an 8-byte header of two little-endian int32 values: the command,
        // then the body length. Any other command, or a short read, gives nothing.
        const QByteArray header = LoopbackSeats::Read(*seat.socket, 8);
        if (header.size() != 8 || qFromLittleEndian<qint32>(header.constData()) != MsgText)
            return std::nullopt;
        return LoopbackSeats::Read(*seat.socket, qFromLittleEndian<qint32>(header.constData() + 4));
    }

    int StoredChatLines()
    {
        // Counts chat lines sent from the counter to this seat. A failed query gives -1, which no
        // test expects.
        const auto rows = database->Query("select count(*) from call where class=5 and server=1 and ip='127.0.0.1'");
        return rows ? int(rows->Integer(0)) : -1;
    }

    LoopbackSeats seats;
    LoopbackSeats::Seat seat;
    CounterState state;
    FakeClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))};
    QWidget owner;
};

TEST_F(ChatWindowTest, OpensWithCaptionQuickRepliesAndHistory)
{
    folder.WriteFile("常用回复.txt", Gbk::Encode("您好,请稍等!\r\n好的\r\n"));
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), "与 7号机 聊天中 - Morlet网吧语音Selvane");
    // Item 0 is the fixed title and stays selected; the file's lines follow it.
    auto* replies = FindChild<QComboBox>(*window, "组合框1");
    ASSERT_EQ(replies->count(), 4);
    EXPECT_EQ(replies->itemText(0), "---快捷回复---");
    EXPECT_EQ(replies->itemText(1), "您好,请稍等!");
    EXPECT_EQ(replies->itemText(2), "好的");
    EXPECT_EQ(replies->currentIndex(), 0);
    EXPECT_EQ(FindChild<QLabel>(*window, "标签1")->text(), "0/255");
    EXPECT_TRUE(FindChild<QLabel>(*window, "标签2")->isHidden());
    EXPECT_EQ(services.historyRefreshes, 1);
    EXPECT_EQ(window->size(), QSize(539, 402));
}

TEST_F(ChatWindowTest, QuickReplyFileIsReadLikeThePrograms)
{
    EXPECT_TRUE(QuickReplies({}).isEmpty());
    // Lines split on CRLF or LF, and a NUL byte ends the content, so the third entry is lost.
    EXPECT_EQ(QuickReplies(Gbk::Encode("甲\r\n乙") + QByteArray("\0丙", 3)), (QStringList{"甲", "乙"}));
    EXPECT_EQ(QuickReplies(Gbk::Encode("甲\n乙")), (QStringList{"甲", "乙"}));

    auto window = Open(); // no file
    EXPECT_EQ(FindChild<QComboBox>(*window, "组合框1")->count(), 1);
}

TEST_F(ChatWindowTest, InputCountsAndKeepsToTwoHundredFiftyFiveBytes)
{
    auto window = Open();
    auto* input = FindChild<QPlainTextEdit>(*window, "编辑框2");
    input->setPlainText("你好吗");
    // The counter shows GBK bytes: three Chinese characters make 6 bytes.
    EXPECT_EQ(FindChild<QLabel>(*window, "标签1")->text(), "6/255");
    input->setPlainText(QString(300, u'a'));
    EXPECT_EQ(input->toPlainText().size(), 255);
    EXPECT_EQ(FindChild<QLabel>(*window, "标签1")->text(), "255/255");
    // A character of two bytes never gets cut in half.
    input->setPlainText(QString(200, u'好'));
    // 127 two-byte characters are 254 bytes. A 128th would make 256, over the limit.
    EXPECT_EQ(input->toPlainText(), QString(127, u'好'));
    EXPECT_EQ(FindChild<QLabel>(*window, "标签1")->text(), "254/255");
}

TEST_F(ChatWindowTest, SentLineReachesTheSeatAndIsShownAndStored)
{
    auto window = Open();
    FindChild<QPlainTextEdit>(*window, "编辑框2")->setPlainText("马上到<b>!</b>");
    FindChild<QPushButton>(*window, "按钮2")->click();
    // The text goes out GBK-encoded with its angle brackets, and it is shown in the transcript as
    // plain text, not markup.
    EXPECT_EQ(NextText(), Gbk::Encode("马上到<b>!</b>"));
    EXPECT_EQ(FindChild<QPlainTextEdit>(*window, "编辑框1")->toPlainText(),
              "服务台:\t[文字消息]\t09:05:07\n\n  马上到<b>!</b>\n\n");
    EXPECT_TRUE(FindChild<QPlainTextEdit>(*window, "编辑框2")->toPlainText().isEmpty());
    EXPECT_EQ(StoredChatLines(), 1);
    const auto row = database->Query("select note,[read],offline from call");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->Text(0), "马上到<b>!</b>");
}

TEST_F(ChatWindowTest, SentEntryHasTheCounterLineFormat)
{
    // The stored entry uses CRLF line breaks and the clock's time.
    EXPECT_EQ(ChatSentEntry(QTime(9, 5, 7), "好的"), "服务台:\t[文字消息]\t09:05:07\r\n\r\n  好的\r\n\r\n");
}

TEST_F(ChatWindowTest, FailedSendKeepsTheTextAndStoresNothing)
{
    auto window = Open();
    // With the seat gone the send fails, so nothing is shown or stored and the typed text stays
    // for another try.
    ASSERT_TRUE(seats.Disconnect(seat));
    FindChild<QPlainTextEdit>(*window, "编辑框2")->setPlainText("还在吗");
    FindChild<QPushButton>(*window, "按钮2")->click();
    EXPECT_EQ(FindChild<QPlainTextEdit>(*window, "编辑框2")->toPlainText(), "还在吗");
    EXPECT_TRUE(FindChild<QPlainTextEdit>(*window, "编辑框1")->toPlainText().isEmpty());
    EXPECT_EQ(StoredChatLines(), 0);
}

TEST_F(ChatWindowTest, EmptyInputOpensTheQuickRepliesInstead)
{
    auto window = Open();
    // The window must be shown, or the popup view cannot become visible. hidePopup closes it so it
    // does not outlive the test.
    window->show();
    FindChild<QPushButton>(*window, "按钮2")->click();
    auto* replies = FindChild<QComboBox>(*window, "组合框1");
    EXPECT_TRUE(replies->view()->isVisible());
    replies->hidePopup();
    EXPECT_TRUE(LoopbackSeats::Quiet(*seat.socket));
    EXPECT_EQ(StoredChatLines(), 0);
}

TEST_F(ChatWindowTest, ChosenQuickReplyIsSentAtOnceButNotTheTitle)
{
    folder.WriteFile("常用回复.txt", Gbk::Encode("好的,收到!\r\n"));
    auto window = Open();
    auto* replies = FindChild<QComboBox>(*window, "组合框1");
    // Activating the title item sends nothing.
    emit replies->activated(0);
    EXPECT_TRUE(LoopbackSeats::Quiet(*seat.socket));

    replies->setCurrentIndex(1);
    // A real reply is sent at once, and the box returns to the title so the same reply can be
    // chosen again.
    emit replies->activated(1);
    EXPECT_EQ(NextText(), Gbk::Encode("好的,收到!"));
    EXPECT_EQ(replies->currentIndex(), 0);
    EXPECT_EQ(StoredChatLines(), 1);
}

TEST_F(ChatWindowTest, OnlyCtrlEnterSends)
{
    auto window = Open();
    auto* input = FindChild<QPlainTextEdit>(*window, "编辑框2");
    input->setPlainText("在");
    input->moveCursor(QTextCursor::End);
    const auto press = [input](QEvent::Type type, Qt::KeyboardModifiers modifiers) {
        QKeyEvent key(type, Qt::Key_Return, modifiers, type == QEvent::KeyPress ? "\r" : "");
        QCoreApplication::sendEvent(input, &key);
    };
    // Enter with Shift and Ctrl does not send. The quiet check waits 100 ms to be sure.
    press(QEvent::KeyPress, Qt::ShiftModifier | Qt::ControlModifier);
    press(QEvent::KeyRelease, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(LoopbackSeats::Quiet(*seat.socket, std::chrono::milliseconds(100)));

    input->setPlainText("在");
    input->moveCursor(QTextCursor::End);
    press(QEvent::KeyPress, Qt::ControlModifier);
    press(QEvent::KeyRelease, Qt::ControlModifier);
    EXPECT_EQ(NextText(), Gbk::Encode("在"));
    EXPECT_TRUE(input->toPlainText().isEmpty());
    // The application remembers the modifiers of the last key: let go of Ctrl for the tests that follow.
    QKeyEvent letGo(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &letGo);
}

TEST_F(ChatWindowTest, OfflineSeatCoversAndLocksTheInput)
{
    auto window = Open();
    // Going offline shows the cover label and disables the input, the quick replies and the send
    // button; going online reverses all of it.
    window->SetSeatOnline(false);
    EXPECT_FALSE(FindChild<QLabel>(*window, "标签2")->isHidden());
    EXPECT_EQ(FindChild<QLabel>(*window, "标签2")->text(), "对方已经下线,不能继续聊天了!");
    EXPECT_FALSE(FindChild<QPlainTextEdit>(*window, "编辑框2")->isEnabled());
    EXPECT_FALSE(FindChild<QComboBox>(*window, "组合框1")->isEnabled());
    EXPECT_FALSE(FindChild<QPushButton>(*window, "按钮2")->isEnabled());
    window->SetSeatOnline(true);
    EXPECT_TRUE(FindChild<QLabel>(*window, "标签2")->isHidden());
    EXPECT_TRUE(FindChild<QPushButton>(*window, "按钮2")->isEnabled());
}

} // namespace
