/*
 * Tests NetworkSpeechEngine, which turns text into a WAV image. It opens a service session with
 * parameters built from voice and speed, puts the text, fetches the audio piece by piece while
 * window events run, ends the session and puts a fixed 44-byte header in front of the audio. The
 * fixture tests load LibraryNetworkSpeechService from a library controlled by FakeMscControl. The
 * NetworkSpeechEngineCallsTest tests use ScriptedSpeechService, which records each call and can
 * fail at one step or never finish, to show that a session is ended exactly when one began.
 */
#include "counter/services/speech/NetworkSpeechEngine.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include "common/GbkCodec.h"
#include "counter/services/speech/LibraryNetworkSpeechService.h"
#include "tests/counter/services/ServiceFakes.h"
#include "tests/platform/speech/fake_msc/FakeMscControl.h"

namespace {

// The fixed header of the service's WAV image for `audioLength` bytes of audio, written out field by field.
QByteArray ExpectedHeader(quint32 audioLength)
{
    QByteArray header;
    const auto add32 = [&](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        header.append(bytes, 4);
    };
    const auto add16 = [&](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        header.append(bytes, 2);
    };
    // Standard PCM WAV layout. The RIFF size is the audio plus 36, which is the 44-byte header
    // minus its first 8 bytes. The fmt chunk is 16 bytes: format 1, one channel, 8000 Hz, 16000
    // bytes a second (8000 × 2), blocks of 2 bytes and 16 bits per sample. The data size is the
    // audio length.
    header.append("RIFF");
    add32(audioLength + 36);
    header.append("WAVE");
    header.append("fmt ");
    add32(16);
    add16(1);
    add16(1);
    add32(8000);
    add32(16000);
    add16(2);
    add16(16);
    header.append("data");
    add32(audioLength);
    return header;
}

class NetworkSpeechEngineTest : public ::testing::Test
{
protected:
    FakeMscControl m_fake;
    LibraryNetworkSpeechService m_service{FakeMscControl::LibraryPath()};
    FakeWindowEvents m_events;
    NetworkSpeechEngine m_engine{m_service, m_events};
};

TEST_F(NetworkSpeechEngineTest, ReturnsTheFixedHeaderAndTheAudioAsDelivered)
{
    const QByteArray text = Gbk::Encode(QStringLiteral("请注意,12号机呼叫网管"));
    const QByteArray image = m_engine.SynthesizeNetworkSpeech(text, 0, 10);

    // Three pieces of 320 bytes make 960 bytes of audio, the length written into the header.
    const QByteArray audio = FakeMscControl::ExpectedAudio(3, 320);
    EXPECT_EQ(image.left(44).toHex(), ExpectedHeader(960).toHex());
    EXPECT_EQ(image.mid(44), audio);
    EXPECT_EQ(m_fake.SessionParams(), "vcn=xiaoyan,speed=50,vol=100,sample_rate=8000,rdn=1");
    EXPECT_EQ(m_fake.Text(), text);
    EXPECT_EQ(m_fake.OpenSessions(), 0);
    // The session parameters show speed 10 sent as 50, and no session is left open afterwards.
    EXPECT_GT(m_events.processed, 3); // window events ran between the fetches
}

TEST_F(NetworkSpeechEngineTest, AcceptedTextWithoutAudioGivesTheBareHeader)
{
    // No audio pieces at all still gives the 44-byte header with zero lengths in it.
    m_fake.SetAudio(0, 320);
    const QByteArray image = m_engine.SynthesizeNetworkSpeech("abc", 0, 10);
    EXPECT_EQ(image.toHex(), ExpectedHeader(0).toHex());
    EXPECT_EQ(m_fake.OpenSessions(), 0);
}

TEST_F(NetworkSpeechEngineTest, FailuresGiveNothingAndEndTheSession)
{
    // A failure at any of the three service steps gives an empty image and leaves no session open.
    for (const char* entryPoint : {"QTTSSessionBegin", "QTTSTextPut", "QTTSAudioGet"}) {
        FakeMscControl fake;
        fake.SetError(entryPoint, 10114);
        EXPECT_TRUE(m_engine.SynthesizeNetworkSpeech("abc", 0, 10).isEmpty()) << entryPoint;
        EXPECT_EQ(fake.OpenSessions(), 0) << entryPoint;
    }
}

TEST_F(NetworkSpeechEngineTest, SessionParametersFollowVoiceAndSpeed)
{
    struct Case
    {
        int voice;
        int speed;
        const char* params;
    };
    // Speed is scaled by 5 (0, 10 and 20 become 0, 50 and 100). Voices 0 to 26 name a voice, while
    // -1 and 27 leave vcn empty.
    const Case cases[] = {
        {0, 10, "vcn=xiaoyan,speed=50,vol=100,sample_rate=8000,rdn=1"},
        {26, 0, "vcn=aisxlin,speed=0,vol=100,sample_rate=8000,rdn=1"},
        {16, 20, "vcn=aisBABYXu,speed=100,vol=100,sample_rate=8000,rdn=1"},
        {-1, 10, "vcn=,speed=50,vol=100,sample_rate=8000,rdn=1"},
        {27, 10, "vcn=,speed=50,vol=100,sample_rate=8000,rdn=1"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(NetworkSpeechEngine::SessionParams(test.voice, test.speed), test.params);
    // The parameters SessionParams builds are the ones that actually reach the library.
    m_engine.SynthesizeNetworkSpeech("abc", -1, 20);
    EXPECT_EQ(m_fake.SessionParams(), "vcn=,speed=100,vol=100,sample_rate=8000,rdn=1");
}

TEST_F(NetworkSpeechEngineTest, LogsInWithTheGivenAppId)
{
    EXPECT_TRUE(m_engine.IsAvailable());
    EXPECT_TRUE(m_engine.LogInSpeechService("5ec7e7ab"));
    EXPECT_EQ(m_fake.LoginParams(), "appid=5ec7e7ab,work_dir=.");
    EXPECT_TRUE(m_fake.LoggedIn());
    m_engine.LogOut();
    EXPECT_FALSE(m_fake.LoggedIn());

    m_fake.SetError("MSPLogin", 10106);
    EXPECT_FALSE(m_engine.LogInSpeechService("5ec7e7ab"));
    EXPECT_FALSE(m_engine.LoggedIn());
}

TEST_F(NetworkSpeechEngineTest, WithoutAnAppIdOrAUsableLibraryTheServiceIsNotUsed)
{
    // An empty app id skips the log-in call entirely, so the library never sees any log-in
    // parameters, and LogOut with nothing logged in is harmless.
    EXPECT_FALSE(m_engine.LogInSpeechService(QByteArray()));
    EXPECT_FALSE(m_engine.LoggedIn());
    EXPECT_TRUE(m_fake.LoginParams().isEmpty()) << "no log-in without an id";
    m_engine.LogOut(); // nothing to log out of

    // An empty path, a missing file and a library that lacks entry points all make log-in fail,
    // and LogOut still runs after each.
    for (const QString& path :
         {QString(), QStringLiteral("/nonexistent/libmsc.so"), FakeMscControl::IncompleteLibraryPath()}) {
        LibraryNetworkSpeechService service(path);
        NetworkSpeechEngine engine(service, m_events);
        EXPECT_FALSE(engine.LogInSpeechService("5ec7e7ab")) << path.toStdString();
        EXPECT_FALSE(engine.LoggedIn()) << path.toStdString();
        engine.LogOut();
    }
}

TEST(NetworkSpeechEngineCallsTest, EndsASessionOnlyWhenOneBegan)
{
    struct Case
    {
        const char* failing;
        QStringList calls;
    };
    // SessionEnd follows only once SessionBegin has succeeded. A success yields 44 header bytes
    // plus the scripted audio.
    const Case cases[] = {
        {"begin", {"SessionBegin"}},
        {"text", {"SessionBegin", "TextPut", "SessionEnd"}},
        {"audio", {"SessionBegin", "TextPut", "AudioGet", "SessionEnd"}},
        {"", {"SessionBegin", "TextPut", "AudioGet", "SessionEnd"}},
    };
    for (const Case& test : cases) {
        ScriptedSpeechService service;
        const QByteArray failing(test.failing);
        service.sessionBeginError = failing == "begin" ? 10114 : 0;
        service.textPutError = failing == "text" ? 10114 : 0;
        service.audioError = failing == "audio" ? 10114 : 0;
        FakeWindowEvents events;
        NetworkSpeechEngine engine(service, events);
        const QByteArray image = engine.SynthesizeNetworkSpeech("abc", 0, 10);
        EXPECT_EQ(service.calls, test.calls) << test.failing;
        EXPECT_EQ(image.size(), failing.isEmpty() ? 44 + service.audio.size() : 0) << test.failing;
    }
}

TEST(NetworkSpeechEngineCallsTest, GivesUpOnAServiceThatNeverFinishes)
{
    ScriptedSpeechService service;
    service.neverFinishes = true;
    FakeWindowEvents events;
    // The third argument bounds the wait for audio. Against a service that never finishes, the
    // engine returns nothing and ends the session exactly once.
    NetworkSpeechEngine engine(service, events, 20);
    EXPECT_TRUE(engine.SynthesizeNetworkSpeech("abc", 0, 10).isEmpty());
    EXPECT_EQ(service.calls.last(), "SessionEnd");
    EXPECT_EQ(service.calls.count(QStringLiteral("SessionEnd")), 1);
}

// The program is asked to end while the audio is awaited: the synthesis ends with the session at once,
// long before its time limit.
TEST(NetworkSpeechEngineCallsTest, GivesUpWhenTheProgramEnds)
{
    ScriptedSpeechService service;
    service.neverFinishes = true;
    FakeWindowEvents events;
    // The exit is flagged during the third round of window events, and the engine stops right
    // there, so the count stays at 3.
    events.onProcess = [&] {
        if (events.processed == 3)
            events.ending = true;
    };
    NetworkSpeechEngine engine(service, events);
    EXPECT_TRUE(engine.SynthesizeNetworkSpeech("abc", 0, 10).isEmpty());
    EXPECT_EQ(events.processed, 3);
    EXPECT_EQ(service.calls.last(), "SessionEnd");
}

TEST(NetworkSpeechEngineCallsTest, MissingLibraryIsQuietlyUnavailable)
{
    // A library path with no file behind it leaves the engine unavailable; log-in fails and
    // synthesis gives an empty image.
    LibraryNetworkSpeechService service(QStringLiteral("/nonexistent/libmsc.so"));
    FakeWindowEvents events;
    NetworkSpeechEngine engine(service, events);
    EXPECT_FALSE(engine.IsAvailable());
    EXPECT_FALSE(engine.LogInSpeechService("5ec7e7ab"));
    EXPECT_TRUE(engine.SynthesizeNetworkSpeech("abc", 0, 10).isEmpty());
}

} // namespace
