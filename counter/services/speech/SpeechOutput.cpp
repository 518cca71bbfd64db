#include "counter/services/speech/SpeechOutput.h"

#include <QFileInfo>

#include "common/Clock.h"
#include "common/GbkCodec.h"
#include "counter/services/speech/AnnouncementControls.h"
#include "counter/services/speech/DatePlaceholders.h"
#include "counter/services/speech/NetworkSpeechEngine.h"
#include "counter/services/speech/SpeechCache.h"
#include "counter/services/waiting/PlayerWait.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/media/SoundPlayer.h"
#include "platform/speech/LocalSpeechEngine.h"
#include "platform/speech/WavFile.h"

namespace {

// The RIFF header of a WAV image: a file no longer than this holds no audio.
constexpr qsizetype WavHeaderSize = 44;

} // namespace

SpeechOutput::SpeechOutput(AnnouncementControls& controls,
                           LocalSpeechEngine* localEngine,
                           NetworkSpeechEngine& network,
                           SoundPlayer& player,
                           const Clock& clock,
                           WindowEvents& events)
    : m_controls(controls)
    , m_localEngine(localEngine)
    , m_network(network)
    , m_player(player)
    , m_clock(clock)
    , m_events(events)
{
}

void SpeechOutput::InitSpeechEngines(const QByteArray& appId)
{
    m_localVoices = m_localEngine != nullptr;
    m_network.LogInSpeechService(appId);
    if (m_localEngine == nullptr)
        return;
    const QStringList voices = m_localEngine->VoiceNames();
    m_controls.ListLocalVoices(voices);
    m_localVoices = !voices.isEmpty();
}

bool SpeechOutput::FallsBackToLocal() const
{
    return m_controls.NetworkEngineChosen() && m_localVoices && !m_network.LoggedIn();
}

QByteArray SpeechOutput::CacheKey(const QString& filledText) const
{
    QByteArray key = Gbk::Encode(filledText);
    // A fallback file is a local voice's: it must not be taken for the network voice once that speaks.
    if (m_controls.NetworkEngineChosen() && !FallsBackToLocal())
        key += QByteArray::number(m_controls.NetworkVoiceIndex()) + "1000";
    else
        key += QByteArray::number(m_controls.LocalVoiceIndex()) + "2000";
    key += QByteArray::number(m_controls.SpeedPosition());
    return key;
}

bool SpeechOutput::Speak(const QString& text, int count)
{
    m_player.Stop();
    if (m_events.Ending())
        return false;
    const QString filled = FillDatePlaceholders(text, m_clock.Now());
    const QString folder = m_controls.CacheFolder();
    const QString path = SpeechCache::FilePath(folder, CacheKey(filled));
    // A cached file that the player cannot open is made again and replaced.
    if (!QFileInfo::exists(path) || !m_player.Open(path)) {
        if (!SpeechCache::EnsureFolder(folder) || !Synthesize(filled, path))
            return false;
        // Customers' texts are new every time: the cache stays within its size, oldest files going first.
        SpeechCache::Trim(folder, SpeechCache::kMaxBytes, path);
        if (!m_player.Open(path))
            return false;
    }
    return PlayOpenFile(count);
}

bool SpeechOutput::Synthesize(const QString& filledText, const QString& path)
{
    // The key follows the radios; the engine is the local one only while it has voices, and also for the
    // network radio while the network service cannot speak.
    if ((!m_controls.NetworkEngineChosen() || FallsBackToLocal()) && m_localVoices)
        return m_localEngine->SynthesizeToFile(filledText, path);
    const QByteArray image = m_network.SynthesizeNetworkSpeech(
        Gbk::Encode(filledText), m_controls.NetworkVoiceIndex(), m_controls.SpeedPosition());
    // A session that delivered no audio gives a bare header: silence that must not stay in the cache.
    if (image.size() <= WavHeaderSize)
        return false;
    return WavFile::Save(path, image);
}

bool SpeechOutput::PlayOpenFile(int count)
{
    for (int time = 0; time < count; ++time) {
        // The exit came before this play, in the pause after the one before: the count was not heard.
        if (m_events.Ending())
            return false;
        if (!m_player.Play())
            return time > 0;
        if (!WaitWhilePlaying(m_player, m_events))
            return false;
        const PlayerState state = m_player.State();
        if (state != PlayerState::Playing && state != PlayerState::Stopped && state != PlayerState::Paused)
            break;
        m_events.WaitWithEvents(kRepeatPauseMs);
    }
    return true;
}
