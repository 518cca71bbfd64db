#pragma once

#include <functional>

#include <QByteArray>

#include "platform/speech/NetworkSpeechLibrary.h"

// The six calls of the network speech service as the counter makes them; LibraryNetworkSpeechService
// reaches the real library, tests put recording fakes in its place. Codes: 0 = success. Window thread only.
class NetworkSpeechService
{
public:
    virtual ~NetworkSpeechService() = default;

    // Whether the service can be reached at all (its library is there with every entry point).
    virtual bool IsAvailable() = 0;

    // MSPLogin as a call that may run on a thread of its own, since the service may take up to a minute to
    // answer: it owns everything it needs and may outlive this service.
    virtual std::function<int()>
    LoginCall(const QByteArray& user, const QByteArray& password, const QByteArray& params) = 0;
    virtual int Logout() = 0;
    // The session id; empty, with *error not 0, when the service refused the session.
    virtual QByteArray SessionBegin(const QByteArray& params, int* error) = 0;
    virtual int TextPut(const QByteArray& sessionId, const QByteArray& text, const QByteArray& params) = 0;
    virtual NetworkSpeechLibrary::Audio AudioGet(const QByteArray& sessionId) = 0;
    virtual int SessionEnd(const QByteArray& sessionId, const QByteArray& hints) = 0;
};
