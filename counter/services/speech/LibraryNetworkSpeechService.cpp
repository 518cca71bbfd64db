/*
 * Implements NetworkSpeechService by passing each call, with its arguments, straight to the
 * NetworkSpeechLibrary it owns and returning that library's result unchanged. Availability, codes
 * and audio all come from the library.
 */
#include "counter/services/speech/LibraryNetworkSpeechService.h"

#include <utility>

// The path is only stored here; the header says the library is loaded at the first call.
LibraryNetworkSpeechService::LibraryNetworkSpeechService(QString libraryPath) : m_library(std::move(libraryPath)) {}

bool LibraryNetworkSpeechService::IsAvailable()
{
    return m_library.IsAvailable();
}

std::function<int()>
LibraryNetworkSpeechService::LoginCall(const QByteArray& user, const QByteArray& password, const QByteArray& params)
{
    // The returned callable comes directly from the library, so it can run apart from this object.
    return m_library.LoginCall(user, password, params);
}

int LibraryNetworkSpeechService::Logout()
{
    return m_library.Logout();
}

QByteArray LibraryNetworkSpeechService::SessionBegin(const QByteArray& params, int* error)
{
    return m_library.SessionBegin(params, error);
}

int LibraryNetworkSpeechService::TextPut(const QByteArray& sessionId, const QByteArray& text, const QByteArray& params)
{
    return m_library.TextPut(sessionId, text, params);
}

NetworkSpeechLibrary::Audio LibraryNetworkSpeechService::AudioGet(const QByteArray& sessionId)
{
    return m_library.AudioGet(sessionId);
}

int LibraryNetworkSpeechService::SessionEnd(const QByteArray& sessionId, const QByteArray& hints)
{
    return m_library.SessionEnd(sessionId, hints);
}
