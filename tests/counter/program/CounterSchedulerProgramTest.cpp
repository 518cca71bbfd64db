#include "counter/CounterProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QThread>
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

// Watches the running program from a timer of its own whose step never waits, so that it keeps running
// inside every wait of the program's own steps.
class Watch final
{
public:
    explicit Watch(std::function<void(qint64 ms)> look)
    {
        QObject::connect(
            &m_timer, &QTimer::timeout, &m_timer, [this, look = std::move(look)] { look(m_clock.elapsed()); });
        m_clock.start();
        m_timer.start(10);
    }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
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
    ASSERT_TRUE(WaitUntil([&] { return requests->topLevelItemCount() == 1; }));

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
    const Watch watch([&](qint64) {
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

// The window thread is held for 1.2 s just before a tray tick, so that both timers are due at once and the
// scheduler's tick, with the call's announcement, runs inside the tray step's pending events. The tray icon
// keeps blinking for the waiting text message through the whole announcement.
TEST_F(CounterSchedulerProgramTest, TheTrayBlinksThroughACallAnnouncedInsideItsStep)
{
    ASSERT_TRUE(seat->Send(MsgText, Gbk::Encode(QStringLiteral("网速好慢"))));
    ASSERT_TRUE(seat->Send(MsgCallWaiter, QByteArray()));
    ASSERT_TRUE(WaitUntil([&] { return Find<QTreeWidget>("呼叫列表")->topLevelItemCount() == 2; }));

    QSystemTrayIcon& tray = window.TrayIcon();
    qint64 busySince = -1;
    qint64 busyUntil = -1;
    int blinksWhileBusy = 0;
    qint64 lastIcon = tray.icon().cacheKey();
    const Watch watch([&](qint64 now) {
        const bool busy = program.State().announcementBusy;
        if (busy && busySince < 0)
            busySince = now;
        if (!busy && busySince >= 0 && busyUntil < 0)
            busyUntil = now;
        const qint64 icon = tray.icon().cacheKey();
        if (icon != lastIcon && busy)
            ++blinksWhileBusy;
        lastIcon = icon;
    });
    window.TrayTimer().start(500);
    window.SchedulerTimer().start(1000);
    QThread::msleep(1200);
    ASSERT_TRUE(WaitUntil([&] { return busyUntil >= 0; }, 60s));

    const qint64 announced = busyUntil - busySince;
    EXPECT_GE(announced, CallPromptMs);
    EXPECT_GE(blinksWhileBusy, announced / 500 - 4) << "over " << announced << " ms of the announcement";
    EXPECT_EQ(Integer(QStringLiteral("SELECT sond FROM call WHERE class=2")), 1);
}

// SIGTERM while a window is open inside a call announcement, with both timers running: the window closes, the
// announcement gives way and the program's exit runs at once.
TEST_F(CounterSchedulerProgramTest, SigtermInAWindowInsideAnAnnouncementEndsAtOnce)
{
    ASSERT_TRUE(seat->Send(MsgCallWaiter, QByteArray()));
    ASSERT_TRUE(WaitUntil([&] { return Find<QTreeWidget>("呼叫列表")->topLevelItemCount() == 1; }));

    bool opened = false;
    QElapsedTimer sinceSignal;
    const Watch watch([&](qint64) {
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
