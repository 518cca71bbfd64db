#include "counter/services/speech/NetworkSpeechEngine.h"

#include <QElapsedTimer>

#include "counter/services/speech/NetworkSpeechService.h"
#include "counter/services/waiting/WaitForWork.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/speech/WavFile.h"

namespace {

constexpr const char* VoiceNames[NetworkSpeechEngine::kVoiceCount] = {
    "xiaoyan", "xiaoqi",    "aisxyan",  "aisjinger", "aisxping",  "ziqi",     "yefang",  "aismengchun", "aisxmeng",
    "xiaoyu",  "aisxiaoyu", "aisduoxu", "aisjiuxu",  "niyang",    "aisnn",    "xiaoai",  "aisBABYXu",   "aisDuck",
    "aisxxin", "xiaomei",   "aisxmei",  "aisdalong", "aisxqiang", "aisxrong", "aisxkun", "aisxqian",    "aisxlin",
};

// The service delivers 16-bit mono PCM at this rate, as the session parameters ask.
constexpr int SampleRate = 8000;

} // namespace

NetworkSpeechEngine::NetworkSpeechEngine(NetworkSpeechService& service, WindowEvents& events, int audioTimeLimitMs)
    : m_service(service), m_events(events), m_audioTimeLimitMs(audioTimeLimitMs)
{
}

QByteArray NetworkSpeechEngine::VoiceName(int index)
{
    if (index < 0 || index >= kVoiceCount)
        return {};
    return QByteArray(VoiceNames[index]);
}

QByteArray NetworkSpeechEngine::SessionParams(int voiceIndex, int speedPosition)
{
    return "vcn=" + VoiceName(voiceIndex) + ",speed=" + QByteArray::number(speedPosition * 5) +
           ",vol=100,sample_rate=8000,rdn=1";
}

bool NetworkSpeechEngine::LogInSpeechService(const QByteArray& appId)
{
    m_loginCode = NetworkSpeechLibrary::kUnavailable;
    // No id: the café has no account at the service, and its library is not even loaded.
    if (appId.isEmpty() || !m_service.IsAvailable())
        return false;
    // The window stays alive while the service answers, and the program may end meanwhile: the log-in then
    // finishes unseen and counts as failed.
    m_loginCode =
        WaitForWork(m_events, m_service.LoginCall(QByteArray(), QByteArray(), "appid=" + appId + ",work_dir=."))
            .value_or(NetworkSpeechLibrary::kUnavailable);
    return LoggedIn();
}

bool NetworkSpeechEngine::IsAvailable()
{
    return m_service.IsAvailable();
}

void NetworkSpeechEngine::LogOut()
{
    if (!LoggedIn())
        return;
    m_service.Logout();
    m_loginCode = NetworkSpeechLibrary::kUnavailable;
}

QByteArray NetworkSpeechEngine::SynthesizeNetworkSpeech(const QByteArray& text, int voiceIndex, int speedPosition)
{
    int error = 0;
    const QByteArray session = m_service.SessionBegin(SessionParams(voiceIndex, speedPosition), &error);
    if (error != 0)
        return {}; // no session to end
    if (m_service.TextPut(session, text, QByteArray()) != 0) {
        m_service.SessionEnd(session, QByteArray());
        return {};
    }

    QByteArray audio;
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        const NetworkSpeechLibrary::Audio piece = m_service.AudioGet(session);
        audio += piece.bytes;
        m_events.ProcessPending();
        // A service that never finishes must not hold the announcement (and the window thread) forever,
        // nor the program's end.
        if (piece.error != 0 || elapsed.elapsed() > m_audioTimeLimitMs || m_events.Ending()) {
            m_service.SessionEnd(session, QByteArray());
            return {};
        }
        if (piece.status == NetworkSpeechLibrary::kSynthesisFinished)
            break;
    }
    m_service.SessionEnd(session, QByteArray());
    return WavFile::Image(audio, SampleRate);
}
