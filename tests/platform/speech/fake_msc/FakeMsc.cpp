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

// Everything the fake keeps, under one lock: the program logs in on a thread of its own, which may still
// be inside MSPLogin while the test reads, changes or resets the rest.
struct Fake
{
    std::mutex mutex;
    std::condition_variable changed; // a hold was lifted, or a call left the fake
    FakeState state;
    // The entry points held back, as a slow service would hold them: MSPLogin blocks (on the caller's
    // thread) until released, QTTSAudioGet answers "nothing yet". Apart from the state, which a reset
    // replaces only once the calls it held have left.
    std::set<std::string> held;
    int callsInside = 0; // entry points running now, held ones included
    int callsHeld = 0;   // of those, the ones waiting for their hold to be lifted

    // The library goes with its last holder, which may be the log-in's thread: taking the lock orders its
    // end after everything done under it on the other threads.
    ~Fake() { const std::lock_guard lock(mutex); }
};

Fake& TheFake()
{
    static Fake fake;
    return fake;
}

// One entry point's stay in the fake: the lock all along, but for the wait of a hold; counted, so that
// a reset can wait until a released call has left.
class Call final
{
public:
    Call() : m_lock(TheFake().mutex) { ++TheFake().callsInside; }
    ~Call()
    {
        --TheFake().callsInside;
        TheFake().changed.notify_all();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    FakeState& State() { return TheFake().state; }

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

    bool IsHeld(const char* entryPoint) { return TheFake().held.count(entryPoint) > 0; }

    // Blocks while `entryPoint` is held, for a minute at most, as the real service's time-out.
    void WaitWhileHeld(const char* entryPoint)
    {
        Fake& fake = TheFake();
        ++fake.callsHeld;
        fake.changed.wait_for(m_lock, std::chrono::seconds(60), [&] { return fake.held.count(entryPoint) == 0; });
        --fake.callsHeld;
    }

private:
    std::unique_lock<std::mutex> m_lock;
};

constexpr int kErrorInvalidSession = 10108;

// How long a reset waits for the calls still inside to leave once their holds are lifted: they need no
// more than a moment, even on a loaded machine under a checker.
constexpr auto kLeaveLimit = std::chrono::seconds(30);

} // namespace

FAKE_MSC_EXPORT int MSPLogin(const char* user, const char* password, const char* params)
{
    (void)user;
    (void)password;
    Call call;
    call.WaitWhileHeld("MSPLogin");
    call.State().loginParams = params ? params : "";
    const int error = call.ErrorOf("MSPLogin");
    call.State().loggedIn = error == 0;
    return error;
}

FAKE_MSC_EXPORT int MSPLogout()
{
    Call call;
    call.State().loggedIn = false;
    return 0;
}

FAKE_MSC_EXPORT const char* QTTSSessionBegin(const char* params, int* error)
{
    Call call;
    call.State().sessionParams = params ? params : "";
    *error = call.ErrorOf("QTTSSessionBegin");
    if (*error != 0)
        return nullptr;
    const std::string id = "fake-session-" + std::to_string(++call.State().sessionCounter);
    Session& session = call.State().sessions[id];
    session.id = id;
    return session.id.c_str();
}

FAKE_MSC_EXPORT int QTTSTextPut(const char* sessionId, const char* text, unsigned int length, const char* params)
{
    (void)params;
    Call call;
    Session* session = call.FindSession(sessionId);
    if (!session)
        return kErrorInvalidSession;
    call.State().text.assign(text, length);
    if (const int error = call.ErrorOf("QTTSTextPut"))
        return error;
    session->piecesLeft = call.State().pieces;
    return 0;
}

#ifndef FAKE_MSC_WITHOUT_AUDIO_GET
FAKE_MSC_EXPORT const void* QTTSAudioGet(const char* sessionId, unsigned int* length, int* status, int* error)
{
    Call call;
    *length = 0;
    *status = 1;
    Session* session = call.FindSession(sessionId);
    if (!session) {
        *error = kErrorInvalidSession;
        return nullptr;
    }
    *error = call.ErrorOf("QTTSAudioGet");
    if (*error != 0 || call.IsHeld("QTTSAudioGet"))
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
    for (int index = 0; index < call.State().pieceBytes; ++index)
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
    Call call;
    if (!sessionId || call.State().sessions.erase(sessionId) == 0)
        return kErrorInvalidSession;
    return 0;
}

// Control of the fake, for tests. What it reads out is copied under the lock into `to` through `append`:
// a pointer into the state would not outlive a call that changes it.

using FakeMscAppend = void (*)(void* to, const char* bytes, int length);

FAKE_MSC_EXPORT void FakeMscHold(const char* entryPoint, int held)
{
    Fake& fake = TheFake();
    const std::lock_guard lock(fake.mutex);
    if (held != 0)
        fake.held.insert(entryPoint);
    else
        fake.held.erase(entryPoint);
    fake.changed.notify_all();
}

// The fake as loaded, once no call is inside any more; 0 (and nothing reset) when one is still inside
// after the limit.
FAKE_MSC_EXPORT int FakeMscReset()
{
    Fake& fake = TheFake();
    std::unique_lock lock(fake.mutex);
    fake.held.clear();
    fake.changed.notify_all();
    if (!fake.changed.wait_for(lock, kLeaveLimit, [&] { return fake.callsInside == 0; }))
        return 0;
    fake.state = FakeState();
    return 1;
}

FAKE_MSC_EXPORT int FakeMscHeldCalls()
{
    const std::lock_guard lock(TheFake().mutex);
    return TheFake().callsHeld;
}

FAKE_MSC_EXPORT void FakeMscSetError(const char* entryPoint, int error)
{
    const std::lock_guard lock(TheFake().mutex);
    TheFake().state.errors[entryPoint] = error;
}

FAKE_MSC_EXPORT void FakeMscSetAudio(int pieces, int pieceBytes)
{
    const std::lock_guard lock(TheFake().mutex);
    TheFake().state.pieces = pieces;
    TheFake().state.pieceBytes = pieceBytes;
}

FAKE_MSC_EXPORT void FakeMscLoginParams(FakeMscAppend append, void* to)
{
    const std::lock_guard lock(TheFake().mutex);
    const std::string& params = TheFake().state.loginParams;
    append(to, params.data(), static_cast<int>(params.size()));
}

FAKE_MSC_EXPORT void FakeMscSessionParams(FakeMscAppend append, void* to)
{
    const std::lock_guard lock(TheFake().mutex);
    const std::string& params = TheFake().state.sessionParams;
    append(to, params.data(), static_cast<int>(params.size()));
}

FAKE_MSC_EXPORT void FakeMscText(FakeMscAppend append, void* to)
{
    const std::lock_guard lock(TheFake().mutex);
    const std::string& text = TheFake().state.text;
    append(to, text.data(), static_cast<int>(text.size()));
}

FAKE_MSC_EXPORT int FakeMscOpenSessions()
{
    const std::lock_guard lock(TheFake().mutex);
    return static_cast<int>(TheFake().state.sessions.size());
}

FAKE_MSC_EXPORT int FakeMscLoggedIn()
{
    const std::lock_guard lock(TheFake().mutex);
    return TheFake().state.loggedIn ? 1 : 0;
}
