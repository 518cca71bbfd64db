#include "counter/CounterProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "platform/database/Database.h"
#include "tests/counter/program/ProgramTestSeams.h"
#include "tests/counter/support/LoopbackSeat.h"
#include "tests/counter/support/ProgramWatch.h"
#include "tests/support/FindChild.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSounds.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

constexpr int FirstSongMs = 8000;
constexpr int CallPromptMs = 12000;

// The visible message box that asks `question`, if one is up.
QMessageBox* BoxAsking(const QString& question)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible() && box->text() == question)
            return box;
    }
    return nullptr;
}

void Press(QMessageBox& box, const QString& button)
{
    for (QAbstractButton* candidate : box.buttons()) {
        if (candidate->text() == button) {
            candidate->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << button.toStdString();
}

// Runs `work` once inside the next step of the repeating `timer`, from the pending window events the step lets
// run. It is posted as the timer fires, before the timeout reaches the step, and with low priority: a step
// the timeout runs at once finds it pending, and a step the timeout posts is queued ahead of it. `fired`
// runs just before it is posted.
class InsideNextStep final : public QObject
{
public:
    InsideNextStep(QTimer& timer, std::function<void()> fired, std::function<void()> work)
        : m_timer(timer), m_fired(std::move(fired)), m_work(std::move(work))
    {
        m_timer.installEventFilter(this);
    }
    ~InsideNextStep() override { m_timer.removeEventFilter(this); }
    InsideNextStep(const InsideNextStep&) = delete;
    InsideNextStep& operator=(const InsideNextStep&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_timer && event->type() == QEvent::Timer && !std::exchange(m_posted, true)) {
            m_fired();
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_work();
        return true;
    }

private:
    QTimer& m_timer;
    std::function<void()> m_fired;
    std::function<void()> m_work;
    bool m_posted = false;
};

// The counter as main builds it, with its two timers running as the start-up wires them; a seat on loopback.
// The call prompt sound lasts 12 s, so that a call announcement waits long enough for the staff to act in it.
class CounterSchedulerProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteToneWav(folder.FilePath(QStringLiteral("prompt.wav")), CallPromptMs);
        WriteToneWav(folder.FilePath(QStringLiteral("first.wav")), FirstSongMs);
        WriteToneWav(folder.FilePath(QStringLiteral("second.wav")), 30000);
        {
            TestDatabase database;
            ASSERT_TRUE(database->Execute(
                QStringLiteral("INSERT INTO music (music,url,tim) VALUES ('甲',?,8),('乙',?,30)"),
                {folder.FilePath(QStringLiteral("first.wav")), folder.FilePath(QStringLiteral("second.wav"))}));
        }
        SettingsStore settings(SettingsStore::FilePathIn(folder.Path()));
        ASSERT_TRUE(settings.WriteSetting(Setting::Songyq, QStringLiteral("1")));
        ASSERT_TRUE(settings.WriteSetting(Setting::Songyqq, QStringLiteral("5")));
        // Requests taken at every hour: the test runs on the real clock, at any time of day.
        ASSERT_TRUE(settings.WriteSetting(Setting::Dsongt, QStringLiteral("16777215")));

        StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-scheduler-test-"));
        seams.showMessage = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        };
        seams.runLogin = [this](Database&) { program.State().currentUserId = 1; };
        seams.endProcess = [this](int) { ended = true; };
        program.SetSeams(std::move(seams));
        ASSERT_EQ(program.Run(), std::nullopt);
        // The test starts them again once the seat's requests are in.
        window.SchedulerTimer().stop();
        window.TrayTimer().stop();

        Find<QCheckBox>("选择框1")->setChecked(true);
        Find<QLineEdit>("设置呼叫提示音")->setText(folder.FilePath(QStringLiteral("prompt.wav")));
        Find<QComboBox>("设置呼叫播报次数")->setEditText(QStringLiteral("1"));
        Find<QSlider>("设置语速")->setValue(20);
        Find<QLineEdit>("设置缓存路径")->setText(folder.FilePath(QStringLiteral("cache")));

        seat = std::make_unique<LoopbackSeat>(program.Startup().Seats().Port());
        ASSERT_TRUE(seat->IsValid());
        ASSERT_TRUE(seat->Next()); // the call buttons
        ASSERT_TRUE(seat->Send(MsgSeatHello, Gbk::Encode(QStringLiteral("PC-07"))));
        for (int frame = 0; frame < 3; ++frame)
            ASSERT_TRUE(seat->Next()) << "welcome frame " << frame;
    }

    template <typename T> T* Find(const char* name) { return FindChild<T>(window, name); }

    int Integer(const QString& sql)
    {
        const std::optional<RecordSet> rows = program.Startup().OpenedDatabase()->Query(sql);
        return rows && !rows->IsEmpty() ? static_cast<int>(rows->Integer(0)) : -1;
    }

    // Presses `button` on the box asking `question` as soon as it is up.
    void AnswerWhenAsked(const QString& question, const QString& button)
    {
        auto* poll = new QTimer(&window);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, question, button] {
            if (QMessageBox* box = BoxAsking(question)) {
                poll->stop();
                poll->deleteLater();
                Press(*box, button);
            }
        });
        poll->start(20);
    }

    TempProgramFolder folder;
    CounterProgram program{folder.Path()};
    CounterMainWindow& window = program.Window();
    std::unique_ptr<LoopbackSeat> seat;
    bool ended = false;
};

// A song request approved and paid while a library song plays; its call is announced. During the announcement
// the staff press 拒绝通过 and leave the refund question open past the library song's end: the approved
// request follows the song at once, with the question still open, and the call is marked announced once the
// staff answer.
TEST_F(CounterSchedulerProgramTest, ASongEndingWhileABoxIsOpenInACallAnnouncementIsFollowed)
{
    ASSERT_TRUE(seat->Send(MsgSongRequest, Int32Body(2) + Gbk::Encode(QStringLiteral("生日快乐"))));
    auto* requests = Find<QTreeWidget>("点歌列表");
    ASSERT_TRUE(WaitUntil([&] { return requests->topLevelItemCount() == 1; }, 60s));

    auto* library = Find<QTreeWidget>("歌曲列表");
    auto* title = Find<QLabel>("歌曲计时1");
    library->setCurrentItem(library->topLevelItem(0));
    Find<QToolButton>("歌曲控制2")->click();
    QElapsedTimer firstSong;
    firstSong.start();
    ASSERT_EQ(title->text(), QStringLiteral("甲"));

    AnswerWhenAsked(QStringLiteral("本次点歌通过审核需要收取:￥5元!"), QStringLiteral("收钱了"));
    requests->setCurrentItem(requests->topLevelItem(0));
    Find<QPushButton>("点歌通过")->click();
    ASSERT_EQ(Integer(QStringLiteral("SELECT sty FROM ordertmp")), 1) << "approved and waiting for its turn";

    const QString refund = QStringLiteral("本次拒绝审核将会退款:￥5元!是否继续?");
    qint64 boxOpened = -1;
    qint64 followed = -1;
    bool answered = false;
    bool rejectPressed = false;
    const ProgramWatch watch([&](qint64) {
        const qint64 now = firstSong.elapsed();
        // The call's announcement has begun: the staff reject the request from the list.
        if (program.State().announcementBusy && !std::exchange(rejectPressed, true)) {
            QTimer::singleShot(0, &window, [&] {
                requests->setCurrentItem(requests->topLevelItem(0));
                Find<QPushButton>("点歌拒绝")->click();
            });
        }
        QMessageBox* box = BoxAsking(refund);
        if (box != nullptr && boxOpened < 0)
            boxOpened = now;
        if (followed < 0 && box != nullptr && title->text().startsWith(QStringLiteral("PC-07号机点播的歌曲")))
            followed = now;
        // Once the request plays (or long after it should have), the staff keep the money.
        const bool playing = Integer(QStringLiteral("SELECT sty FROM ordertmp")) == 3;
        if (box != nullptr && !answered && (playing || now > FirstSongMs + 15000)) {
            answered = true;
            Press(*box, QStringLiteral("不退了"));
        }
    });
    window.TrayTimer().start(500);
    window.SchedulerTimer().start(1000);
    ASSERT_TRUE(WaitUntil([&] { return answered && Integer(QStringLiteral("SELECT sond FROM call")) == 1; }, 60s));

    ASSERT_GE(boxOpened, 0) << "the refund question was asked";
    EXPECT_LT(boxOpened, FirstSongMs) << "before the library song ended";
    ASSERT_GE(followed, 0) << "the approved request did not start while the question was open";
    EXPECT_LT(followed - FirstSongMs, 5000) << "long after the library song ended";
    EXPECT_EQ(title->text(), QStringLiteral("PC-07号机点播的歌曲: 乙"));
    EXPECT_EQ(Integer(QStringLiteral("SELECT sty FROM ordertmp")), 3) << "kept the money: it plays on";
}

// The staff open the call settings just as the tray's step lets the pending window events run, and leave
// the window open for 10 s: the tray icon keeps blinking for the waiting text message all the while.
TEST_F(CounterSchedulerProgramTest, TheTrayBlinksThroughAWindowOpenedInsideItsStep)
{
    constexpr qint64 WindowOpenMs = 10000;
    ASSERT_TRUE(seat->Send(MsgText, Gbk::Encode(QStringLiteral("网速好慢"))));
    ASSERT_TRUE(WaitUntil([&] { return Find<QTreeWidget>("呼叫列表")->topLevelItemCount() == 1; }, 60s));

    QSystemTrayIcon& tray = window.TrayIcon();
    auto* callSettings = Find<QAction>("呼叫设置");
    qint64 iconAsTheTimerFired = 0;
    bool openedAfterTheStepsIcon = false;
    const InsideNextStep open(
        window.TrayTimer(),
        [&] { iconAsTheTimerFired = tray.icon().cacheKey(); },
        [&] {
            openedAfterTheStepsIcon = tray.icon().cacheKey() != iconAsTheTimerFired;
            callSettings->trigger();
        });
    qint64 openedAt = -1;
    qint64 closedAt = -1;
    int blinksWhileOpen = 0;
    qint64 lastIcon = tray.icon().cacheKey();
    const ProgramWatch watch([&](qint64 now) {
        auto* settingsWindow = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (settingsWindow != nullptr && openedAt < 0)
            openedAt = now;
        const qint64 icon = tray.icon().cacheKey();
        if (icon != lastIcon && openedAt >= 0 && closedAt < 0)
            ++blinksWhileOpen;
        lastIcon = icon;
        if (settingsWindow != nullptr && now - openedAt >= WindowOpenMs) {
            closedAt = now;
            settingsWindow->reject();
        }
    });
    window.TrayTimer().start(500);
    window.SchedulerTimer().start(1000);
    ASSERT_TRUE(WaitUntil([&] { return closedAt >= 0; }, 60s));

    EXPECT_TRUE(openedAfterTheStepsIcon) << "the window opened before the tray's step began";
    // A step run at once by the timeout holds every later tick back while the window is open.
    EXPECT_GE(blinksWhileOpen, WindowOpenMs / 1000) << "over " << closedAt - openedAt << " ms";
}

// SIGTERM while a window is open inside a call announcement, with both timers running: the window closes, the
// announcement gives way and the program's exit runs at once.
TEST_F(CounterSchedulerProgramTest, SigtermInAWindowInsideAnAnnouncementEndsAtOnce)
{
    ASSERT_TRUE(seat->Send(MsgCallWaiter, QByteArray()));
    ASSERT_TRUE(WaitUntil([&] { return Find<QTreeWidget>("呼叫列表")->topLevelItemCount() == 1; }, 60s));

    bool opened = false;
    QElapsedTimer sinceSignal;
    const ProgramWatch watch([&](qint64) {
        if (program.State().announcementBusy && !std::exchange(opened, true))
            QTimer::singleShot(0, &window, [&] { emit window.CallAnnounceSettingsRequested(); });
        if (opened && !sinceSignal.isValid() && QApplication::activeModalWidget() != nullptr) {
            sinceSignal.start();
            ::kill(::getpid(), SIGTERM);
        }
    });
    window.TrayTimer().start(500);
    window.SchedulerTimer().start(1000);
    ASSERT_TRUE(WaitUntil([&] { return ended; }, 30s));
    ASSERT_TRUE(sinceSignal.isValid());
    EXPECT_LT(sinceSignal.elapsed(), 2000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
