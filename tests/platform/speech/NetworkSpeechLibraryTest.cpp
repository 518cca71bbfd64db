/*
 * Tests NetworkSpeechLibrary, which loads a speech service's shared library from a path and passes
 * its log-in, session, text, audio and log-out calls through, returning the service's error codes.
 * A fake library, steered through FakeMscControl, records what it is given and fails where it is
 * told to. Without the library or one of its entry points, every call answers kUnavailable. The
 * library is loaded at the first call rather than at construction, and a pending log-in call keeps
 * it loaded. A path naming a file of the open database is refused and logged.
 */
#include "platform/speech/NetworkSpeechLibrary.h"

#include <gtest/gtest.h>

#include <functional>

#include <dlfcn.h>

#include <QFile>

#include "common/GbkCodec.h"
#include "tests/platform/speech/fake_msc/FakeMscControl.h"
#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

const QByteArray kSessionParams = "vcn=xiaoyan,speed=50,vol=100,sample_rate=8000,rdn=1";

// One synthesis as the speech service runs it: the audio, or the first error code met.
struct Synthesis
{
    QByteArray audio;
    int error = 0;
};

// Begins a session and stops at once if that fails. Otherwise it puts the text and polls for audio
// until the service says finished or reports an error, and in either case it ends the session.
Synthesis Synthesize(NetworkSpeechLibrary& library, const QByteArray& text)
{
    Synthesis result;
    const QByteArray session = library.SessionBegin(kSessionParams, &result.error);
    if (result.error != 0)
        return result;
    result.error = library.TextPut(session, text, "");
    // At most 100 polls, so a service that never finishes cannot hang the test.
    for (int poll = 0; result.error == 0 && poll < 100; ++poll) {
        const NetworkSpeechLibrary::Audio audio = library.AudioGet(session);
        result.audio += audio.bytes;
        result.error = audio.error;
        if (audio.status == NetworkSpeechLibrary::kSynthesisFinished)
            break;
    }
    library.SessionEnd(session, "");
    return result;
}

} // namespace

TEST(NetworkSpeechLibraryTest, FullSessionDeliversTheServicesAudio)
{
    FakeMscControl fake;
    fake.SetAudio(4, 160);
    NetworkSpeechLibrary library(FakeMscControl::LibraryPath());
    ASSERT_TRUE(library.IsAvailable());

    EXPECT_EQ(library.Login("", "", "appid=c4d09f31,work_dir=."), 0);
    EXPECT_EQ(fake.LoginParams(), "appid=c4d09f31,work_dir=.");
    EXPECT_TRUE(fake.LoggedIn());

    const QByteArray text = Gbk::Encode(QStringLiteral("请注意,12号机呼叫网管"));
    const Synthesis synthesis = Synthesize(library, text);
    EXPECT_EQ(synthesis.error, 0);
    // The pieces must join into the fake's audio for the same SetAudio arguments.
    EXPECT_EQ(synthesis.audio, FakeMscControl::ExpectedAudio(4, 160));
    EXPECT_EQ(fake.SessionParams(), kSessionParams);
    EXPECT_EQ(fake.Text(), text);
    // SessionEnd really closed the fake's session.
    EXPECT_EQ(fake.OpenSessions(), 0);

    // A text the service turns into no audio finishes with nothing delivered.
    fake.SetAudio(0, 0);
    const Synthesis silent = Synthesize(library, "x");
    EXPECT_EQ(silent.error, 0);
    EXPECT_TRUE(silent.audio.isEmpty());

    EXPECT_EQ(library.Logout(), 0);
    EXPECT_FALSE(fake.LoggedIn());
}

TEST(NetworkSpeechLibraryTest, RefusalsComeBackAsTheServicesErrorCodes)
{
    struct Case
    {
        const char* entryPoint;
        int error;
    };
    // Each entry point is refused in its own run, with a fresh fake and library, so one refusal
    // cannot hide behind another.
    const Case cases[] = {{"QTTSSessionBegin", 10107}, {"QTTSTextPut", 10109}, {"QTTSAudioGet", 10200}};
    for (const Case& c : cases) {
        FakeMscControl fake;
        fake.SetError(c.entryPoint, c.error);
        NetworkSpeechLibrary library(FakeMscControl::LibraryPath());
        const Synthesis synthesis = Synthesize(library, "text");
        EXPECT_EQ(synthesis.error, c.error) << c.entryPoint;
        EXPECT_TRUE(synthesis.audio.isEmpty()) << c.entryPoint;
        // No session stays open: either none was begun, or Synthesize ended it after the refusal.
        EXPECT_EQ(fake.OpenSessions(), 0) << c.entryPoint;
    }

    FakeMscControl fake;
    fake.SetError("MSPLogin", 10106);
    NetworkSpeechLibrary library(FakeMscControl::LibraryPath());
    EXPECT_EQ(library.Login("", "", "appid=c4d09f31,work_dir=."), 10106);
    EXPECT_FALSE(fake.LoggedIn());
}

// The counter may end while its log-in waits for the service on a thread of its own: the call then
// outlives the library object, and must still find the library's code when the service answers.
TEST(NetworkSpeechLibraryTest, ALogInCallOutlivingTheLibraryObjectKeepsTheLibraryLoaded)
{
    std::function<int()> login;
    {
        const FakeMscControl fake;
        NetworkSpeechLibrary library(FakeMscControl::LibraryPath());
        login = library.LoginCall("", "", "appid=c4d09f31,work_dir=.");
    }
    // Neither the library object nor the fake's control holds it open any more.
    void* stillLoaded = dlopen(QFile::encodeName(FakeMscControl::LibraryPath()).constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(stillLoaded, nullptr) << "the call holds the library";
    dlclose(stillLoaded);
    EXPECT_EQ(login(), 0);
}

TEST(NetworkSpeechLibraryTest, MissingLibraryOrEntryPointMakesTheServiceUnavailable)
{
    TempProgramFolder folder;
    // The paths are a file that does not exist, a library lacking an entry point, and an empty
    // path.
    const QString paths[] = {folder.FilePath("msc/libmsc.so"), FakeMscControl::IncompleteLibraryPath(), QString()};
    for (const QString& path : paths) {
        NetworkSpeechLibrary library(path);
        EXPECT_FALSE(library.IsAvailable()) << path.toStdString();
        EXPECT_EQ(library.Login("", "", "appid=c4d09f31,work_dir=."), NetworkSpeechLibrary::kUnavailable);
        int error = 0;
        EXPECT_TRUE(library.SessionBegin(kSessionParams, &error).isEmpty());
        EXPECT_EQ(error, NetworkSpeechLibrary::kUnavailable);
        EXPECT_EQ(library.TextPut("s", "text", ""), NetworkSpeechLibrary::kUnavailable);
        EXPECT_EQ(library.AudioGet("s").error, NetworkSpeechLibrary::kUnavailable);
        EXPECT_EQ(library.SessionEnd("s", ""), NetworkSpeechLibrary::kUnavailable);
        EXPECT_EQ(library.Logout(), NetworkSpeechLibrary::kUnavailable);
    }
}

TEST(NetworkSpeechLibraryTest, ALibraryPathToAFileOfTheOpenDatabaseIsNeverOpened)
{
    TempProgramFolder folder;
    const TestDatabase database;
    // When a process closes any descriptor it holds on a file, it loses its POSIX locks on that
    // file, SQLite's among them. An unchanged lock count shows the file was never opened.
    const int locks = DatabaseLocksHeld(database.Path());
    ASSERT_GT(locks, 0);
    for (const DatabaseSpelling& spelling : DatabaseSpellings(database.Path(), folder.FilePath("libmsc.so"))) {
        const LogCapture log;
        NetworkSpeechLibrary library(spelling.path);
        EXPECT_FALSE(library.IsAvailable()) << spelling.what;
        EXPECT_EQ(DatabaseLocksHeld(database.Path()), locks) << "SQLite's locks are kept: " << spelling.what;
        // Each refusal names the path in a warning.
        EXPECT_TRUE(log.Warnings().join(u'\n').contains(spelling.path)) << "the refusal is logged: " << spelling.what;
    }
}

TEST(NetworkSpeechLibraryTest, LibraryIsLoadedAtTheFirstCall)
{
    TempProgramFolder folder;
    const QString path = folder.FilePath("libmsc.so");
    NetworkSpeechLibrary library(path);
    // The file appears only after the object is made, so the library is looked for at the first
    // call, not in the constructor.
    ASSERT_TRUE(QFile::copy(FakeMscControl::LibraryPath(), path));
    EXPECT_TRUE(library.IsAvailable());
}

TEST(NetworkSpeechLibraryTest, ApplicationIdIsNeverLogged)
{
    const QByteArray secretParams = "appid=5ec7e7ab,work_dir=.";
    LogCapture log;
    {
        NetworkSpeechLibrary missing(QStringLiteral("/nonexistent/libmsc.so"));
        missing.Login("", "", secretParams);
    }
    {
        FakeMscControl fake;
        fake.SetError("MSPLogin", 10106);
        NetworkSpeechLibrary library(FakeMscControl::LibraryPath());
        library.Login("", "", secretParams);
    }
    EXPECT_FALSE(log.All().isEmpty()); // the missing library was reported
    // Neither the missing library's report nor the refused log-in writes the application id.
    EXPECT_FALSE(log.All().contains("5ec7e7ab"));
}
