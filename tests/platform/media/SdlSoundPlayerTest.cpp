/*
 * Tests SdlSoundPlayer, which plays short sounds, once or looping, and lets several players sound
 * at the same time. As in the song player tests, each test has a temporary folder for generated
 * WAV tones and a fresh player. The checks cover states, the refusal of unplayable files and the
 * refusal of the open database's files.
 */
#include "platform/media/SdlSoundPlayer.h"

#include <gtest/gtest.h>

#include <QThread>

#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSounds.h"
#include "tests/support/WaitUntil.h"

namespace {

class SdlSoundPlayerTest : public ::testing::Test
{
protected:
    TempProgramFolder m_folder;
    SdlSoundPlayer m_player;
};

} // namespace

TEST_F(SdlSoundPlayerTest, PlaysOnceThenReportsStopped)
{
    EXPECT_EQ(m_player.State(), PlayerState::Other);
    // With nothing opened, Play fails and the state stays Other.
    EXPECT_FALSE(m_player.Play());

    // The speech cache's format: 8000 Hz mono.
    ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("speech.WAV"), 200, 8000)));
    EXPECT_EQ(m_player.State(), PlayerState::Stopped);
    ASSERT_TRUE(m_player.Play());
    EXPECT_EQ(m_player.State(), PlayerState::Playing);
    // The 200 ms tone ends by itself and the state falls back to Stopped.
    ASSERT_TRUE(WaitUntil([&] { return m_player.State() != PlayerState::Playing; }));
    EXPECT_EQ(m_player.State(), PlayerState::Stopped);

    // Again from the start.
    ASSERT_TRUE(m_player.Play());
    EXPECT_EQ(m_player.State(), PlayerState::Playing);
    m_player.Close();
    EXPECT_EQ(m_player.State(), PlayerState::Other);
}

TEST_F(SdlSoundPlayerTest, LoopPlaysUntilStopped)
{
    ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("bg.wav"), 60)));
    // Looping: the 60 ms tone is still playing after 250 ms.
    ASSERT_TRUE(m_player.Play(true));
    QThread::msleep(250);
    EXPECT_EQ(m_player.State(), PlayerState::Playing);
    m_player.Stop();
    EXPECT_EQ(m_player.State(), PlayerState::Stopped);
}

TEST_F(SdlSoundPlayerTest, FilesThatCannotPlayAreRefused)
{
    m_folder.WriteFile("prompt.mp3", "not a sound at all");
    // A WAV with a valid header but no samples is refused too.
    const QString paths[] = {m_folder.FilePath("missing.wav"),
                             m_folder.FilePath("prompt.mp3"),
                             WriteToneWav(m_folder.FilePath("silent.WAV"), 0), // header only, no samples
                             QString()};
    for (const QString& path : paths) {
        ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("ok.wav"), 100)));
        EXPECT_FALSE(m_player.Open(path)) << path.toStdString();
        EXPECT_EQ(m_player.State(), PlayerState::Other);
        EXPECT_FALSE(m_player.Play());
    }
}

TEST_F(SdlSoundPlayerTest, PlayersSoundSideBySideAndStopAlone)
{
    // One player loops the background while the other plays a prompt; stopping one leaves the
    // other playing.
    SdlSoundPlayer music;
    ASSERT_TRUE(music.Open(WriteToneWav(m_folder.FilePath("bg.wav"), 100)));
    ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("prompt.wav"), 2000)));
    ASSERT_TRUE(music.Play(true));
    ASSERT_TRUE(m_player.Play());
    m_player.SetVolume(30);

    EXPECT_EQ(music.State(), PlayerState::Playing);
    EXPECT_EQ(m_player.State(), PlayerState::Playing);
    music.Stop();
    EXPECT_EQ(music.State(), PlayerState::Stopped);
    EXPECT_EQ(m_player.State(), PlayerState::Playing);

    // Opening another file ends the sound that was playing.
    ASSERT_TRUE(m_player.Open(m_folder.FilePath("bg.wav")));
    EXPECT_EQ(m_player.State(), PlayerState::Stopped);
}

TEST_F(SdlSoundPlayerTest, NeverOpensAFileOfTheOpenDatabase)
{
    const TestDatabase database;
    const int locks = DatabaseLocksHeld(database.Path());
    ASSERT_GT(locks, 0);
    // The same database checks as for songs: each spelling is refused and logged, and the
    // database's locks stay as they were.
    for (const DatabaseSpelling& spelling : DatabaseSpellings(database.Path(), m_folder.FilePath("prompt.wav"))) {
        const LogCapture log;
        ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("ok.wav"), 100)));
        EXPECT_FALSE(m_player.Open(spelling.path)) << spelling.what;
        EXPECT_EQ(m_player.State(), PlayerState::Other) << spelling.what;
        EXPECT_EQ(DatabaseLocksHeld(database.Path()), locks) << "SQLite's locks are kept: " << spelling.what;
        EXPECT_TRUE(log.Warnings().join(u'\n').contains(spelling.path)) << "the refusal is logged: " << spelling.what;
    }
}
