#pragma once

#include <QByteArray>
#include <QString>

class AnnouncementControls;
class Clock;
class LocalSpeechEngine;
class NetworkSpeechEngine;
class SoundPlayer;
class WindowEvents;

// Every spoken output of the counter: fills the date placeholders, finds the text's WAV file in the speech
// cache or synthesises it there with the local or the network engine, and plays it on the announcement
// player 语音播放 a number of times. The engine, voice, speed and cache folder come from the settings
// page's controls at each call. Window thread only; the waits let window events run, so another
// announcement may start inside one and take the player over.
class SpeechOutput final
{
public:
    // The pause after each time a text or file has been played.
    static constexpr int kRepeatPauseMs = 500;

    // `localEngine` may be null: there is no local engine then, and the network service speaks.
    SpeechOutput(AnnouncementControls& controls,
                 LocalSpeechEngine* localEngine,
                 NetworkSpeechEngine& network,
                 SoundPlayer& player,
                 const Clock& clock,
                 WindowEvents& events);

    // Once at start-up: lists the local voices in 设置本地引擎组合框 (the local engine synthesises only when
    // it has at least one) and logs in to the network service with `appId`.
    void InitSpeechEngines(const QByteArray& appId);
    bool HasLocalVoices() const { return m_localVoices; }

    // Whether the local voices speak although the network radio is chosen: the network service could not
    // be logged in to (no library, no app id, a refused log-in) and local voices exist.
    bool FallsBackToLocal() const;

    // The cache key of a text whose placeholders are filled: its GBK bytes, then the engine part (the
    // network voice index and "1000" when the network radio is chosen and the network speaks, else the
    // local voice index and "2000"), then the speed position.
    QByteArray CacheKey(const QString& filledText) const;

    // Speaks the text `count` times. True when its sound started (with `count` 0: when its speech file is
    // ready in the player); false when no playable file could be made or opened, or the player could not
    // start it. A text gives no file when the engine fails or produces no audio at all; nothing is cached then.
    // Also false when the program is ending, before or while it speaks (PlayOpenFile): an announcement the
    // exit cut short has not been made, and a program that ends makes no new speech.
    bool Speak(const QString& text, int count);

    // Plays the file open in the player `count` times from its start, each time waiting for its end and
    // then kRepeatPauseMs; stops early when the player refuses or loses the file. False when the first play
    // could not start, and when the program's exit came before the last play had run out: nobody heard
    // the whole announcement.
    bool PlayOpenFile(int count);

private:
    bool Synthesize(const QString& filledText, const QString& path);

    AnnouncementControls& m_controls;
    LocalSpeechEngine* m_localEngine;
    NetworkSpeechEngine& m_network;
    SoundPlayer& m_player;
    const Clock& m_clock;
    WindowEvents& m_events;
    bool m_localVoices = false;
};
