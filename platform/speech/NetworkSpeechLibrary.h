#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

// The network speech service's client library, loaded at run time from a path the caller gives and
// reached through its six entry points. The library is opened at the first call of any of them; when it
// or one of its entry points is missing, every call fails with kUnavailable and the service is treated as
// unavailable. Texts are passed as bytes (the service takes GBK). Window thread only. Nothing passed in,
// the application id above all, is ever logged.
class NetworkSpeechLibrary final
{
public:
    // The error code of every call while the library cannot be used, and of a session begin that
    // returned no session.
    static constexpr int kUnavailable = -1;
    // The synthesis status that AudioGet reports once the service has delivered all the audio.
    static constexpr int kSynthesisFinished = 2;

    struct Audio
    {
        QByteArray bytes; // the next audio bytes; empty when none are ready yet
        int status = 0;   // kSynthesisFinished at the end
        int error = 0;    // 0 = success
    };

    explicit NetworkSpeechLibrary(QString libraryPath);
    ~NetworkSpeechLibrary();
    NetworkSpeechLibrary(const NetworkSpeechLibrary&) = delete;
    NetworkSpeechLibrary& operator=(const NetworkSpeechLibrary&) = delete;

    // Loads the library if that has not been tried yet; true when all six entry points are there.
    bool IsAvailable();

    // MSPLogin: 0 = logged in.
    int Login(const QByteArray& user, const QByteArray& password, const QByteArray& params);
    // MSPLogin as a call that may run on any thread, once: the library stays loaded until the call has
    // returned, even after this object is gone.
    std::function<int()> LoginCall(const QByteArray& user, const QByteArray& password, const QByteArray& params);
    // MSPLogout: 0 = logged out.
    int Logout();
    // QTTSSessionBegin: the session id, empty with *error set when the service refused the session.
    QByteArray SessionBegin(const QByteArray& params, int* error);
    // QTTSTextPut: 0 = the text was accepted.
    int TextPut(const QByteArray& sessionId, const QByteArray& text, const QByteArray& params);
    // QTTSAudioGet: the next piece of audio, copied out of the library's buffer.
    Audio AudioGet(const QByteArray& sessionId);
    // QTTSSessionEnd: 0 = ended.
    int SessionEnd(const QByteArray& sessionId, const QByteArray& hints);

private:
    struct EntryPoints;

    const EntryPoints* Load();

    QString m_path;
    std::shared_ptr<void> m_handle; // unloads the library with its last holder
    std::unique_ptr<EntryPoints> m_entryPoints;
    bool m_loadTried = false;
};
