/*
 * Loads the service's shared library with dlopen once, fills EntryPoints with its six exported
 * functions, and forwards each public call through them, answering kUnavailable when loading
 * failed. Load records the attempt in m_loadTried, so a failed load is neither retried nor warned
 * about twice. The handle lives in a shared_ptr whose deleter calls dlclose, and LoginCall
 * closures share it. Each wrapper passes its QByteArray arguments as null-terminated strings.
 */
#include "platform/speech/NetworkSpeechLibrary.h"

#include <utility>

#include <dlfcn.h>

#include <QDebug>
#include <QFile>

#include "common/files/HeldDatabaseFiles.h"

// The entry points as the service's library exports them (C calling convention).
struct NetworkSpeechLibrary::EntryPoints
{
    int (*login)(const char* user, const char* password, const char* params) = nullptr;
    int (*logout)() = nullptr;
    const char* (*sessionBegin)(const char* params, int* error) = nullptr;
    int (*textPut)(const char* sessionId, const char* text, unsigned int length, const char* params) = nullptr;
    const void* (*audioGet)(const char* sessionId, unsigned int* length, int* status, int* error) = nullptr;
    int (*sessionEnd)(const char* sessionId, const char* hints) = nullptr;
};

namespace {

// Stores the symbol cast to the field's pointer type; false when the name is not exported.
template <typename Function> bool Resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace

NetworkSpeechLibrary::NetworkSpeechLibrary(QString libraryPath) : m_path(std::move(libraryPath)) {}

// Dropping m_handle calls dlclose only once no LoginCall closure still holds a share of it.
NetworkSpeechLibrary::~NetworkSpeechLibrary() = default;

bool NetworkSpeechLibrary::IsAvailable()
{
    return Load() != nullptr;
}

const NetworkSpeechLibrary::EntryPoints* NetworkSpeechLibrary::Load()
{
    // After a failure m_entryPoints stays null, so every later call returns null at once.
    if (m_loadTried)
        return m_entryPoints.get();
    m_loadTried = true;
    if (m_path.isEmpty()) {
        qWarning("Network speech library: no path set, the service is unavailable");
        return nullptr;
    }
    // The setting may name anything: the open database's files are SQLite's alone, and dlopen would open and
    // close one, dropping SQLite's locks on it.
    if (RefuseHeldDatabaseFile(m_path, "Network speech library"))
        return nullptr;
    // RTLD_NOW makes an unresolvable dependency fail here rather than at the first call.
    void* handle = dlopen(QFile::encodeName(m_path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qWarning() << "Network speech library cannot be loaded, the service is unavailable:" << dlerror();
        return nullptr;
    }
    auto entryPoints = std::make_unique<EntryPoints>();
    // && stops at the first missing name, and the handle is closed below, so no partial table is
    // kept.
    const bool complete = Resolve(handle, "MSPLogin", entryPoints->login) &&
                          Resolve(handle, "MSPLogout", entryPoints->logout) &&
                          Resolve(handle, "QTTSSessionBegin", entryPoints->sessionBegin) &&
                          Resolve(handle, "QTTSTextPut", entryPoints->textPut) &&
                          Resolve(handle, "QTTSAudioGet", entryPoints->audioGet) &&
                          Resolve(handle, "QTTSSessionEnd", entryPoints->sessionEnd);
    if (!complete) {
        qWarning() << "Network speech library lacks an entry point, the service is unavailable:" << m_path;
        dlclose(handle);
        return nullptr;
    }
    m_handle = std::shared_ptr<void>(handle, [](void* loaded) { dlclose(loaded); });
    m_entryPoints = std::move(entryPoints);
    return m_entryPoints.get();
}

int NetworkSpeechLibrary::Login(const QByteArray& user, const QByteArray& password, const QByteArray& params)
{
    // Runs the closure at once, so an unloadable library gives kUnavailable here too.
    return LoginCall(user, password, params)();
}

std::function<int()>
NetworkSpeechLibrary::LoginCall(const QByteArray& user, const QByteArray& password, const QByteArray& params)
{
    const EntryPoints* library = Load();
    if (!library)
        return [] { return kUnavailable; };
    // A log-in still waiting for the service when the program ends must not find the library's code gone.
    return [loaded = m_handle, login = library->login, user, password, params] {
        // The byte arrays are captured by value, so the closure keeps its own texts after the
        // caller's are gone.
        return login(user.constData(), password.constData(), params.constData());
    };
}

int NetworkSpeechLibrary::Logout()
{
    const EntryPoints* library = Load();
    if (!library)
        return kUnavailable;
    return library->logout();
}

QByteArray NetworkSpeechLibrary::SessionBegin(const QByteArray& params, int* error)
{
    int code = kUnavailable;
    QByteArray sessionId;
    if (const EntryPoints* library = Load()) {
        // Starts at 0 so the library's own report decides; a missing id then turns success into
        // kUnavailable.
        code = 0;
        const char* id = library->sessionBegin(params.constData(), &code);
        // A session without an id could be neither fed nor ended.
        if (code == 0 && (!id || !*id))
            code = kUnavailable;
        if (code == 0)
            sessionId = QByteArray(id);
    }
    // error may be null; the id alone then shows success (non-empty) or failure (empty).
    if (error)
        *error = code;
    return sessionId;
}

int NetworkSpeechLibrary::TextPut(const QByteArray& sessionId, const QByteArray& text, const QByteArray& params)
{
    const EntryPoints* library = Load();
    if (!library)
        return kUnavailable;
    // The length is the byte count of text, without its terminating zero.
    return library->textPut(
        sessionId.constData(), text.constData(), static_cast<unsigned int>(text.size()), params.constData());
}

NetworkSpeechLibrary::Audio NetworkSpeechLibrary::AudioGet(const QByteArray& sessionId)
{
    Audio audio;
    const EntryPoints* library = Load();
    if (!library) {
        audio.error = kUnavailable;
        return audio;
    }
    unsigned int length = 0;
    const void* bytes = library->audioGet(sessionId.constData(), &length, &audio.status, &audio.error);
    // A null pointer or zero length leaves bytes empty, meaning nothing is ready yet.
    if (bytes && length > 0)
        audio.bytes = QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(length));
    return audio;
}

int NetworkSpeechLibrary::SessionEnd(const QByteArray& sessionId, const QByteArray& hints)
{
    const EntryPoints* library = Load();
    if (!library)
        return kUnavailable;
    return library->sessionEnd(sessionId.constData(), hints.constData());
}
