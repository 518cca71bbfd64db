/*
 * Tests SdlSongPlayer, which plays one song at a time through the SDL mixer's music stream. Each
 * test gets a temporary folder for generated WAV tones and a fresh player. The checks cover the
 * state and position reported before opening, after opening, while playing or paused and at the
 * end, the refusal of unplayable files, how two players share one stream and its volume, and the
 * refusal to open any spelling of an open database's files.
 */
#include "platform/media/SdlSongPlayer.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <QThread>

#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSounds.h"
#include "tests/support/WaitUntil.h"

namespace {

class SdlSongPlayerTest : public ::testing::Test
{
protected:
    TempProgramFolder m_folder;
    SdlSongPlayer m_player;
};

} // namespace

TEST_F(SdlSongPlayerTest, OpenedSongReportsItsLengthAndWaitsStopped)
{
    // Before any Open, the state is Other, the position -1 and the length 0.
    EXPECT_EQ(m_player.State(), PlayerState::Other);
    EXPECT_EQ(m_player.PositionMs(), -1);
    EXPECT_EQ(m_player.LengthSeconds(), 0);

    ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("song.wav"), 2900)));
    EXPECT_EQ(m_player.State(), PlayerState::Stopped);
    EXPECT_EQ(m_player.LengthSeconds(), 2); // the fraction is dropped
    EXPECT_EQ(m_player.PositionMs(), 0);

    m_player.Close();
    EXPECT_EQ(m_player.State(), PlayerState::Other);
    // Once the song is closed, Play has nothing to play.
    EXPECT_FALSE(m_player.Play());
}

TEST_F(SdlSongPlayerTest, FilesThatCannotPlayAreRefusedAndDropTheOldOne)
{
    m_folder.WriteFile("notes.mp3", "these are not sounds");
    m_folder.WriteFile("empty.wav", "");
    const QString paths[] = {
        m_folder.FilePath("missing.mp3"), m_folder.FilePath("notes.mp3"), m_folder.FilePath("empty.wav"), QString()};
    for (const QString& path : paths) {
        // Each case opens a good song first, to show that a failed Open drops it and leaves the
        // state Other.
        ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("song.wav"), 500)));
        EXPECT_FALSE(m_player.Open(path)) << path.toStdString();
        EXPECT_EQ(m_player.State(), PlayerState::Other) << path.toStdString();
    }
}

TEST_F(SdlSongPlayerTest, PauseToggleAlternatesAndPlayResumes)
{
    ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("song.wav"), 3000)));
    ASSERT_TRUE(m_player.Play());
    EXPECT_EQ(m_player.State(), PlayerState::Playing);

    m_player.TogglePause();
    EXPECT_EQ(m_player.State(), PlayerState::Paused);
    const qint64 pausedAt = m_player.PositionMs();
    QThread::msleep(150);
    // The position does not move while paused.
    EXPECT_EQ(m_player.PositionMs(), pausedAt);
    m_player.TogglePause();
    EXPECT_EQ(m_player.State(), PlayerState::Playing);

    // Play after a pause resumes, and the toggle starts again with a pause.
    m_player.TogglePause();
    ASSERT_EQ(m_player.State(), PlayerState::Paused);
    // Play from Paused resumes, and the next toggle pauses again.
    ASSERT_TRUE(m_player.Play());
    EXPECT_EQ(m_player.State(), PlayerState::Playing);
    m_player.TogglePause();
    EXPECT_EQ(m_player.State(), PlayerState::Paused);

    m_player.Stop();
    EXPECT_EQ(m_player.State(), PlayerState::Stopped);
}

TEST_F(SdlSongPlayerTest, SongPlayedToItsEndReportsStoppedAtItsLength)
{
    // SDL2_mixer 2.6 seeks in WAV songs by whole seconds only (MP3 songs to the sample).
    ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("song.wav"), 1600)));
    // With seeking in whole seconds, 1000 ms of a 1600 ms WAV lands on one second, so the song
    // ends about 600 ms later.
    ASSERT_TRUE(m_player.PlayFrom(1000));
    EXPECT_GE(m_player.PositionMs(), 1000);
    ASSERT_TRUE(WaitUntil([&] { return m_player.State() != PlayerState::Playing; }));
    EXPECT_EQ(m_player.State(), PlayerState::Stopped);
    // At the end the position reports the full length of 1600 ms.
    EXPECT_EQ(m_player.PositionMs(), 1600);

    // Play at the end starts the song again.
    ASSERT_TRUE(m_player.Play());
    EXPECT_EQ(m_player.State(), PlayerState::Playing);
    // Play at the end restarts the song from its beginning.
    EXPECT_LT(m_player.PositionMs(), 1000);
}

TEST_F(SdlSongPlayerTest, MeasuringAnotherFileLeavesTheSongPlaying)
{
    ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("song.wav"), 3000)));
    ASSERT_TRUE(m_player.Play());
    m_player.SetVolume(40);

    // This player only measures a file; opening it, setting its volume and closing it must not
    // touch the playing song or its volume.
    SdlSongPlayer analysis;
    ASSERT_TRUE(analysis.Open(WriteToneWav(m_folder.FilePath("other.wav"), 1500)));
    EXPECT_EQ(analysis.LengthSeconds(), 1);
    analysis.SetVolume(100);
    analysis.Close();

    EXPECT_EQ(m_player.State(), PlayerState::Playing);
    // 40 percent gives 51 on the mixer's 0 to 128 scale (40*128/100=51.2); the analysis player's
    // 100 never reached the mixer.
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);
}

TEST_F(SdlSongPlayerTest, PlayerThatTakesTheStreamOverLeavesTheOtherStopped)
{
    ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("song.wav"), 3000)));
    ASSERT_TRUE(m_player.Play());
    SdlSongPlayer second;
    ASSERT_TRUE(second.Open(m_folder.FilePath("song.wav")));
    second.SetVolume(0);
    ASSERT_TRUE(second.Play());

    // Once second plays, the first reports Stopped because the stream now belongs to second, whose
    // volume of 0 is in force.
    EXPECT_EQ(m_player.State(), PlayerState::Stopped);
    EXPECT_EQ(second.State(), PlayerState::Playing);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    m_player.Stop(); // must not halt the other player's song
    EXPECT_EQ(second.State(), PlayerState::Playing);
}

TEST_F(SdlSongPlayerTest, NeverOpensAFileOfTheOpenDatabase)
{
    const TestDatabase database;
    // Counts the locks the open test database holds, so the test can show that every refused Open
    // leaves them in place.
    const int locks = DatabaseLocksHeld(database.Path());
    ASSERT_GT(locks, 0);
    // Each spelling names a file of the open database in a different way; every one must be
    // refused and logged.
    for (const DatabaseSpelling& spelling : DatabaseSpellings(database.Path(), m_folder.FilePath("song.mp3"))) {
        const LogCapture log;
        ASSERT_TRUE(m_player.Open(WriteToneWav(m_folder.FilePath("ok.wav"), 100)));
        // The path must be refused before any file is opened: closing any descriptor of a file
        // drops the process's POSIX record locks on it, and the lock count would show that.
        EXPECT_FALSE(m_player.Open(spelling.path)) << spelling.what;
        EXPECT_EQ(m_player.State(), PlayerState::Other) << spelling.what;
        EXPECT_EQ(m_player.LengthSeconds(), 0) << spelling.what;
        EXPECT_EQ(DatabaseLocksHeld(database.Path()), locks) << "SQLite's locks are kept: " << spelling.what;
        EXPECT_TRUE(log.Warnings().join(u'\n').contains(spelling.path)) << "the refusal is logged: " << spelling.what;
    }
}
