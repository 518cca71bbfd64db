/*
 * Runs CallAnnouncer against a temporary database and settings file, with fake speech, sound, song
 * and window-event objects. It checks which unannounced calls are picked, the text spoken, the
 * sond marks stored, and the behaviour on speech failure, waiting and program exit. Members are
 * built in declaration order. SpeechOutput uses the local and network engines and the player.
 * AnnouncementSequence wraps SpeechOutput with the song and sound players. CallAnnouncer reads
 * calls and settings and speaks through the sequence. Each AnnounceNextCall announces at most one
 * call and returns false when none is announced.
 */
#include "counter/services/calls/CallAnnouncer.h"

#include <gtest/gtest.h>

#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/speech/AnnouncementSequence.h"
#include "counter/services/speech/NetworkSpeechEngine.h"
#include "counter/services/speech/SpeechOutput.h"
#include "tests/counter/services/CallRows.h"
#include "tests/counter/services/ServiceFakes.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

using CallRows::Call;

class CallAnnouncerTest : public ::testing::Test
{
protected:
    CallAnnouncerTest()
    {
        m_controls.cacheFolder = m_folder.FilePath(QStringLiteral("msc"));
        // The cache folder is placed inside the temporary program folder before the speech engines
        // start.
        m_speech.InitSpeechEngines("5ec7e7ab");
        m_announcer.SetPlayNextSong([this] { ++m_nextSongs; });
        CallRows::InsertSeat(*m_db, QStringLiteral("PC-12"), QStringLiteral("A12"), QStringLiteral("10.0.0.12"));
        // PC-13 has no remark, so its calls are spoken with the host name, as in PC-13号机.
        CallRows::InsertSeat(*m_db, QStringLiteral("PC-13"), QString(), QStringLiteral("10.0.0.13"));
    }

    qint64 Insert(const Call& call) { return CallRows::InsertCall(*m_db, call); }
    // Reads the row's sond column, which is 1 once the call has been marked announced.
    int Sond(qint64 id) { return CallRows::CallFlag(*m_db, id, "sond"); }

    TempProgramFolder m_folder;
    TestDatabase m_db;
    SettingsStore m_settings{SettingsStore::FilePathIn(m_folder.Path())};
    QStringList m_log;
    FakeControls m_controls;
    FakeLocalEngine m_local{m_log};
    ScriptedSpeechService m_service;
    FakeWindowEvents m_events;
    NetworkSpeechEngine m_network{m_service, m_events};
    FakeSoundPlayer m_player{m_log};
    FakeSongPlayer m_songs{m_log};
    // The fixed time 09:05:30 is what {hjsj} shows as 9点5分.
    FakeClock m_clock{QDateTime(QDate(2026, 12, 12), QTime(9, 5, 30))};
    CounterState m_state;
    SpeechOutput m_speech{m_controls, &m_local, m_network, m_player, m_clock, m_events};
    AnnouncementSequence m_sequence{m_controls, m_speech, m_songs, m_player, m_events};
    CallAnnouncer m_announcer{*m_db, m_settings, m_clock, m_state, m_controls, m_sequence, m_player, m_songs, m_events};
    int m_nextSongs = 0;
};

TEST_F(CallAnnouncerTest, AnnouncesTheNewestUnannouncedCallsOnePerTurn)
{
    const qint64 older = Insert({.callClass = 0, .tim = QStringLiteral("2026-12-12 09:00:00")});
    const qint64 newest =
        Insert({.ip = QStringLiteral("10.0.0.13"), .callClass = 1, .tim = QStringLiteral("2026-12-12 09:04:00")});
    const qint64 handled = Insert({.callClass = 2, .tim = QStringLiteral("2026-12-12 09:02:00"), .read = 1});
    const qint64 text =
        Insert({.callClass = 5, .tim = QStringLiteral("2026-12-12 09:05:00"), .note = QStringLiteral("hi")});
    const qint64 counterRow = Insert({.callClass = 2, .tim = QStringLiteral("2026-12-12 09:05:10"), .server = 1});
    Insert({.callClass = 2, .tim = QStringLiteral("2026-12-12 09:05:20"), .sond = 1});

    // Three calls qualify and are taken newest first: 09:04 (PC-13), 09:02 (already read) and
    // 09:00. The 09:05:20 row is already marked, the 09:05:10 row has server set, and the 09:05:00
    // row is a class 5 text message.
    for (int turn = 0; turn < 3; ++turn)
        EXPECT_TRUE(m_announcer.AnnounceNextCall());
    EXPECT_FALSE(m_announcer.AnnounceNextCall());

    // Handled calls are announced too when they never were; text messages and the counter's rows never.
    EXPECT_EQ(m_local.texts,
              (QStringList{QStringLiteral("请注意,PC-13号机呼叫技术员"),
                           QStringLiteral("请注意,A12号机呼叫服务员"),
                           QStringLiteral("请注意,A12号机呼叫网管")}));
    for (const qint64 id : {older, newest, handled})
        EXPECT_EQ(Sond(id), 1) << id;
    EXPECT_EQ(Sond(text), 0);
    EXPECT_EQ(Sond(counterRow), 0);
    EXPECT_FALSE(m_state.announcementBusy);
}

TEST_F(CallAnnouncerTest, FillsTheStaffTemplateAndHoldsTheBusyFlagMeanwhile)
{
    // The Callmod setting replaces the default template.
    ASSERT_TRUE(m_settings.WriteSetting(Setting::Callmod, QStringLiteral("{jqm}/{bzm}/{ip}/{hjlx}/{hjsj}/{fjxx}")));
    Insert({.callClass = 3, .note = QStringLiteral("可乐两瓶")});
    bool busyWhilePlaying = false;
    // Records the busy flag at the moment the player starts.
    m_player.onPlay = [&] { busyWhilePlaying = m_state.announcementBusy; };

    EXPECT_TRUE(m_announcer.AnnounceNextCall());
    EXPECT_EQ(m_local.texts, QStringList{QStringLiteral("PC-12/A12/10.0.0.12/购买商品/9点5分/可乐两瓶")});
    EXPECT_TRUE(busyWhilePlaying);
    EXPECT_FALSE(m_state.announcementBusy);
}

TEST_F(CallAnnouncerTest, WaitsForARunningAnnouncementFirst)
{
    Insert({});
    // Another sound is reported as playing for three polls.
    m_player.StartForeignSound(3);
    EXPECT_TRUE(m_announcer.AnnounceNextCall());
    // Three polls of the other announcement, then the duck of this one.
    EXPECT_EQ(m_events.waits.mid(0, 3), (QList<int>{10, 10, 10}));
    EXPECT_EQ(m_songs.volumes.first(), 5);
}

TEST_F(CallAnnouncerTest, ACallWhoseMarkCannotBeStoredIsStillAnnouncedOnce)
{
    const qint64 id = Insert({});
    // This trigger makes every update of sond fail, while the announcement itself still goes
    // ahead.
    ASSERT_TRUE(m_db->Execute(QStringLiteral("CREATE TRIGGER no_sond BEFORE UPDATE OF sond ON \"call\" "
                                             "BEGIN SELECT RAISE(ABORT, 'read only'); END")))
        << m_db->LastError().toStdString();
    EXPECT_TRUE(m_announcer.AnnounceNextCall());
    EXPECT_EQ(Sond(id), 0);
    const qint64 next = Insert({.ip = QStringLiteral("10.0.0.13"), .tim = QStringLiteral("2026-12-12 08:00:00")});
    // The unstored mark is remembered in memory, so the same call is not repeated and the older
    // 08:00 call comes next.
    EXPECT_TRUE(m_announcer.AnnounceNextCall()); // the older one, not the same again
    EXPECT_FALSE(m_announcer.AnnounceNextCall());
    EXPECT_EQ(m_local.texts.size(), 2);
    EXPECT_EQ(Sond(next), 0);
}

TEST_F(CallAnnouncerTest, ACallNothingCouldBeSaidOfStaysUnannouncedAndIsTriedAgainLater)
{
    const qint64 newest = Insert({.tim = QStringLiteral("2026-12-12 09:05:00")});
    const qint64 older = Insert({.ip = QStringLiteral("10.0.0.13"), .tim = QStringLiteral("2026-12-12 08:00:00")});
    m_local.fail = true;
    // When the engine fails, the call is left unmarked and the busy flag is cleared.
    EXPECT_FALSE(m_announcer.AnnounceNextCall());
    EXPECT_EQ(Sond(newest), 0);
    EXPECT_FALSE(m_state.announcementBusy);

    // While the failed call waits, the older one is tried; once the engine speaks again it is announced.
    m_local.fail = false;
    EXPECT_TRUE(m_announcer.AnnounceNextCall());
    EXPECT_EQ(Sond(older), 1);
    // The failed call stays skipped until kRetrySeconds of clock time have passed.
    EXPECT_FALSE(m_announcer.AnnounceNextCall()) << "the failed call waits for its retry";
    m_clock.Advance(CallAnnouncer::kRetrySeconds);
    EXPECT_TRUE(m_announcer.AnnounceNextCall());
    EXPECT_EQ(Sond(newest), 1);
    EXPECT_EQ(m_local.texts.last(), QStringLiteral("请注意,A12号机呼叫服务员"));
}

TEST_F(CallAnnouncerTest, AnAnnouncedSongRequestStartsPlayingWhenAutoPlayIsOn)
{
    struct Case
    {
        bool autoPlay;
        PlayerState songState;
        int callClass;
        int nextSongs;
        bool stopped;
    };
    // Only a song request (class 4) with auto play on starts the next song, and not while a song
    // is playing. A paused song is stopped first.
    const Case cases[] = {
        {true, PlayerState::Paused, 4, 1, true},
        {true, PlayerState::Stopped, 4, 1, false},
        {true, PlayerState::Playing, 4, 0, false},
        {false, PlayerState::Stopped, 4, 0, false},
        {true, PlayerState::Stopped, 3, 0, false},
    };
    for (const Case& test : cases) {
        m_nextSongs = 0;
        m_log.clear();
        m_controls.autoPlaySongs = test.autoPlay;
        m_songs.state = test.songState;
        Insert({.callClass = test.callClass});
        EXPECT_TRUE(m_announcer.AnnounceNextCall());
        EXPECT_EQ(m_nextSongs, test.nextSongs) << test.autoPlay << int(test.songState) << test.callClass;
        EXPECT_EQ(m_log.contains(QStringLiteral("song stop")), test.stopped);
    }
}

// The program's exit cuts a song request's announcement short, in its speech or while another announcement
// still plays before it: nobody heard the call, so it stays unannounced and starts no song. The next start
// announces it, marks it and starts the song.
TEST_F(CallAnnouncerTest, ACallTheExitCutShortIsAnnouncedAtTheNextStart)
{
    struct Case
    {
        const char* when;
        int otherAnnouncementPolls; // 0: none plays
        int made;
    };
    const Case cases[] = {
        {"in its speech", 0, 1},
        {"while another announcement plays", 3, 0},
    };
    m_controls.autoPlaySongs = true;
    // The speech itself lasts three polls, so there is a wait inside the speech for onWait to hit.
    m_player.playPolls = 3;
    for (const Case& test : cases) {
        const qint64 id = Insert({.callClass = 4});
        m_events.ending = false;
        // The first wait raises the exit flag, cutting the announcement short at whatever stage it
        // has reached.
        m_events.onWait = [this] { m_events.ending = true; };
        m_local.texts.clear();
        m_songs.volumes.clear();
        m_nextSongs = 0;
        if (test.otherAnnouncementPolls > 0)
            m_player.StartForeignSound(test.otherAnnouncementPolls);

        EXPECT_FALSE(m_announcer.AnnounceNextCall()) << test.when;
        EXPECT_EQ(Sond(id), 0) << test.when;
        EXPECT_EQ(m_local.texts.size(), test.made) << test.when;
        // The music is ducked exactly when the speech had begun.
        EXPECT_EQ(m_songs.volumes.isEmpty(), test.made == 0) << test.when << ": the music is ducked only when it began";
        EXPECT_EQ(m_nextSongs, 0) << test.when;
        EXPECT_FALSE(m_state.announcementBusy) << test.when;

        m_events.ending = false;
        m_events.onWait = nullptr;
        // A fresh announcer stands for the next program start, with no memory of the cut call.
        CallAnnouncer nextStart{
            *m_db, m_settings, m_clock, m_state, m_controls, m_sequence, m_player, m_songs, m_events};
        nextStart.SetPlayNextSong([this] { ++m_nextSongs; });
        EXPECT_TRUE(nextStart.AnnounceNextCall()) << test.when;
        EXPECT_EQ(Sond(id), 1) << test.when;
        EXPECT_EQ(m_nextSongs, 1) << test.when;
    }
}

} // namespace
