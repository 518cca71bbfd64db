#pragma once

#include <QString>

#include "counter/services/speech/NetworkSpeechService.h"
#include "platform/speech/NetworkSpeechLibrary.h"

// The network speech service through its client library, loaded from `libraryPath` at the first call.
// A library that is missing or lacks an entry point makes every call fail; that is noted once in the
// program's log, never shown to the staff.
class LibraryNetworkSpeechService final : public NetworkSpeechService
{
public:
    explicit LibraryNetworkSpeechService(QString libraryPath);

    bool IsAvailable() override;
    std::function<int()>
    LoginCall(const QByteArray& user, const QByteArray& password, const QByteArray& params) override;
    int Logout() override;
    QByteArray SessionBegin(const QByteArray& params, int* error) override;
    int TextPut(const QByteArray& sessionId, const QByteArray& text, const QByteArray& params) override;
    NetworkSpeechLibrary::Audio AudioGet(const QByteArray& sessionId) override;
    int SessionEnd(const QByteArray& sessionId, const QByteArray& hints) override;

private:
    NetworkSpeechLibrary m_library;
};
