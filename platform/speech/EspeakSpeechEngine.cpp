#include "platform/speech/EspeakSpeechEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include <espeak-ng/speak_lib.h>

#include <QByteArray>
#include <QDebug>

#include "platform/speech/WavFile.h"

namespace {

// espeak-ng keeps one global engine: one lock for all of it, and the voice last loaded into it.
std::mutex g_engineLock;
QString g_loadedVoice;

int SynthCallback(short* samples, int count, espeak_EVENT* events)
{
    auto* pcm = static_cast<QByteArray*>(events ? events->user_data : nullptr);
    if (pcm && samples && count > 0)
        pcm->append(reinterpret_cast<const char*>(samples), static_cast<qsizetype>(count) * sizeof(short));
    return 0;
}

// Sample rate of the engine's output, or -1 when espeak-ng cannot start (no voice data). Starts it once.
int EngineSampleRate()
{
    static const int rate = [] {
        const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (sampleRate <= 0) {
            qWarning("espeak-ng could not start: no local voices");
            return -1;
        }
        espeak_SetSynthCallback(SynthCallback);
        return sampleRate;
    }();
    return rate;
}

bool HasLanguage(const espeak_VOICE* voice, const char* wanted)
{
    // languages: a priority byte, then a language name and its terminator, repeated; a zero byte ends it.
    for (const char* entry = voice->languages; entry && *entry;) {
        const char* name = entry + 1;
        if (std::strcmp(name, wanted) == 0)
            return true;
        entry = name + std::strlen(name) + 1;
    }
    return false;
}

// The Chinese voices go first so that the default choice, index 0, speaks Mandarin.
int VoiceRank(const espeak_VOICE* voice)
{
    if (HasLanguage(voice, "cmn") || HasLanguage(voice, "zh-cmn"))
        return 0;
    if (HasLanguage(voice, "zh"))
        return 1;
    return 2;
}

// Rate -10..10 as words per minute: each step of 10 triples or thirds the normal speed, within the
// engine's range.
int WordsPerMinute(int rate)
{
    const double wpm = espeakRATE_NORMAL * std::pow(3.0, rate / 10.0);
    return std::clamp(static_cast<int>(std::lround(wpm)), espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

} // namespace

EspeakSpeechEngine::EspeakSpeechEngine()
{
    std::lock_guard lock(g_engineLock);
    if (EngineSampleRate() <= 0)
        return;
    std::vector<const espeak_VOICE*> voices;
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        if ((*voice)->name)
            voices.push_back(*voice);
    }
    std::stable_sort(voices.begin(), voices.end(), [](const espeak_VOICE* a, const espeak_VOICE* b) {
        return VoiceRank(a) < VoiceRank(b);
    });
    for (const espeak_VOICE* voice : voices)
        m_voices.append(QString::fromUtf8(voice->name));
    if (!m_voices.isEmpty())
        m_voice = m_voices.first();
}

QStringList EspeakSpeechEngine::VoiceNames() const
{
    return m_voices;
}

bool EspeakSpeechEngine::SelectVoice(const QString& name)
{
    if (!m_voices.contains(name))
        return false;
    m_voice = name;
    return true;
}

void EspeakSpeechEngine::SetRate(int rate)
{
    m_rate = std::clamp(rate, -10, 10);
}

bool EspeakSpeechEngine::SynthesizeToFile(const QString& text, const QString& wavPath)
{
    // The engine pads even an empty text with a pause; that is no speech and must not reach the cache.
    if (m_voice.isEmpty() || text.trimmed().isEmpty())
        return false;

    QByteArray pcm;
    {
        std::lock_guard lock(g_engineLock);
        if (g_loadedVoice != m_voice) {
            if (espeak_SetVoiceByName(m_voice.toUtf8().constData()) != EE_OK)
                return false;
            g_loadedVoice = m_voice;
        }
        espeak_SetParameter(espeakRATE, WordsPerMinute(m_rate), 0);
        const QByteArray utf8 = text.toUtf8();
        // No SSML flag: a text typed by the staff is spoken as it stands, markup included.
        const espeak_ERROR result = espeak_Synth(utf8.constData(),
                                                 static_cast<size_t>(utf8.size()) + 1,
                                                 0,
                                                 POS_CHARACTER,
                                                 0,
                                                 espeakCHARS_UTF8,
                                                 nullptr,
                                                 &pcm);
        if (result != EE_OK)
            return false;
    }
    if (pcm.isEmpty())
        return false;
    const QByteArray image = WavFile::Image(pcm, EngineSampleRate());
    return !image.isEmpty() && WavFile::Save(wavPath, image);
}
