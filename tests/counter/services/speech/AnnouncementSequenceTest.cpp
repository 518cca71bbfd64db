/*
 * Checks the order of steps AnnouncementSequence takes: lower the music to the duck volume, play
 * the row's prompt sound, play the announcement the row's count of times, then raise the music
 * back step by step. The song player and the sound player append their actions to one shared log,
 * so the tests compare positions in m_log to prove that order. FakeWindowEvents records every wait
 * and can flag the program as ending, which cuts an announcement short. Speech is made by
 * FakeLocalEngine through SpeechOutput and cached under cacheFolder, and the tests rebuild the
 * cache file name from SpeechCache to find its plays.
 */
#include "counter/services/speech/AnnouncementSequence.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "counter/services/speech/NetworkSpeechEngine.h"
#include "counter/services/speech/SpeechCache.h"
#include "counter/services/speech/SpeechOutput.h"
#include "tests/counter/services/ServiceFakes.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// Inclusive at both ends; empty when first is greater than last.
QList<int> Range(int first, int last)
{
    QList<int> values;
    for (int value = first; value <= last; ++value)
        values.append(value);
    return values;
}

class AnnouncementSequenceTest : public ::testing::Test
{
protected:
    // Each test starts with the call row pointing at an existing prompt file, the music at 10 and
    // ducking at 5. With playPolls at 2, every sound play takes two waits, and the exit test's
    // wait numbering relies on that.
    AnnouncementSequenceTest()
    {
        m_controls.cacheFolder = m_folder.FilePath(QStringLiteral("msc"));
        m_folder.WriteFile(QStringLiteral("data/呼叫提示音.mp3"), "ID3");
        m_controls.RowOf(PromptRow::Call).sound = m_folder.FilePath(QStringLiteral("data/呼叫提示音.mp3"));
        m_controls.songVolume = 10;
        m_controls.duckVolume = 5;
        m_speech.InitSpeechEngines("5ec7e7ab");
        m_player.playPolls = 2;
    }

    // The entries of the log that the song player and the announcement player wrote after `from`.
    qsizetype Find(const QString& entry, qsizetype from = 0) const { return m_log.indexOf(entry, from); }

    TempProgramFolder m_folder;
    QStringList m_log;
    FakeControls m_controls;
    FakeLocalEngine m_local{m_log};
    ScriptedSpeechService m_service;
    FakeWindowEvents m_events;
    NetworkSpeechEngine m_network{m_service, m_events};
    FakeSoundPlayer m_player{m_log};
    FakeSongPlayer m_songs{m_log};
    FakeClock m_clock;
    SpeechOutput m_speech{m_controls, &m_local, m_network, m_player, m_clock, m_events};
    AnnouncementSequence m_sequence{m_controls, m_speech, m_songs, m_player, m_events};
};

TEST_F(AnnouncementSequenceTest, DucksPromptsSpeaksTheCountAndRestores)
{
    const QString text = QStringLiteral("请注意,12号机呼叫网管");
    const QString speechPlay =
        QStringLiteral("sound play ") +
        QFileInfo(SpeechCache::FilePath(m_controls.cacheFolder, m_speech.CacheKey(text))).fileName();
    // Count 3 gives three plays of the speech after one play of the prompt, 4 plays in all.
    m_controls.RowOf(PromptRow::Call).count = 3;
    m_sequence.AnnounceCallText(text);

    // Log positions prove the order: the duck comes before the prompt, the prompt closes before
    // the first speech play, and the last speech play closes before the first restore step.
    const qsizetype duck = Find(QStringLiteral("song volume 5"));
    const qsizetype prompt = Find(QStringLiteral("sound play 呼叫提示音.mp3"));
    const qsizetype promptClosed = Find(QStringLiteral("sound close"), prompt);
    const qsizetype firstSpeech = Find(speechPlay);
    const qsizetype firstRestore = Find(QStringLiteral("song volume 1"));
    ASSERT_GE(duck, 0);
    EXPECT_LT(duck, Find(QStringLiteral("sound close")));
    EXPECT_LT(duck, prompt);
    EXPECT_LT(prompt, promptClosed);
    EXPECT_LT(promptClosed, firstSpeech);
    EXPECT_EQ(m_log.count(speechPlay), 3);
    EXPECT_EQ(m_player.plays, 4); // the prompt once, the text three times
    EXPECT_LT(Find(QStringLiteral("sound close"), m_log.lastIndexOf(speechPlay)), firstRestore);
    // The restore climbs from 1 to the song volume rather than from the duck volume: ten steps and
    // so nine waits.
    EXPECT_EQ(m_songs.volumes, QList<int>{5} + Range(1, 10));
    // The restore waits after every step but the last.
    EXPECT_EQ(m_events.waits.count(AnnouncementSequence::kRestoreStepMs), 9);
}

TEST_F(AnnouncementSequenceTest, DuckingNeverRaisesTheMusicAndRestoreEndsAtTheSongVolume)
{
    struct Case
    {
        int songVolume;
        int duckVolume;
        QList<int> volumes;
    };
    // Volume 3 with duck 50: the duck is capped at 3, then the restore goes 1 to 3. Volume 0: the
    // duck becomes 0 and the restore is the single step 0. Duck 0 with volume 1: down to 0, back
    // to 1.
    const Case cases[] = {
        {3, 50, QList<int>{3} + Range(1, 3)},
        {0, 5, {0, 0}},
        {1, 0, {0, 1}},
    };
    for (const Case& test : cases) {
        m_songs.volumes.clear();
        m_controls.songVolume = test.songVolume;
        m_controls.duckVolume = test.duckVolume;
        m_sequence.AnnounceCallText(QStringLiteral("请注意"));
        EXPECT_EQ(m_songs.volumes, test.volumes) << test.songVolume << " " << test.duckVolume;
    }
}

TEST_F(AnnouncementSequenceTest, PromptOnlyWhenTickedAndPresent)
{
    // The prompt is switched off for the first call and its file is missing for the second.
    // Neither call opens a prompt, so the 2 plays are one speech play per call.
    m_controls.RowOf(PromptRow::Call).promptSwitch = false;
    m_sequence.AnnounceCallText(QStringLiteral("请注意"));
    m_controls.RowOf(PromptRow::Call).promptSwitch = true;
    m_controls.RowOf(PromptRow::Call).sound = m_folder.FilePath(QStringLiteral("data/missing.mp3"));
    m_sequence.AnnounceCallText(QStringLiteral("请注意"));
    EXPECT_EQ(m_log.filter(QStringLiteral("sound open 呼叫提示音")).size(), 0);
    EXPECT_EQ(m_log.filter(QStringLiteral("sound open missing")).size(), 0);
    EXPECT_EQ(m_player.plays, 2);
}

TEST_F(AnnouncementSequenceTest, EachKindUsesItsOwnRow)
{
    m_folder.WriteFile(QStringLiteral("data/常用提示音.mp3"), "ID3");
    m_folder.WriteFile(QStringLiteral("data/通知.wav"), "RIFF");
    m_controls.RowOf(PromptRow::Common).sound = m_folder.FilePath(QStringLiteral("data/常用提示音.mp3"));
    m_controls.RowOf(PromptRow::Common).count = 2;
    m_controls.RowOf(PromptRow::Call).count = 0;

    // The Common row plays its own prompt once and the given file as the announcement twice, and
    // no text is sent to the speech engine.
    m_sequence.AnnounceSoundFile(PromptRow::Common, m_folder.FilePath(QStringLiteral("data/通知.wav")));
    EXPECT_EQ(m_log.count(QStringLiteral("sound play 常用提示音.mp3")), 1);
    EXPECT_EQ(m_log.count(QStringLiteral("sound play 通知.wav")), 2);
    EXPECT_TRUE(m_local.texts.isEmpty());

    // Count 0: the prompt still plays and the text goes into the cache, but is not spoken.
    m_sequence.AnnounceCallText(QStringLiteral("请注意"));
    EXPECT_EQ(m_log.count(QStringLiteral("sound play 呼叫提示音.mp3")), 1);
    EXPECT_EQ(m_local.texts, QStringList{QStringLiteral("请注意")});
    // 4 plays: the Common prompt, the file twice, and the call prompt once.
    EXPECT_EQ(m_player.plays, 4);
}

// The program's exit comes in one of the announcement's waits: the text counts as spoken only when every
// play of it ran out, it is not even made once the prompt was cut, and the music comes back either way.
TEST_F(AnnouncementSequenceTest, AnAnnouncementTheExitCutsShortIsNotMade)
{
    struct Case
    {
        const char* when;
        int wait; // the wait the exit comes in: 1-2 the prompt, 3-4 the first play, 5 the pause after it,
                  // 6-7 the second play, 8 the pause after that; 0 never
        bool spoken;
        int speechPlays;
        int made;
    };
    // With count 2, a cut in the prompt makes nothing. A cut in a play or in the pause between the
    // plays makes the text once but does not count it as spoken. Only once both plays have run out
    // does it count as spoken.
    const Case cases[] = {
        {"in the prompt", 1, false, 0, 0},
        {"in the first play", 3, false, 1, 1},
        {"between the two plays", 5, false, 1, 1},
        {"in the pause after the last play", 8, true, 2, 1},
        {"not at all", 0, true, 2, 1},
    };
    m_controls.RowOf(PromptRow::Call).count = 2;
    int number = 0;
    for (const Case& test : cases) {
        // A text of its own for each case, so that each one is made anew.
        const QString text = QStringLiteral("%1号机呼叫网管").arg(++number);
        const QString speechPlay =
            QStringLiteral("sound play ") +
            QFileInfo(SpeechCache::FilePath(m_controls.cacheFolder, m_speech.CacheKey(text))).fileName();
        m_log.clear();
        m_local.texts.clear();
        m_songs.volumes.clear();
        m_events.waits.clear();
        // Reset so that the previous case's exit does not carry over into this one.
        m_events.ending = false;
        // Flags the exit during the wait numbered test.wait. A value of 0 never matches once a
        // wait is counted.
        m_events.onWait = [&] {
            if (m_events.waits.size() == test.wait)
                m_events.ending = true;
        };
        EXPECT_EQ(m_sequence.AnnounceCallText(text), test.spoken) << test.when;
        EXPECT_EQ(m_log.count(speechPlay), test.speechPlays) << test.when;
        EXPECT_EQ(m_local.texts.size(), test.made) << test.when;
        // Whatever the cut, the music ends back at the song volume of 10.
        EXPECT_EQ(m_songs.volumes.last(), 10) << test.when;
    }
    // Cleared so that nothing after the loop sees the program as ending.
    m_events.ending = false;
}

} // namespace
