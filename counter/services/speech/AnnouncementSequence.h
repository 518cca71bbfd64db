#pragma once

#include <QString>

#include "counter/core/settings/SettingsPromptRows.h"

class AnnouncementControls;
class SongPlayer;
class SoundPlayer;
class SpeechOutput;
class WindowEvents;

// The steps every announcement (calls, timed and common broadcasts, quick announcements) runs: lower the
// song volume, play the kind's prompt sound when its switch is ticked, speak the text or play the sound
// file the kind's number of times, raise the song volume step by step. Each kind is a row of the settings
// page (PromptRow). Window thread only; the waits let window events run, so a second announcement may
// start inside this one and take the announcement player over.
class AnnouncementSequence final
{
public:
    // The pause after each step of RestoreSongVolume.
    static constexpr int kRestoreStepMs = 2;

    AnnouncementSequence(AnnouncementControls& controls,
                         SpeechOutput& speech,
                         SongPlayer& songs,
                         SoundPlayer& announcements,
                         WindowEvents& events);

    // Lowers the songs to the volume of 滑块条3, but never above the song volume of 滑块条2.
    void DuckSongVolume();
    // Raises the songs 1, 2, 3 ... and ends exactly at the song volume of 滑块条2 (0 included).
    void RestoreSongVolume();

    // The sequence for a text, with the prompt sound and repeat count of `row`. False when no speech
    // could be made of the text (SpeechOutput::Speak failed); the sequence still ran to its end. False too
    // when the program's exit cut the prompt or the speech short: the text is then not spoken at all.
    bool AnnounceText(PromptRow row, const QString& text);
    // The sequence for an announcement that is a sound file: the file plays the row's count of times.
    void AnnounceSoundFile(PromptRow row, const QString& path);
    // The call announcer's sequence (also the call template's preview).
    bool AnnounceCallText(const QString& text) { return AnnounceText(PromptRow::Call, text); }

private:
    // False when the program's exit cut the prompt sound short.
    bool Begin(PromptRow row);
    void End();

    AnnouncementControls& m_controls;
    SpeechOutput& m_speech;
    SongPlayer& m_songs;
    SoundPlayer& m_announcements;
    WindowEvents& m_events;
};
