/*
 * Tests EspeakSpeechEngine by synthesizing Chinese text into WAV files in a temporary folder and
 * checking each file through its 44-byte header. The fixture removes the file before each
 * synthesis, so only a file the engine wrote in that call can pass. The tests cover voice listing
 * and selection, rate, replacing a damaged file, and the failures on empty text or a missing
 * folder.
 */
#include "platform/speech/EspeakSpeechEngine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "tests/support/TempProgramFolder.h"

namespace {

const QString kText = QStringLiteral("请注意,12号机呼叫网管");

struct WavFacts
{
    bool valid = false;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qsizetype audioBytes = 0;
};

// Reads the 44-byte header that the engine writes and checks it against the file's size.
WavFacts ReadWav(const QByteArray& file)
{
    WavFacts facts;
    // The fixed layout is "RIFF" at 0, "WAVEfmt " at 8 and "data" at 36, with audio from byte 44.
    if (file.size() < 44 || !file.startsWith("RIFF") || file.mid(8, 8) != "WAVEfmt " || file.mid(36, 4) != "data")
        return facts;
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const quint32 riffLength = qFromLittleEndian<quint32>(bytes + 4);
    const quint32 dataLength = qFromLittleEndian<quint32>(bytes + 40);
    // Format 1 is PCM. The RIFF length counts the 36 header bytes after it plus the data, and the
    // data length must cover every byte after the header. For example, 32000 bytes of audio give a
    // file of 32044 bytes and a RIFF length of 32036.
    facts.valid = qFromLittleEndian<quint16>(bytes + 20) == 1 && riffLength == dataLength + 36 &&
                  dataLength == static_cast<quint32>(file.size() - 44);
    facts.channels = qFromLittleEndian<quint16>(bytes + 22);
    facts.sampleRate = static_cast<int>(qFromLittleEndian<quint32>(bytes + 24));
    facts.bitsPerSample = qFromLittleEndian<quint16>(bytes + 34);
    facts.audioBytes = static_cast<qsizetype>(dataLength);
    return facts;
}

class EspeakSpeechEngineTest : public ::testing::Test
{
protected:
    QByteArray Synthesize(const QString& text)
    {
        const QString path = m_folder.FilePath("speech.WAV");
        QFile::remove(path);
        if (!m_engine.SynthesizeToFile(text, path))
            return {};
        return m_folder.ReadFile("speech.WAV");
    }

    TempProgramFolder m_folder;
    EspeakSpeechEngine m_engine;
};

} // namespace

TEST_F(EspeakSpeechEngineTest, ListsMandarinFirst)
{
    const QStringList voices = m_engine.VoiceNames();
    ASSERT_GT(voices.size(), 1);
    EXPECT_TRUE(voices.first().contains("Mandarin")) << voices.first().toStdString();
    // Any listed voice, here the last, can be chosen, and an unknown name is refused.
    EXPECT_TRUE(m_engine.SelectVoice(voices.last()));
    EXPECT_FALSE(m_engine.SelectVoice(QStringLiteral("no such voice")));
}

TEST_F(EspeakSpeechEngineTest, SpeaksChineseIntoAPcmWavFile)
{
    const WavFacts wav = ReadWav(Synthesize(kText));
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_GT(wav.sampleRate, 8000);
    // A dozen syllables take well over half a second.
    EXPECT_GT(wav.audioBytes, wav.sampleRate);
    // Only the output is left in the folder, with nothing beside it.
    EXPECT_EQ(QDir(m_folder.Path()).entryList(QDir::Files), QStringList{"speech.WAV"});
}

TEST_F(EspeakSpeechEngineTest, RepeatedSynthesisReplacesTheFileWithTheSameSpeech)
{
    const qsizetype first = ReadWav(Synthesize(kText)).audioBytes;
    ASSERT_GT(first, 0);
    for (int round = 0; round < 3; ++round) {
        // Before each run the file holds something that is not WAV, and the engine must replace it
        // with a full file.
        m_folder.WriteFile("speech.WAV", "a damaged cache file");
        ASSERT_TRUE(m_engine.SynthesizeToFile(kText, m_folder.FilePath("speech.WAV")));
        const WavFacts again = ReadWav(m_folder.ReadFile("speech.WAV"));
        ASSERT_TRUE(again.valid);
        // The engine varies its timing a little from one run to the next.
        EXPECT_NEAR(static_cast<double>(again.audioBytes), static_cast<double>(first), first * 0.05);
    }
}

TEST_F(EspeakSpeechEngineTest, TextWithoutSpeechFailsAndWritesNothing)
{
    for (const QString& text : {QString(), QStringLiteral("   \t")}) {
        EXPECT_FALSE(m_engine.SynthesizeToFile(text, m_folder.FilePath("speech.WAV")));
        EXPECT_FALSE(QFile::exists(m_folder.FilePath("speech.WAV")));
    }
}

TEST_F(EspeakSpeechEngineTest, MissingFolderFails)
{
    EXPECT_FALSE(m_engine.SynthesizeToFile(kText, m_folder.FilePath("msc/speech.WAV")));
    // The missing folder is not created either.
    EXPECT_FALSE(QFile::exists(m_folder.FilePath("msc")));
}

TEST_F(EspeakSpeechEngineTest, RateAndVoiceChangeTheSpeech)
{
    m_engine.SetRate(-10);
    const qsizetype slow = ReadWav(Synthesize(kText)).audioBytes;
    m_engine.SetRate(10);
    const QByteArray fast = Synthesize(kText);
    // The fastest run takes less than half the bytes of the slowest.
    EXPECT_LT(ReadWav(fast).audioBytes * 2, slow);

    const QString cantonese = m_engine.VoiceNames().filter("Cantonese").value(0);
    ASSERT_TRUE(m_engine.SelectVoice(cantonese));
    const QByteArray other = Synthesize(kText);
    ASSERT_TRUE(ReadWav(other).valid);
    EXPECT_NE(other, fast);
}
