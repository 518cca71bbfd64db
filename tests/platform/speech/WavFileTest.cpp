/*
 * Checks the WAV images that WavFile::Image builds and how WavFile::Save writes them to disk. The
 * first two tests check the 44-byte header against fixed bytes and per-field offsets. The Save
 * tests use TempProgramFolder and FileSizeLimit to show that a save replaces the whole file,
 * leaves no second file behind, and on failure keeps the old file and creates no folder.
 */
#include "platform/speech/WavFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"

TEST(WavFileTest, EmptyAudioGivesTheFixedNetworkHeader)
{
    // 8000 Hz mono 16-bit with no samples: both length fields consistent (36 and 0).
    const QByteArray expected = QByteArray::fromHex("52494646"
                                                    "24000000"
                                                    "57415645"
                                                    "666d7420"
                                                    "10000000"
                                                    "0100"
                                                    "0100"
                                                    "401f0000"
                                                    "803e0000"
                                                    "0200"
                                                    "1000"
                                                    "64617461"
                                                    "00000000");
    EXPECT_EQ(WavFile::Image({}, 8000), expected);
}

// Uses the standard RIFF/WAVE field offsets: 4 total length, 22 channels, 24 sample rate, 28 byte
// rate, 32 block align, 40 data length, 44 audio.
TEST(WavFileTest, HeaderCountsTheAudioThatFollows)
{
    const QByteArray pcm(1001, '\x7F');
    const QByteArray image = WavFile::Image(pcm, 22050, 2);
    // 1001 is odd, but no pad byte is added: the image is exactly header plus samples.
    ASSERT_EQ(image.size(), 44 + 1001);
    EXPECT_EQ(image.mid(4, 4), QByteArray::fromHex("0d040000")); // 1001 + 36
    EXPECT_EQ(image.mid(22, 2), QByteArray::fromHex("0200"));
    EXPECT_EQ(image.mid(24, 4), QByteArray::fromHex("22560000"));
    // The byte rate is the rate times the block align checked just below: 22050 * 4 = 88200.
    EXPECT_EQ(image.mid(28, 4), QByteArray::fromHex("88580100")); // 22050 * 4
    EXPECT_EQ(image.mid(32, 2), QByteArray::fromHex("0400"));
    EXPECT_EQ(image.mid(40, 4), QByteArray::fromHex("e9030000"));
    EXPECT_EQ(image.mid(44), pcm);
    // A sample rate of 0 yields no image at all, not a header.
    EXPECT_TRUE(WavFile::Image(pcm, 0).isEmpty());
}

TEST(WavFileTest, SaveReplacesTheFileAndLeavesNoTemporary)
{
    TempProgramFolder folder;
    // The old contents are longer than the new image, so the equality below shows no stale tail
    // survives.
    folder.WriteFile("cache/A.WAV", "old and longer contents");
    const QByteArray image = WavFile::Image(QByteArray(10, '\1'), 8000);

    ASSERT_TRUE(WavFile::Save(folder.FilePath("cache/A.WAV"), image));
    EXPECT_EQ(folder.ReadFile("cache/A.WAV"), image);
    // Only A.WAV remains, so nothing written on the way is left beside it.
    EXPECT_EQ(QDir(folder.FilePath("cache")).entryList(QDir::Files), QStringList{"A.WAV"});
}

TEST(WavFileTest, SaveOnAFullDiskFailsAndKeepsTheOldFile)
{
    TempProgramFolder folder;
    folder.WriteFile("cache/A.WAV", "old contents");
    bool saved = true;
    {
        // The limit object lives only inside this block, so it surrounds the save alone and not
        // the reads after it.
        const FileSizeLimit full(20); // the 44-byte header alone does not fit
        saved = WavFile::Save(folder.FilePath("cache/A.WAV"), WavFile::Image(QByteArray(10, '\1'), 8000));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(folder.ReadFile("cache/A.WAV"), "old contents");
    // Hidden entries are listed too, so a hidden working file left by the failed save would show
    // here.
    EXPECT_EQ(QDir(folder.FilePath("cache")).entryList(QDir::Files | QDir::Hidden), QStringList{"A.WAV"});
}

TEST(WavFileTest, SaveIntoAMissingFolderFails)
{
    TempProgramFolder folder;
    EXPECT_FALSE(WavFile::Save(folder.FilePath("missing/A.WAV"), WavFile::Image({}, 8000)));
    // A failed save does not create the missing folder either.
    EXPECT_FALSE(QFile::exists(folder.FilePath("missing")));
}
