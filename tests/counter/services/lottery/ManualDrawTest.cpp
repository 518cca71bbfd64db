/*
 * Runs manual prize draws end to end on LotteryFixture. The start button triggers the input
 * checks, then a roll in which every step is a recorded wait on the window events, then the win. A
 * win writes a gift row, sends a notice frame to the winning seat's socket, speaks the filled
 * template and moves the name from the participants to the winners. Tests hook events.onWait to
 * act between roll steps and read events.waits for the step durations.
 */
#include "counter/services/lottery/ManualDraw.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "counter/services/lottery/ParticipantList.h"
#include "tests/counter/services/lottery/LotteryFixture.h"

namespace {

// Sends the press synchronously, so the draw's key handling runs before the wait callback returns.
void PressKey(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

using ManualDrawTest = LotteryFixture;

TEST_F(ManualDrawTest, TheWinIsRecordedNotifiedSpokenAndListed)
{
    // A socket connected to the seat server, so the notice frame can be read back from the seat's
    // side.
    std::optional<LoopbackSeats::Seat> seat = loopback.Connect();
    ASSERT_TRUE(seat);
    AddOnlineSeat(QStringLiteral("127.0.0.1"),
                  QStringLiteral("A12"),
                  QStringLiteral("PC-12"),
                  clock.Now().addSecs(-3600),
                  seat->connectionId);
    // Loads the seat into the participant list; AddOnlineSeat only writes the table.
    draws.RefreshParticipants();
    const int cola = AddPrize(QStringLiteral("可乐"), 3, 10);
    SetUpDraw(QStringLiteral("一等奖"), cola, QStringLiteral("可乐"), QStringLiteral("2"), QStringLiteral("瓶"));

    // The stored sound paths are gone: the default files play.
    SetSetting(Setting::Giftbg, folder.FilePath(QStringLiteral("gone.mp3")));
    // The default sound files must exist in data/ for the fallback to play them.
    folder.WriteFile(QStringLiteral("data/抽奖背景音乐.wav"), "RIFF");
    folder.WriteFile(QStringLiteral("data/中奖音乐.wav"), "RIFF");
    QStringList hints;
    // Records the hint text at every roll step and at the win pause.
    events.onWait = [&] { hints << page.Hint().text(); };
    page.StartButton().click();

    // The frame header is eight bytes: a little-endian message number, then the body length, which
    // sizes the next read.
    const QByteArray frame = LoopbackSeats::Read(*seat->socket, 8);
    ASSERT_EQ(frame.size(), 8);
    EXPECT_EQ(qFromLittleEndian<qint32>(frame.constData()), MsgNoticePopup);
    const QByteArray body = LoopbackSeats::Read(*seat->socket, qFromLittleEndian<qint32>(frame.constData() + 4));
    // The body is GBK, and the time in the notice comes from the fixture clock.
    EXPECT_EQ(
        Gbk::Decode(body),
        QStringLiteral("恭喜您获得:一等奖 奖品为:可乐 请在30分钟内到服务台领取奖品!过时将为弃奖处理哦!<p>测试网吧<p>"
                       "14:00 2026-12-12"));
    // The goods price 3 lands in both bc and jg, and the quantity 2 in sl, with yl 0 and the
    // clock's time.
    EXPECT_EQ(Rows(QStringLiteral("select hjz,ip,jx,jp,bc,jg,sl,dw,yl,tim from gift")),
              QStringList{"A12|127.0.0.1|一等奖|可乐|3|3|2|瓶|0|2026-12-12 14:00:00"});
    EXPECT_EQ(spoken, QStringList{"恭喜A12号机获得一等奖,奖品为:可乐2瓶"});
    // The winner leaves the participants and appears once among the winners, marked 未领 in column
    // 5.
    EXPECT_EQ(page.Participants().topLevelItemCount(), 0);
    ASSERT_EQ(page.Winners().topLevelItemCount(), 1);
    EXPECT_EQ(page.Winners().topLevelItem(0)->text(5), QStringLiteral("未领"));
    // Level and prize cleared; quantity and unit kept.
    EXPECT_EQ(page.Level().currentIndex(), -1);
    EXPECT_EQ(page.PrizeName().text(), QString());
    EXPECT_EQ(page.Quantity().text(), QStringLiteral("2"));
    EXPECT_EQ(page.Unit().text(), QStringLiteral("瓶"));
    // Fifty steps of 100 ms, a countdown once a second, then the win sound and a one-second pause.
    EXPECT_EQ(events.waits.count(100), 50);
    EXPECT_EQ(events.waits.last(), 1000);
    QStringList countdown;
    // Waits 10, 20, 30, 40 and 50, at indexes 9 to 49, are where the countdown changes: one text
    // per second of 100 ms steps.
    for (int i = 9; i < 50; i += 10)
        countdown << hints[i];
    EXPECT_EQ(countdown,
              (QStringList{"开奖倒计时:4s", "开奖倒计时:3s", "开奖倒计时:2s", "开奖倒计时:1s", "开奖倒计时:0s"}));
    // Songs are ducked before the roll music starts and restored only after the win sound, with
    // the roll music stopped in between.
    EXPECT_EQ(log,
              (QStringList{"duck",
                           "sound open 抽奖背景音乐.wav",
                           "sound play 抽奖背景音乐.wav",
                           "sound stop",
                           "sound open 中奖音乐.wav",
                           "sound play 中奖音乐.wav",
                           "restore"}));
    EXPECT_TRUE(page.StartButton().isVisibleTo(&page));
    EXPECT_FALSE(page.Hint().isVisibleTo(&page));
    // Afterwards drawRunning is cleared, the start button is shown again and the hint is hidden.
    EXPECT_FALSE(state.drawRunning);
}

TEST_F(ManualDrawTest, HandAddedWinnerGetsNoNoticeAndDeletedGoodsCostNothing)
{
    // A hand-added name has no address, so no notice frame can go out.
    AddHandParticipant(QStringLiteral("散客"));
    const int cola = AddPrize(QStringLiteral("可乐"), 3, 10);
    SetUpDraw(QStringLiteral("二等奖"), cola, QStringLiteral("可乐"), QStringLiteral("1"), QStringLiteral("瓶"));
    // With the goods row deleted, the win costs 0 yet is still recorded and spoken once.
    ASSERT_TRUE(database->Execute(QStringLiteral("delete from goods")));
    page.StartButton().click();
    EXPECT_EQ(Rows(QStringLiteral("select hjz,ip,jg from gift")), QStringList{"散客||0"});
    EXPECT_EQ(spoken.size(), 1);
}

TEST_F(ManualDrawTest, TheListIsLockedDuringTheRollAndTheLastNameShownWins)
{
    // This seat is only in the table: RefreshParticipants is never called here, so the roll runs
    // over the two hand-added names.
    AddOnlineSeat(QStringLiteral("10.0.0.5"), QStringLiteral("A05"), {}, clock.Now().addSecs(-600), 0);
    AddHandParticipant(QStringLiteral("贵宾1"));
    AddHandParticipant(QStringLiteral("贵宾2"));
    SetUpDraw(QStringLiteral("一等奖"), 0, QStringLiteral("奖杯"), QStringLiteral("1"), QStringLiteral("个"));
    QStringList shown;
    bool refillRefused = true;
    // At every wait it tries both to refill and to clear the list, and a locked list must refuse
    // both without asking anything.
    events.onWait = [&] {
        shown << page.RollingName().text();
        refillRefused = refillRefused && !draws.Participants().RefreshParticipants();
        draws.Participants().ClearParticipants();
    };
    page.StartButton().click();
    EXPECT_TRUE(refillRefused);
    EXPECT_TRUE(messages.isEmpty()) << "no question while locked";
    const QStringList winner = Rows(QStringLiteral("select hjz from gift"));
    ASSERT_EQ(winner.size(), 1);
    // The last wait is the win pause after the roll: the name shown then is the winner.
    EXPECT_EQ(winner.first(), shown.last());
    // Of the two names, the winner left and the clear attempts removed nothing, so one remains.
    EXPECT_EQ(page.Participants().topLevelItemCount(), 1);
    EXPECT_TRUE(draws.Participants().RefreshParticipants()) << "unlocked after the draw";
}

TEST_F(ManualDrawTest, EnterStopsAManualRoll)
{
    AddHandParticipant(QStringLiteral("贵宾1"));
    SetUpDraw(QStringLiteral("一等奖"), 0, QStringLiteral("奖杯"), QStringLiteral("1"), QStringLiteral("个"));
    // Without an automatic stop, the roll runs until Return is pressed.
    page.AutoStop().setChecked(false);
    int steps = 0;
    // Counts the roll steps: a letter key at step 3 must not stop the roll, while Return at step 7
    // must.
    events.onWait = [&] {
        if (++steps == 3)
            PressKey(page.PrizeName(), Qt::Key_A); // no other key stops it
        if (steps == 7) {
            EXPECT_EQ(page.Hint().text(), QStringLiteral("按回车键停止"));
            PressKey(page.PrizeName(), Qt::Key_Return);
        }
    };
    page.StartButton().click();
    EXPECT_EQ(steps, 8); // seven roll steps, then the win pause
    EXPECT_EQ(Count(QStringLiteral("gift")), 1);
}

TEST_F(ManualDrawTest, AFailedInsertKeepsTheParticipantAndSaysNothing)
{
    std::optional<LoopbackSeats::Seat> seat = loopback.Connect();
    ASSERT_TRUE(seat);
    AddOnlineSeat(
        QStringLiteral("127.0.0.1"), QStringLiteral("A12"), {}, clock.Now().addSecs(-3600), seat->connectionId);
    draws.RefreshParticipants();
    SetUpDraw(QStringLiteral("一等奖"), 0, QStringLiteral("奖杯"), QStringLiteral("1"), QStringLiteral("个"));
    // The trigger refuses every gift insert, so the win cannot be recorded.
    ASSERT_TRUE(database->Execute(QStringLiteral("CREATE TRIGGER no_wins BEFORE INSERT ON gift BEGIN "
                                                 "SELECT RAISE(ABORT, 'refused'); END")));
    page.StartButton().click();
    // One database error is reported, and nothing that follows a recorded win happens: nothing is
    // spoken, the participant stays and the seat's socket stays quiet.
    EXPECT_EQ(dbErrors, 1);
    EXPECT_TRUE(spoken.isEmpty());
    EXPECT_EQ(page.Participants().topLevelItemCount(), 1);
    EXPECT_TRUE(LoopbackSeats::Quiet(*seat->socket));
}

TEST_F(ManualDrawTest, ChecksBeforeTheDrawAndOneDrawAtATime)
{
    // With no participants the first check fails, and one hand-added name passes it. After that, a
    // missing level and then a missing prize each stop the draw with their message, in that order.
    page.StartButton().click();
    AddHandParticipant(QStringLiteral("贵宾1"));
    page.StartButton().click();
    page.Level().addItem(QStringLiteral("一等奖"));
    page.Level().setCurrentIndex(0);
    page.StartButton().click();
    EXPECT_EQ(messages,
              (QStringList{"参与抽奖的人数至少要大于1吧?", "什么奖项?几等奖要设置呀?", "什么奖品应该选择一个吧?"}));

    page.PrizeName().setText(QStringLiteral("奖杯"));
    state.drawRunning = true; // a timed draw rolls
    // RunDraw refuses to start while drawRunning is set, so no win is recorded and nothing is
    // waited on.
    EXPECT_FALSE(draws.Draw().RunDraw());
    EXPECT_EQ(Count(QStringLiteral("gift")), 0);
    EXPECT_TRUE(events.waits.isEmpty());
}

} // namespace

namespace {

// The program is asked to end during a roll: the roll ends at its next step, and no win is recorded,
// notified or spoken, whether it stops by itself or waits for Enter.
TEST_F(ManualDrawTest, AnEndingProgramEndsTheRollWithNoWin)
{
    AddHandParticipant(QStringLiteral("贵宾1"));
    // The same run is made with automatic stop and with Return, and each pass sets the page up
    // again.
    for (const bool autoStop : {true, false}) {
        SetUpDraw(QStringLiteral("一等奖"), 0, QStringLiteral("奖杯"), QStringLiteral("1"), QStringLiteral("个"));
        page.AutoStop().setChecked(autoStop);
        // Clears the ending request and the recorded waits left from the previous pass.
        events.ending = false;
        events.waits.clear();
        // Ending is requested during the third wait, so any later step or win pause would show up
        // as a fourth wait.
        events.onWait = [&] {
            if (events.waits.size() == 3)
                events.ending = true;
        };
        page.StartButton().click();
        EXPECT_EQ(events.waits.size(), 3) << "no step and no win pause after the request, autoStop " << autoStop;
        EXPECT_EQ(Count(QStringLiteral("gift")), 0);
        EXPECT_TRUE(spoken.isEmpty());
        // Even when ended early, the draw clears its running flag, unlocks the list, shows the
        // start button again and ends with the songs restored, without the win sound.
        EXPECT_FALSE(state.drawRunning);
        EXPECT_FALSE(draws.Participants().IsLocked());
        EXPECT_TRUE(page.StartButton().isVisibleTo(&page));
        EXPECT_FALSE(log.contains(QStringLiteral("sound play 中奖音乐.wav")));
        EXPECT_EQ(log.last(), QStringLiteral("restore"));
    }
    // events.ending is still true from the last pass, so a new draw refuses to start.
    EXPECT_FALSE(draws.Draw().RunDraw()) << "no draw starts while the program ends";
}

// While a roll runs the level and prize stay as they were at its start: the links open nothing, the level
// and the quantity cannot be changed, and what changes them anyway does not reach the win.
TEST_F(ManualDrawTest, TheLevelAndPrizeAreLockedDuringTheRoll)
{
    AddHandParticipant(QStringLiteral("贵宾1"));
    const int cola = AddPrize(QStringLiteral("可乐"), 3, 10);
    SetUpDraw(QStringLiteral("一等奖"), cola, QStringLiteral("可乐"), QStringLiteral("2"), QStringLiteral("瓶"));
    page.show();
    // The level-management link and the prize-choice link are found by object name.
    auto* levelsLink = page.findChild<QLabel*>(QStringLiteral("标签51"));
    auto* choiceLink = page.findChild<QLabel*>(QStringLiteral("标签23"));
    ASSERT_NE(levelsLink, nullptr);
    ASSERT_NE(choiceLink, nullptr);
    int opened = 0;
    // Counting both request signals shows whether a click on either link got through.
    QObject::connect(&page, &LotteryPage::PrizeLevelsRequested, &page, [&] { ++opened; });
    QObject::connect(&page, &LotteryPage::PrizeChoiceRequested, &page, [&] { ++opened; });
    bool locked = true;
    // Acts only at the second wait, in the middle of the roll.
    events.onWait = [&] {
        if (events.waits.size() != 2)
            return;
        // At that point the level combo must be disabled and the quantity read-only.
        locked = !page.Level().isEnabled() && page.Quantity().isReadOnly();
        if (!locked)
            return; // an open link would wait for its window here
        QTest::mouseClick(levelsLink, Qt::LeftButton);
        QTest::mouseClick(choiceLink, Qt::LeftButton);
        // As closing 奖项管理 of a draw opened before a timed roll began: the level list is refilled.
        draws.FillPrizeNameCombo();
        // A quantity typed during the roll must not reach the win, which keeps 2.
        page.Quantity().setText(QStringLiteral("9"));
    };
    page.StartButton().click();
    EXPECT_TRUE(locked);
    EXPECT_EQ(opened, 0) << "no window opens during the roll";
    // The recorded win uses the level, prize, quantity, unit and price the roll started with.
    EXPECT_EQ(Rows(QStringLiteral("select jx,jp,sl,dw,jg from gift")), QStringList{"一等奖|可乐|2|瓶|3"});
    EXPECT_EQ(spoken, QStringList{"恭喜贵宾1号机获得一等奖,奖品为:可乐2瓶"});
    // After the draw, the level and quantity are editable again.
    EXPECT_TRUE(page.Level().isEnabled());
    EXPECT_FALSE(page.Quantity().isReadOnly());
    EXPECT_TRUE(levelsLink->isEnabled() && choiceLink->isEnabled()) << "the links open their windows again";
}

} // namespace
