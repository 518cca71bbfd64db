#pragma once

#include <QString>
#include <QStringList>

// The speech engine of this PC: speaks a text into a WAV file for the speech cache.
// All calls on one thread (the window thread); a synthesis runs to its end before it returns.
class LocalSpeechEngine
{
public:
    virtual ~LocalSpeechEngine() = default;

    // The installed voices in the engine's order; empty when the engine is missing or has no voice.
    virtual QStringList VoiceNames() const = 0;
    // Makes the named voice (one of VoiceNames()) the voice of later syntheses; false for an unknown name.
    virtual bool SelectVoice(const QString& name) = 0;
    // Speaking rate from -10 (slowest) through 0 (normal) to 10 (fastest); values outside are clamped.
    virtual void SetRate(int rate) = 0;
    // Speaks the text into a 16-bit PCM WAV file at wavPath, replacing any file there. False, with no file
    // written, when the text gives no audio or the file cannot be written.
    virtual bool SynthesizeToFile(const QString& text, const QString& wavPath) = 0;
};
