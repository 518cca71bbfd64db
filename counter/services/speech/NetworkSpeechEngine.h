#pragma once

#include <QByteArray>

class NetworkSpeechService;
class WindowEvents;

// Speech synthesis by the network speech service: the log-in at start, the log-out at exit and one
// session per text, whose audio comes back as a WAV image for the speech cache. Window thread only; the
// audio loop lets window events run between its fetches, so other handlers run during a synthesis.
class NetworkSpeechEngine final
{
public:
    // The fixed voices of the service, in the order of 设置网络引擎组合框.
    static constexpr int kVoiceCount = 27;
    // How long one synthesis may wait for its audio before it gives up.
    static constexpr int kAudioTimeLimitMs = 60000;

    NetworkSpeechEngine(NetworkSpeechService& service, WindowEvents& events, int audioTimeLimitMs = kAudioTimeLimitMs);

    // The service's name of the voice at `index` of the combo; empty outside 0 to 26.
    static QByteArray VoiceName(int index);
    // "vcn=" voice ",speed=" position × 5 ",vol=100,sample_rate=8000,rdn=1".
    static QByteArray SessionParams(int voiceIndex, int speedPosition);

    // Logs in with an empty user name and password and "appid=" + appId + ",work_dir=."; true when the
    // service accepted it. Without an app id, or when the library cannot be used, the service is left
    // alone. A failure is not shown: the service then counts as unavailable and speech falls back to the
    // local voices.
    bool LogInSpeechService(const QByteArray& appId);
    // Whether the network voices can speak in this run: the log-in at start succeeded.
    bool LoggedIn() const { return m_loginCode == 0; }
    // False when the service's library is missing or incomplete: the network voices then never speak.
    bool IsAvailable();
    // Logs out when the log-in succeeded; nothing otherwise.
    void LogOut();

    // The WAV image (PCM, 8000 Hz, 16 bits, mono; the fixed 44-byte header, then the audio as delivered)
    // of the GBK text spoken by the voice at `voiceIndex` at the speed slider's `speedPosition`. Empty when
    // the service refused the session or the text, reported an error while delivering, or took longer than
    // the time limit. A session is ended exactly when it was begun.
    QByteArray SynthesizeNetworkSpeech(const QByteArray& text, int voiceIndex, int speedPosition);

private:
    NetworkSpeechService& m_service;
    WindowEvents& m_events;
    int m_audioTimeLimitMs;
    int m_loginCode = -1;
};
