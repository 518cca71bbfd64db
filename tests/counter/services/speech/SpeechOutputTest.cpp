/*
 * Tests SpeechOutput against fakes for the local engine, the sound player, the clock and window
 * events, with the network engine running over a library service backed by FakeMscControl. Each
 * test first calls InitSpeechEngines and then Speak. It then checks which engine synthesised the
 * text, the WAV file left in the cache folder under the name derived from CacheKey, and how the
 * player opened and repeated it. Failing synthesis, refused files, a full cache and a lost player
 * are driven through the fakes' switches, and one test runs EspeakSpeechEngine itself.
 */
#include "counter/services/speech/SpeechOutput.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/GbkCodec.h"
#include "counter/services/speech/LibraryNetworkSpeechService.h"
#include "counter/services/speech/NetworkSpeechEngine.h"
#include "counter/services/speech/SpeechCache.h"
#include "platform/speech/EspeakSpeechEngine.h"
#include "tests/counter/services/ServiceFakes.h"
#include "tests/platform/speech/fake_msc/FakeMscControl.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// toStdString yields UTF-8, so gtest compares and prints Chinese text as readable bytes rather
// than as a QString.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

class SpeechOutputTest : public ::testing::Test
{
protected:
    // The cache folder lies under the temporary program folder but is not created here, so Speak
    // has to make it.
    SpeechOutputTest() { m_controls.cacheFolder = m_folder.FilePath(QStringLiteral("msc")); }

    // The cache file that Speak uses for a text without placeholders with the controls as they are now.
    QString CachePath(const QString& text) const
    {
        return SpeechCache::FilePath(m_controls.cacheFolder, m_speech.CacheKey(text));
    }
    // Counts plain files only, so the result is the number of synthesised announcements kept in
    // the cache.
    int CacheFileCount() const { return static_cast<int>(QDir(m_controls.cacheFolder).entryList(QDir::Files).size()); }

    // Members are built in declaration order, and later ones take references to earlier ones, so
    // m_speech has to stay last and each fake above the objects that use it.
    TempProgramFolder m_folder;
    QStringList m_log;
    FakeControls m_controls;
    FakeLocalEngine m_local{m_log};
    FakeMscControl m_fake;
    LibraryNetworkSpeechService m_service{FakeMscControl::LibraryPath()};
    FakeWindowEvents m_events;
    NetworkSpeechEngine m_network{m_service, m_events};
    FakeSoundPlayer m_player{m_log};
    // The clock reads 9:05:07, so the {时} and {分} placeholders expand to 9 and 5.
    FakeClock m_clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    SpeechOutput m_speech{m_controls, &m_local, m_network, m_player, m_clock, m_events};
};

TEST_F(SpeechOutputTest, WorkedExampleKeyAndName)
{
    m_controls.networkEngine = true;
    m_controls.networkVoice = 3;
    const QString text = QStringLiteral("请注意,12号机呼叫网管");
    // The key is the GBK bytes of the text followed by a suffix that depends on the engine choice,
    // voice and speed; changing those controls changes only the suffix.
    EXPECT_EQ(m_speech.CacheKey(text), Gbk::Encode(QStringLiteral("请注意,12号机呼叫网管3100010")));
    // SpeechCache::FilePath turns the key into the file name, and pinning the exact name pins that
    // derivation.
    EXPECT_EQ(Utf8(QFileInfo(CachePath(text)).fileName()), "71727C6DDC73E9FD467C813A01081A7.WAV");
    m_controls.networkEngine = false;
    m_controls.localVoice = -1;
    m_controls.speed = 0;
    EXPECT_EQ(m_speech.CacheKey(text), Gbk::Encode(QStringLiteral("请注意,12号机呼叫网管-120000")));
}

TEST_F(SpeechOutputTest, SynthesisesOnceIntoTheCacheThenReplays)
{
    m_speech.InitSpeechEngines("5ec7e7ab");
    ASSERT_TRUE(m_speech.HasLocalVoices());
    EXPECT_EQ(m_controls.listedVoices, m_local.voices);

    // The folder is made when it is missing.
    ASSERT_TRUE(m_speech.Speak(QStringLiteral("{时}点{分}分,请注意"), 3));
    // Speak fills the placeholders from the clock before synthesis and keys the cache on the
    // filled text, so the expected path is built from "9点5分,请注意".
    const QString path = CachePath(QStringLiteral("9点5分,请注意"));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(m_local.texts, QStringList{QStringLiteral("9点5分,请注意")});
    EXPECT_EQ(m_player.openPath, path);
    EXPECT_EQ(m_player.plays, 3);
    // One pause of kRepeatPauseMs goes with each of the three plays.
    EXPECT_EQ(m_events.waits.count(SpeechOutput::kRepeatPauseMs), 3);
    // Whatever the player was doing is stopped before anything else is logged.
    EXPECT_EQ(m_log.first(), "sound stop");

    // The same text at another minute is the same file when it has no time in it.
    m_clock.Advance(120);
    ASSERT_TRUE(m_speech.Speak(QStringLiteral("请注意"), 1));
    ASSERT_TRUE(m_speech.Speak(QStringLiteral("请注意"), 1));
    // There are two syntheses in all: one for the first text and one for "请注意". The second "请注意"
    // call replays the file made by the first.
    EXPECT_EQ(m_local.texts.size(), 2);
    EXPECT_EQ(CacheFileCount(), 2);
    EXPECT_EQ(m_player.openPath, CachePath(QStringLiteral("请注意")));
}

TEST_F(SpeechOutputTest, AnotherVoiceEngineOrSpeedIsAnotherFile)
{
    m_speech.InitSpeechEngines("5ec7e7ab");
    const QString text = QStringLiteral("欢迎光临");
    ASSERT_TRUE(m_speech.Speak(text, 1));
    // Each change of voice, speed or engine gives a new key and so a new file: four calls leave
    // four files.
    m_controls.localVoice = 1;
    ASSERT_TRUE(m_speech.Speak(text, 1));
    m_controls.speed = 11;
    ASSERT_TRUE(m_speech.Speak(text, 1));
    m_controls.networkEngine = true;
    ASSERT_TRUE(m_speech.Speak(text, 1));
    EXPECT_EQ(CacheFileCount(), 4);
    EXPECT_EQ(m_local.texts.size(), 3); // the last one came from the network service
    // The network engine was handed the text as GBK bytes.
    EXPECT_EQ(m_fake.Text(), Gbk::Encode(text));
}

TEST_F(SpeechOutputTest, CountZeroCachesAndOpensButPlaysNothing)
{
    m_speech.InitSpeechEngines("5ec7e7ab");
    // A count of zero still synthesises, caches and opens the file. Only the plays are skipped,
    // and the call reports success.
    EXPECT_TRUE(m_speech.Speak(QStringLiteral("请注意"), 0));
    EXPECT_TRUE(QFileInfo(CachePath(QStringLiteral("请注意"))).isFile());
    EXPECT_EQ(m_player.openPath, CachePath(QStringLiteral("请注意")));
    EXPECT_EQ(m_player.plays, 0);
}

TEST_F(SpeechOutputTest, NoAudioIsAFailureAndIsNotCached)
{
    m_speech.InitSpeechEngines("5ec7e7ab");
    m_controls.networkEngine = true;
    m_fake.SetAudio(0, 320); // the service answers with a bare header
    // An answer with no audio makes Speak fail instead of leaving a file.
    EXPECT_FALSE(m_speech.Speak(QStringLiteral("请注意"), 1));
    // A session that fails to begin with an error code is a failure too.
    m_fake.SetError("QTTSSessionBegin", 10114);
    EXPECT_FALSE(m_speech.Speak(QStringLiteral("请注意"), 1));
    m_controls.networkEngine = false;
    // A failing local engine counts the same way, and after all three failures neither a file nor
    // a play remains.
    m_local.fail = true;
    EXPECT_FALSE(m_speech.Speak(QStringLiteral("请注意"), 1));
    EXPECT_EQ(CacheFileCount(), 0);
    EXPECT_EQ(m_player.plays, 0);
}

TEST_F(SpeechOutputTest, WithoutLocalVoicesTheNetworkSpeaksUnderTheLocalKey)
{
    // With no local voices listed, HasLocalVoices turns false, and the network service speaks even
    // though networkEngine is false.
    m_local.voices.clear();
    m_speech.InitSpeechEngines("5ec7e7ab");
    EXPECT_FALSE(m_speech.HasLocalVoices());
    ASSERT_TRUE(m_speech.Speak(QStringLiteral("请注意"), 1));
    EXPECT_TRUE(m_local.texts.isEmpty());
    EXPECT_EQ(m_fake.Text(), Gbk::Encode(QStringLiteral("请注意")));
    // The key still ends with the suffix the local controls give, though the audio came from the
    // network.
    EXPECT_TRUE(m_speech.CacheKey(QStringLiteral("请注意")).endsWith("0200010"));
    // Reads back the file the player opened. After the 44-byte WAV header it holds the fake
    // service's audio unchanged.
    const QByteArray file = m_folder.ReadFile(QStringLiteral("msc/") + QFileInfo(m_player.openPath).fileName());
    EXPECT_EQ(file.mid(44), FakeMscControl::ExpectedAudio(3, 320));
}

TEST_F(SpeechOutputTest, ACachedFileThePlayerRefusesIsMadeAgain)
{
    m_speech.InitSpeechEngines("5ec7e7ab");
    const QString path = CachePath(QStringLiteral("请注意"));
    // A corrupt file already sits at the cache path, and the player refuses to open it.
    m_folder.WriteFile(QStringLiteral("msc/") + QFileInfo(path).fileName(), "broken");
    m_player.refusedFiles.insert(path);
    EXPECT_FALSE(m_speech.Speak(QStringLiteral("请注意"), 1)); // made again, still refused
    // Refused, the file is synthesised once more and rewritten. The second open is refused too, so
    // Speak fails.
    EXPECT_EQ(m_local.texts.size(), 1);
    EXPECT_TRUE(QFile(path).size() > 44);

    m_player.refusedFiles.clear();
    // Cache content is not checked before opening: a file the player accepts is played without
    // synthesis, as the unchanged text count shows.
    m_folder.WriteFile(QStringLiteral("msc/") + QFileInfo(path).fileName(), "cached");
    EXPECT_TRUE(m_speech.Speak(QStringLiteral("请注意"), 1));
    EXPECT_EQ(m_local.texts.size(), 1);
}

// An announcement made when the cache is full makes room by deleting the oldest file.
TEST_F(SpeechOutputTest, ANewFileKeepsTheCacheWithinItsSize)
{
    m_speech.InitSpeechEngines("5ec7e7ab");
    ASSERT_TRUE(m_speech.Speak(QStringLiteral("请注意"), 1));
    const QString recent = CachePath(QStringLiteral("请注意"));
    // An older announcement that fills the cache by itself (a sparse file: no disk is used).
    const QString old = m_controls.cacheFolder + QStringLiteral("/ABC.WAV");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A size of kMaxBytes minus 10 leaves no room for the new WAV, so adding one has to evict.
        ASSERT_TRUE(file.resize(SpeechCache::kMaxBytes - 10));
        // Dated a day back, so it is older than the file made a moment ago.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(m_speech.Speak(QStringLiteral("12号机呼叫网管"), 1));
    // Only the oldest file is removed, while the recent file and the new one both stay.
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(recent));
    EXPECT_TRUE(QFileInfo::exists(CachePath(QStringLiteral("12号机呼叫网管"))));
}

// A file that opens but cannot be played was never heard: the call must not count as announced.
TEST_F(SpeechOutputTest, AFileThePlayerCannotStartIsAFailure)
{
    m_speech.InitSpeechEngines("5ec7e7ab");
    // The player opens files but will not start them.
    m_player.refusePlay = true;
    EXPECT_FALSE(m_speech.Speak(QStringLiteral("请注意"), 1));
    // The second call finds the file already cached and opens it, yet it still fails.
    EXPECT_FALSE(m_speech.Speak(QStringLiteral("请注意"), 3)); // now from the cache
    EXPECT_EQ(m_player.openPath, CachePath(QStringLiteral("请注意")));
    m_player.refusePlay = false;
    EXPECT_TRUE(m_speech.Speak(QStringLiteral("请注意"), 1));
    EXPECT_EQ(m_player.plays, 1);
}

TEST_F(SpeechOutputTest, PlayingStopsWhenThePlayerLosesTheFile)
{
    m_speech.InitSpeechEngines("5ec7e7ab");
    // Each play reports running for two polls, which gives onWait a point at which to close the
    // player.
    m_player.playPolls = 2;
    m_events.onWait = [this] {
        if (m_player.plays == 2)
            m_player.Close(); // another announcement takes the player over
    };
    // Only two of the five requested plays happen, and losing the file still counts as success.
    EXPECT_TRUE(m_speech.Speak(QStringLiteral("请注意"), 5));
    EXPECT_EQ(m_player.plays, 2);
}

TEST(SpeechOutputEspeakTest, TheLocalEngineSpeaksMandarinIntoTheCache)
{
    TempProgramFolder folder;
    QStringList log;
    FakeControls controls;
    controls.cacheFolder = folder.FilePath(QStringLiteral("msc"));
    // The local engine here is EspeakSpeechEngine, paired with a scripted network service that has
    // to stay unused.
    EspeakSpeechEngine local;
    ScriptedSpeechService service;
    FakeWindowEvents events;
    NetworkSpeechEngine network(service, events);
    FakeSoundPlayer player(log);
    FakeClock clock;
    SpeechOutput speech(controls, &local, network, player, clock, events);

    speech.InitSpeechEngines("5ec7e7ab");
    ASSERT_TRUE(speech.HasLocalVoices());
    // The first listed voice contains "Mandarin"; on failure the stream prints the actual name.
    EXPECT_TRUE(controls.listedVoices.first().contains(QStringLiteral("Mandarin")))
        << Utf8(controls.listedVoices.first());
    ASSERT_TRUE(speech.Speak(QStringLiteral("请注意,12号机呼叫网管"), 1));
    QFile file(player.openPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // The cached file is a RIFF WAV with more than a header's worth of audio.
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_GT(wav.size(), 1000);
    // The local engine did the work, since no network session was begun.
    EXPECT_FALSE(service.calls.contains(QStringLiteral("SessionBegin")));
}

TEST_F(SpeechOutputTest, NetworkChoiceFallsBackToTheLocalVoicesWhileTheServiceCannotSpeak)
{
    struct Case
    {
        const char* name;
        QByteArray appId;
        int loginError;
    };
    // These are two states in which the service cannot speak: no app id, and a log-in answered
    // with an error code.
    const Case cases[] = {
        {"no app id", QByteArray(), 0},
        {"log-in refused", "5ec7e7ab", 10106},
    };
    for (const Case& test : cases) {
        m_fake.SetError("MSPLogin", test.loginError);
        m_speech.InitSpeechEngines(test.appId);
        m_controls.networkEngine = true;
        EXPECT_TRUE(m_speech.FallsBackToLocal()) << test.name;
        // Each case uses its own text, so each case needs its own synthesis and file.
        const QString text = QStringLiteral("请注意") + QString::fromLatin1(test.name);
        ASSERT_TRUE(m_speech.Speak(text, 1)) << test.name;
        EXPECT_EQ(m_local.texts.last(), text) << test.name;
        EXPECT_TRUE(m_fake.Text().isEmpty()) << test.name;
        // The file is the local voice's, under the local part of the key.
        m_controls.networkEngine = false;
        EXPECT_TRUE(QFileInfo(CachePath(text)).isFile()) << test.name;
    }

    // Logged in, the network voice speaks again under its own key.
    m_fake.SetError("MSPLogin", 0);
    // A successful log-in ends the fallback without building a new SpeechOutput.
    m_speech.InitSpeechEngines("5ec7e7ab");
    m_controls.networkEngine = true;
    EXPECT_FALSE(m_speech.FallsBackToLocal());
    ASSERT_TRUE(m_speech.Speak(QStringLiteral("请注意"), 1));
    EXPECT_EQ(m_fake.Text(), Gbk::Encode(QStringLiteral("请注意")));
}

} // namespace
