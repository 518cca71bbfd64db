/*
 * Runs CounterServicesImpl against fakes: a speech library, sound and song players, tray, window
 * events and clock, with a test database and a temporary program folder. The fixture stores the
 * library path and app id, a call prompt sound and one seat. MakeServices joins these into the
 * services and hands over the database. The tests cover logging in to speech, a missing library,
 * scheduler ticks that announce calls, clearing the cache, and printed latency figures.
 */
#include "counter/services/CounterServicesImpl.h"

#include <iostream>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "common/GbkCodec.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/calls/CallsPage.h"
#include "counter/services/speech/SpeechOutput.h"
#include "tests/counter/services/CallRows.h"
#include "tests/counter/services/ServiceFakes.h"
#include "tests/platform/speech/fake_msc/FakeMscControl.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

// Written to the settings, expected in the login parameters, and checked to be absent from every
// captured log.
const QString kAppId = QStringLiteral("5ec7e7ab");

class CounterServicesTest : public ::testing::Test
{
protected:
    CounterServicesTest()
    {
        SettingsStore file(SettingsStore::FilePathIn(m_folder.Path()));
        file.WriteSetting(Setting::Msclib, FakeMscControl::LibraryPath());
        file.WriteSetting(Setting::Mscappid, kAppId);
        // The cache folder is msc in the program folder, where the cache test writes its files.
        m_controls.networkEngine = true;
        m_controls.cacheFolder = m_folder.FilePath(QStringLiteral("msc"));
        m_folder.WriteFile(QStringLiteral("data/呼叫提示音.mp3"), "ID3");
        m_controls.RowOf(PromptRow::Call).sound = m_folder.FilePath(QStringLiteral("data/呼叫提示音.mp3"));
        // The seat's IP matches Call's default IP, so an announced call names its remark A12.
        CallRows::InsertSeat(*m_db, QStringLiteral("PC-12"), QStringLiteral("A12"), QStringLiteral("10.0.0.12"));
    }

    std::unique_ptr<CounterServicesImpl> MakeServices(SettingsStore& settings)
    {
        // No local engine is given, so speech goes through the fake network library only.
        auto services = std::make_unique<CounterServicesImpl>(CounterServicesParts{
            .state = m_state,
            .settings = settings,
            .clock = m_clock,
            .localEngine = nullptr,
            .songs = m_songs,
            .announcements = m_player,
            .controls = m_controls,
            .tray = m_tray,
            .callsPage = m_page,
            .events = m_events,
        });
        services->SetDatabase(&*m_db);
        return services;
    }

    // Member order matters: m_settings uses m_folder's path, and the players take m_log, so each
    // is built after what it uses.
    TempProgramFolder m_folder;
    TestDatabase m_db;
    FakeMscControl m_fake;
    SettingsStore m_settings{SettingsStore::FilePathIn(m_folder.Path())};
    QStringList m_log;
    FakeControls m_controls;
    FakeSoundPlayer m_player{m_log};
    FakeSongPlayer m_songs{m_log};
    FakeWindowEvents m_events;
    FakeTrayIcon m_tray;
    // Starts at 09:05:30, so the first tick is partway through a minute and runs no minute step.
    FakeClock m_clock{QDateTime(QDate(2026, 12, 12), QTime(9, 5, 30))};
    CounterState m_state;
    CallsPage m_page;
};

TEST_F(CounterServicesTest, LogsInWithTheStoredAppIdAndNeverLogsIt)
{
    LogCapture log;
    // At start the store has no path yet: the keys come from the program folder's server.ini.
    SettingsStore notLoadedYet;
    const auto services = MakeServices(notLoadedYet);
    services->InitSpeechEngines();
    // The app id reaches the library only inside these login parameters.
    EXPECT_EQ(m_fake.LoginParams(), "appid=" + kAppId.toLatin1() + ",work_dir=.");
    EXPECT_TRUE(m_fake.LoggedIn());
    EXPECT_TRUE(services->Speech().Speak(QStringLiteral("请注意"), 1));
    services->LogoutSpeechService();
    EXPECT_FALSE(m_fake.LoggedIn());
    EXPECT_FALSE(log.All().contains(kAppId));
}

TEST_F(CounterServicesTest, WithoutTheLibraryTheNetworkEngineIsQuietlySilent)
{
    // Points at a file that does not exist, so the library cannot load and Speak returns false
    // instead of failing loudly.
    m_settings.WriteSetting(Setting::Msclib, m_folder.FilePath(QStringLiteral("libmissing.so")));
    LogCapture log;
    const auto services = MakeServices(m_settings);
    services->InitSpeechEngines();
    EXPECT_FALSE(services->Speech().Speak(QStringLiteral("请注意"), 1));
    EXPECT_FALSE(log.All().contains(kAppId));
}

TEST_F(CounterServicesTest, TheSchedulerAnnouncesCallsAndTheTrayBlinksForTextMessages)
{
    const auto services = MakeServices(m_settings);
    services->InitSpeechEngines();
    QStringList work;
    services->SetSongStep([&] { work.append(QStringLiteral("song")); });
    services->SetMinuteStep([&](const QDateTime& minute) { work.append(minute.toString(QStringLiteral("HH:mm"))); });

    // Class 0 is announced; the class 5 row with a note stands for a text message for the tray.
    const qint64 call = CallRows::InsertCall(*m_db, {.callClass = 0});
    CallRows::InsertCall(*m_db, {.callClass = 5, .note = QStringLiteral("在吗")});
    services->RefreshCallList();
    EXPECT_EQ(m_page.CallList().topLevelItemCount(), 2);

    services->SchedulerTick();
    // The tick marks the call as announced by setting sond to 1, and the fake receives the
    // GBK-encoded text.
    EXPECT_EQ(CallRows::CallFlag(*m_db, call, "sond"), 1);
    EXPECT_EQ(m_fake.Text(), Gbk::Encode(QStringLiteral("请注意,A12号机呼叫网管")));
    m_clock.Set(QDateTime(QDate(2026, 12, 12), QTime(9, 6, 0)));
    services->SchedulerTick();
    // The 09:05:30 tick adds only song. The 09:06:00 tick adds song and then its minute.
    EXPECT_EQ(work, (QStringList{"song", "song", "09:06"}));

    services->TrayIconTick();
    services->TrayIconTick();
    // Two ticks alternate the message icon and the normal icon.
    EXPECT_EQ(m_tray.icons, (QList<TrayIconKind>{TrayIconKind::Message, TrayIconKind::Normal}));
    EXPECT_EQ(m_tray.tip.toStdString(), "有新的消息!");
}

TEST_F(CounterServicesTest, ClearingTheCacheReportsTheCount)
{
    const auto services = MakeServices(m_settings);
    QString shown;
    services->SetShowMessage([&](QMessageBox::Icon icon, const QString& text) {
        EXPECT_EQ(icon, QMessageBox::Information);
        shown = text;
    });
    m_folder.WriteFile(QStringLiteral("msc/ABC.WAV"), "RIFF");
    m_folder.WriteFile(QStringLiteral("msc/1F.wav"), "RIFF");
    m_folder.WriteFile(QStringLiteral("msc/背景.wav"), "RIFF");
    QPushButton button;
    bool enabledMeanwhile = false;
    m_events.onProcess = [&] { enabledMeanwhile = enabledMeanwhile || button.isEnabled(); };
    services->ClearSpeechCache(&button);
    // One processing of window events after each of the three files. The button stays disabled
    // throughout and is enabled again at the end, yet only two of the three files are counted in
    // the message.
    EXPECT_EQ(m_events.processed, 3); // after each file
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(shown.toStdString(), "成功清理了2个缓存文件!");
}

// The time from a seat's call to its announcement with the text in the cache, on the real one-second
// timer; the players are fakes that return at once. Prints the figures; speed goals are not asserted here.
TEST_F(CounterServicesTest, AnnouncementLatencyFigures)
{
    const auto services = MakeServices(m_settings);
    services->InitSpeechEngines();
    // The first announcement of the text fills the cache.
    CallRows::InsertCall(*m_db, {.callClass = 0});
    // Announcing once stores the text in the cache, so the timed ticks below measure the cached
    // path.
    ASSERT_TRUE(services->AnnounceNextCall());

    // Work per tick on the window thread.
    QElapsedTimer clock;
    constexpr int idleTicks = 200;
    clock.start();
    for (int tick = 0; tick < idleTicks; ++tick)
        services->SchedulerTick();
    // The mean time of one tick with nothing to announce, in ms.
    const double idleMs = clock.nsecsElapsed() / 1e6 / idleTicks;
    double announceMaxMs = 0;
    // Each of the 20 calls is announced by the tick right after its insert; the slowest such tick
    // is kept.
    for (int call = 0; call < 20; ++call) {
        CallRows::InsertCall(*m_db, {.callClass = 0});
        clock.restart();
        services->SchedulerTick();
        announceMaxMs = std::max(announceMaxMs, clock.nsecsElapsed() / 1e6);
    }

    // The call arrives right after a tick: the worst case of the one-second period.
    QTimer scheduler;
    if (qEnvironmentVariableIsSet("CAFE_PRECISE_SCHEDULER"))
        scheduler.setTimerType(Qt::PreciseTimer);
    QObject::connect(&scheduler, &QTimer::timeout, &scheduler, [&] { services->SchedulerTick(); });
    QEventLoop loop;
    qint64 promptNs = -1;
    qint64 speechNs = -1;
    // The first play is the prompt sound and the second is the speech; the loop ends after the
    // speech.
    m_player.onPlay = [&] {
        (promptNs < 0 ? promptNs : speechNs) = clock.nsecsElapsed();
        if (speechNs >= 0)
            loop.quit();
    };
    // Ends the loop after 5 s if no speech comes; the assert below then fails.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    scheduler.start(1000);
    // Timing starts just after the timer does, so the first tick is almost a whole second away.
    clock.restart();
    CallRows::InsertCall(*m_db, {.callClass = 0});
    services->RefreshCallList();
    loop.exec();
    scheduler.stop();
    ASSERT_GE(speechNs, 0);

    std::cout << "[ LATENCY ] idle tick " << idleMs << " ms; tick announcing a cached call (fake players) at most "
              << announceMaxMs << " ms; call to prompt sound " << promptNs / 1e6 << " ms, to speech " << speechNs / 1e6
              << " ms (one-second timer, call right after a tick)" << std::endl;
    // Also stored as test properties, for example in gtest's XML output.
    RecordProperty("idle_tick_ms", std::to_string(idleMs));
    RecordProperty("announce_tick_max_ms", std::to_string(announceMaxMs));
    RecordProperty("call_to_speech_ms", std::to_string(speechNs / 1e6));
}

} // namespace
