// The fake network speech library. Every session turns its text into canned audio: a number of pieces
// of the same size (FakeMscSetAudio), delivered one per QTTSAudioGet after one empty poll.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "tests/platform/speech/fake_msc/FakeMscPattern.h"

#define FAKE_MSC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Session
{
    std::string id;
    int piecesLeft = 0;
    int nextPiece = 0;
    bool polledEmpty = false;
    std::string buffer;
};

struct FakeState
{
    std::map<std::string, int> errors; // entry point name -> error code it answers
    int pieces = 3;
    int pieceBytes = 320;
    bool loggedIn = false;
    std::string loginParams;
    std::string sessionParams;
    std::string text;
    int sessionCounter = 0;
    std::map<std::string, Session> sessions;
};

FakeState& State()
{
    static FakeState state;
    return state;
}

int ErrorOf(const char* entryPoint)
{
    const auto found = State().errors.find(entryPoint);
    return found == State().errors.end() ? 0 : found->second;
}

Session* FindSession(const char* id)
{
    if (!id)
        return nullptr;
    const auto found = State().sessions.find(id);
    return found == State().sessions.end() ? nullptr : &found->second;
}

constexpr int kErrorInvalidSession = 10108;

// The entry points held back, as a slow service would hold them: MSPLogin blocks (on the caller's thread)
// until released, QTTSAudioGet answers "nothing yet". Apart from the state above, since a log-in may wait
// on a thread of its own while a test resets the fake.
struct Holds
{
    std::mutex mutex;
    std::condition_variable released;
    std::set<std::string> held;
};

Holds& TheHolds()
{
    static Holds holds;
    return holds;
}

[[maybe_unused]] bool IsHeld(const char* entryPoint)
{
    const std::lock_guard lock(TheHolds().mutex);
    return TheHolds().held.count(entryPoint) > 0;
}

// Blocks while `entryPoint` is held, for a minute at most, as the real service's time-out.
void WaitWhileHeld(const char* entryPoint)
{
    std::unique_lock lock(TheHolds().mutex);
    TheHolds().released.wait_for(
        lock, std::chrono::seconds(60), [&] { return TheHolds().held.count(entryPoint) == 0; });
}

} // namespace

FAKE_MSC_EXPORT int MSPLogin(const char* user, const char* password, const char* params)
{
    (void)user;
    (void)password;
    WaitWhileHeld("MSPLogin");
    State().loginParams = params ? params : "";
    const int error = ErrorOf("MSPLogin");
    State().loggedIn = error == 0;
    return error;
}

FAKE_MSC_EXPORT int MSPLogout()
{
    State().loggedIn = false;
    return 0;
}

FAKE_MSC_EXPORT const char* QTTSSessionBegin(const char* params, int* error)
{
    State().sessionParams = params ? params : "";
    *error = ErrorOf("QTTSSessionBegin");
    if (*error != 0)
        return nullptr;
    const std::string id = "fake-session-" + std::to_string(++State().sessionCounter);
    Session& session = State().sessions[id];
    session.id = id;
    return session.id.c_str();
}

FAKE_MSC_EXPORT int QTTSTextPut(const char* sessionId, const char* text, unsigned int length, const char* params)
{
    (void)params;
    Session* session = FindSession(sessionId);
    if (!session)
        return kErrorInvalidSession;
    State().text.assign(text, length);
    if (const int error = ErrorOf("QTTSTextPut"))
        return error;
    session->piecesLeft = State().pieces;
    return 0;
}

#ifndef FAKE_MSC_WITHOUT_AUDIO_GET
FAKE_MSC_EXPORT const void* QTTSAudioGet(const char* sessionId, unsigned int* length, int* status, int* error)
{
    *length = 0;
    *status = 1;
    Session* session = FindSession(sessionId);
    if (!session) {
        *error = kErrorInvalidSession;
        return nullptr;
    }
    *error = ErrorOf("QTTSAudioGet");
    if (*error != 0 || IsHeld("QTTSAudioGet"))
        return nullptr;
    // The real service answers "nothing yet" before its first audio; callers must keep asking.
    if (!session->polledEmpty) {
        session->polledEmpty = true;
        if (session->piecesLeft == 0)
            *status = 2;
        return nullptr;
    }
    if (session->piecesLeft == 0) {
        *status = 2;
        return nullptr;
    }
    session->buffer.clear();
    for (int index = 0; index < State().pieceBytes; ++index)
        session->buffer.push_back(FakeMscPattern::Byte(session->nextPiece, index));
    ++session->nextPiece;
    --session->piecesLeft;
    *length = static_cast<unsigned int>(session->buffer.size());
    *status = session->piecesLeft == 0 ? 2 : 1;
    return session->buffer.data();
}
#endif

FAKE_MSC_EXPORT int QTTSSessionEnd(const char* sessionId, const char* hints)
{
    (void)hints;
    if (!sessionId || State().sessions.erase(sessionId) == 0)
        return kErrorInvalidSession;
    return 0;
}

// Control of the fake, for tests.

FAKE_MSC_EXPORT void FakeMscHold(const char* entryPoint, int held)
{
    const std::lock_guard lock(TheHolds().mutex);
    if (held != 0)
        TheHolds().held.insert(entryPoint);
    else
        TheHolds().held.erase(entryPoint);
    TheHolds().released.notify_all();
}

FAKE_MSC_EXPORT void FakeMscReset()
{
    {
        const std::lock_guard lock(TheHolds().mutex);
        TheHolds().held.clear();
        TheHolds().released.notify_all();
    }
    State() = FakeState();
}

FAKE_MSC_EXPORT void FakeMscSetError(const char* entryPoint, int error)
{
    State().errors[entryPoint] = error;
}

FAKE_MSC_EXPORT void FakeMscSetAudio(int pieces, int pieceBytes)
{
    State().pieces = pieces;
    State().pieceBytes = pieceBytes;
}

FAKE_MSC_EXPORT const char* FakeMscLoginParams()
{
    return State().loginParams.c_str();
}

FAKE_MSC_EXPORT const char* FakeMscSessionParams()
{
    return State().sessionParams.c_str();
}

FAKE_MSC_EXPORT const char* FakeMscText(int* length)
{
    *length = static_cast<int>(State().text.size());
    return State().text.data();
}

FAKE_MSC_EXPORT int FakeMscOpenSessions()
{
    return static_cast<int>(State().sessions.size());
}

FAKE_MSC_EXPORT int FakeMscLoggedIn()
{
    return State().loggedIn ? 1 : 0;
}
