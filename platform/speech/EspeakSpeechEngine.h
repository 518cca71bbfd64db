#pragma once

#include "platform/speech/LocalSpeechEngine.h"

// The local engine on espeak-ng. The library is initialised once per process; its state is global,
// so every synthesis applies this object's voice and rate under one lock.
class EspeakSpeechEngine final : public LocalSpeechEngine
{
public:
    EspeakSpeechEngine();

    // Mandarin voices first, then the other Chinese voices, then the rest in the engine's order.
    QStringList VoiceNames() const override;
    bool SelectVoice(const QString& name) override;
    void SetRate(int rate) override;
    bool SynthesizeToFile(const QString& text, const QString& wavPath) override;

private:
    QStringList m_voices;
    QString m_voice;
    int m_rate = 0;
};
