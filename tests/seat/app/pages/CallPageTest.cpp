/*
 * Tests CallPage, which sends the three call kinds and free text messages over a RecordingLink and
 * writes them to a log. It also covers the call-button cooldown countdown and the button layout
 * taken from a server mask. Results are read from the recorded frames, the LogAppended and
 * MessageRequested signals, and Buttons(). When the input is empty, CallPage reads a GBK phrase
 * file from the program folder and asks an injected chooser which phrase to send.
 */
#include "seat/app/pages/CallPage.h"

#include <gtest/gtest.h>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "tests/seat/app/RecordingLink.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

class CallPageTest : public ::testing::Test
{
protected:
    // The clock starts at 09:05:07, which shows up in every "我:" log line until the test moves it.
    CallPageTest() : clock(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7))), page(link, clock, folder.Path())
    {
        QObject::connect(&page, &CallPage::LogAppended, &page, [this](const QString& text) { log += text; });
        QObject::connect(&page, &CallPage::MessageRequested, &page, [this](SeatMessageIcon, const QString& text) {
            messages.append(text);
        });
    }

    // Phrase files are stored GBK-encoded, the same encoding CallPage decodes them with.
    void WritePhrases(const QString& file, const QString& text) { folder.WriteFile(file, Gbk::Encode(text)); }

    TempProgramFolder folder;
    FakeClock clock;
    RecordingLink link;
    CallPage page;
    QString log;
    QStringList messages;
};

} // namespace

TEST_F(CallPageTest, EmptyInputWithoutPhraseFileCallsWithAnEmptyText)
{
    QString input;
    ASSERT_TRUE(page.Call(CallKind::Waiter, input));
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent[0].command, MsgCallWaiter);
    // The body stays empty here even though the text was empty; padding happens in the link.
    EXPECT_TRUE(link.sent[0].body.isEmpty()); // the link sends it as four zero bytes
    EXPECT_EQ(log, QStringLiteral("我:\t[呼叫服务员]\t09:05:07\r\n\r\n   \r\n\r\n"));
    // A call that was sent disables all call buttons until a cooldown ends or a reconnect gives
    // them back.
    EXPECT_FALSE(page.Buttons().enabled);
}

TEST_F(CallPageTest, EachButtonSendsItsMessageWithTheInput)
{
    const struct
    {
        CallKind kind;
        qint32 message;
        const char16_t* tag;
    } rows[] = {
        {CallKind::NetAdmin, MsgCallNetAdmin, u"[呼叫网管]"},
        {CallKind::Technician, MsgCallTechnician, u"[呼叫技术员]"},
        {CallKind::Waiter, MsgCallWaiter, u"[呼叫服务员]"},
    };
    // Link and log are cleared on each row so that sent[0] and the log prefix belong only to that
    // row's call.
    for (const auto& row : rows) {
        link.sent.clear();
        log.clear();
        QString input = QStringLiteral("没有声音");
        ASSERT_TRUE(page.Call(row.kind, input));
        // A call that was sent empties the caller's input string, which is passed by reference.
        EXPECT_TRUE(input.isEmpty());
        ASSERT_EQ(link.sent.size(), 1);
        EXPECT_EQ(link.sent[0].command, row.message);
        EXPECT_EQ(link.sent[0].body, Gbk::Encode(QStringLiteral("没有声音")));
        EXPECT_TRUE(log.startsWith(QStringLiteral("我:\t") + QString::fromUtf16(row.tag) + u'\t'));
    }
}

TEST_F(CallPageTest, EmptyInputOffersThePhrasesAndSendsTheChosenOne)
{
    // The phrase file is chosen by call kind. A blank middle line stays as an empty item, and the
    // trailing CRLF adds no item.
    WritePhrases(QStringLiteral("呼叫技术员.txt"), QStringLiteral("键盘坏了\r\n\r\n耳机没声音\r\n"));
    QStringList offered;
    int atButton = -1;
    QString answer = QStringLiteral("耳机没声音");
    page.SetPhraseChooser([&](const QStringList& phrases, int button) {
        offered = phrases;
        atButton = button;
        return answer;
    });
    QString input;
    ASSERT_TRUE(page.Call(CallKind::Technician, input));
    // An empty line in the middle is an empty item; the final line break adds none.
    EXPECT_EQ(offered, QStringList({QStringLiteral("键盘坏了"), QString(), QStringLiteral("耳机没声音")}));
    // The chooser gets the button index in the order net admin 0, technician 1, waiter 2.
    EXPECT_EQ(atButton, 1);
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent[0].body, Gbk::Encode(QStringLiteral("耳机没声音")));

    // A dismissed menu sends nothing and leaves the input empty.
    answer.clear();
    link.sent.clear();
    input.clear();
    EXPECT_FALSE(page.Call(CallKind::Technician, input));
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_TRUE(input.isEmpty());
}

// Two failures are covered, an unconnected link and a failed send. Each must leave the input, log,
// messages and button state exactly as before.
TEST_F(CallPageTest, NotConnectedOrNotSentChangesNothing)
{
    QString input = QStringLiteral("hi");
    link.connected = false;
    EXPECT_FALSE(page.Call(CallKind::Waiter, input));
    EXPECT_FALSE(page.SendTextMessage(input));
    link.connected = true;
    link.failSends = true;
    EXPECT_FALSE(page.Call(CallKind::Waiter, input));
    EXPECT_FALSE(page.SendTextMessage(input));
    EXPECT_EQ(input, QStringLiteral("hi"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(page.Buttons().enabled);
}

TEST_F(CallPageTest, TextMessagesAreLoggedAndAnEmptyOneIsRefused)
{
    QString input;
    // An empty text message is refused with a user message before anything reaches the link.
    EXPECT_FALSE(page.SendTextMessage(input));
    EXPECT_EQ(messages, QStringList({QStringLiteral("消息内容不能为空哦!")}));
    EXPECT_TRUE(link.sent.isEmpty());

    input = QStringLiteral("你好");
    ASSERT_TRUE(page.SendTextMessage(input));
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent[0].command, MsgText);
    EXPECT_EQ(log, QStringLiteral("我:\t09:05:07\r\n\r\n  你好\r\n\r\n"));
    EXPECT_TRUE(page.Buttons().enabled); // a message does not touch the call buttons

    log.clear();
    // The counter's text is stamped with the clock at the time it arrives, here 10:05:03.
    clock.Set(QDateTime(QDate(2026, 3, 1), QTime(10, 5, 3)));
    page.OnCounterText(QStringLiteral("马上到"));
    EXPECT_EQ(log, QStringLiteral("服务台:\t10:05:03\r\n\r\n  马上到\r\n\r\n"));
}

TEST_F(CallPageTest, OnlyCtrlEnterSends)
{
    // Only Return or Enter with Control, plus at most the keypad flag, counts as send. Adding
    // Shift or using another key does not.
    EXPECT_TRUE(CallPage::IsSendShortcut(Qt::Key_Return, Qt::ControlModifier));
    EXPECT_TRUE(CallPage::IsSendShortcut(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier));
    EXPECT_FALSE(CallPage::IsSendShortcut(Qt::Key_Return, Qt::NoModifier));
    EXPECT_FALSE(CallPage::IsSendShortcut(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(CallPage::IsSendShortcut(Qt::Key_A, Qt::ControlModifier));
}

// With a cooldown of 3, each tick shows the current count and then lowers it: 3, 2, 1. The fourth
// tick finds zero, so it restores the captions, enables the buttons and stops the countdown.
TEST_F(CallPageTest, TheCooldownCountsTheCaptionsDownAndGivesTheButtonsBack)
{
    QString input;
    page.Call(CallKind::Waiter, input);
    page.OnCallCooldown(3);
    EXPECT_TRUE(page.CooldownRunning());
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        page.CallCooldownTick();
        shown.append(page.Buttons().enabled ? QStringLiteral("on") : page.Buttons().captions[0]);
        if (!page.Buttons().enabled) {
            // While counting down, every button carries the same countdown caption.
            EXPECT_EQ(page.Buttons().captions[0], page.Buttons().captions[2]);
        }
    }
    EXPECT_EQ(shown,
              QStringList({QStringLiteral("倒计时:(3)s"),
                           QStringLiteral("倒计时:(2)s"),
                           QStringLiteral("倒计时:(1)s"),
                           QStringLiteral("on")}));
    EXPECT_EQ(page.Buttons().captions[0], QStringLiteral("呼叫网管(&G)"));
    EXPECT_EQ(page.Buttons().captions[1], QStringLiteral("呼叫技术员(&J)"));
    EXPECT_EQ(page.Buttons().captions[2], QStringLiteral("呼叫服务员(&F)"));
    EXPECT_FALSE(page.CooldownRunning());
}

TEST_F(CallPageTest, TheCooldownRunsOnItsTimer)
{
    // A short tick interval lets the real timer finish two ticks quickly inside WaitUntil.
    page.SetTickInterval(5);
    page.OnCallCooldown(2);
    EXPECT_TRUE(WaitUntil([&] { return !page.CooldownRunning(); }));
    EXPECT_TRUE(page.Buttons().enabled);
    EXPECT_EQ(page.CallCooldown(), 0);
}

// OnConnected re-enables the buttons only when no cooldown is running. Once a countdown has
// started, reconnecting leaves the buttons disabled.
TEST_F(CallPageTest, ReconnectingGivesTheButtonsBackOnlyWithoutACountdown)
{
    QString input;
    page.Call(CallKind::Waiter, input);
    page.OnConnected();
    EXPECT_TRUE(page.Buttons().enabled);

    page.OnCallCooldown(5);
    page.CallCooldownTick();
    page.OnConnected();
    EXPECT_FALSE(page.Buttons().enabled);
}

// The mask is read as a number whose bits 0, 1 and 2 show net admin, technician and waiter.
// Visible buttons are packed against the right at slots 4, 120 and 236, and hidden ones sit at
// 236. For example "5" (binary 101) shows net admin at 120 and waiter at 236, and "abc" shows
// none.
TEST_F(CallPageTest, TheMaskShowsAndPacksTheOfferedButtons)
{
    struct Case
    {
        QString mask;
        std::array<bool, 3> visible;
        std::array<int, 3> left; // net admin, technician, waiter
    };
    const Case cases[] = {
        {QStringLiteral("7"), {true, true, true}, {4, 120, 236}},
        {QStringLiteral("6"), {false, true, true}, {4, 120, 236}},
        {QStringLiteral("1"), {true, false, false}, {236, 236, 236}},
        {QStringLiteral("5"), {true, false, true}, {120, 120, 236}},
        {QStringLiteral("3"), {true, true, false}, {120, 236, 236}},
        {QStringLiteral("abc"), {false, false, false}, {236, 236, 236}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.toStdString());
        page.ApplyCallButtonMask(c.mask);
        EXPECT_EQ(page.Buttons().visible, c.visible);
        EXPECT_EQ(page.Buttons().left, c.left);
    }
}
