/*
 * Runs one announcement in three steps. Begin lowers the music and may play a prompt sound,
 * waiting for it to end. The middle step speaks text or plays a file. End closes the shared
 * announcement player and brings the music back. The volume slider values are read from
 * AnnouncementControls at each use.
 */
#include "counter/services/speech/AnnouncementSequence.h"

#include <algorithm>

#include <QFileInfo>

#include "counter/services/speech/AnnouncementControls.h"
#include "counter/services/speech/SpeechOutput.h"
#include "counter/services/waiting/PlayerWait.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/media/SongPlayer.h"
#include "platform/media/SoundPlayer.h"

AnnouncementSequence::AnnouncementSequence(AnnouncementControls& controls,
                                           SpeechOutput& speech,
                                           SongPlayer& songs,
                                           SoundPlayer& announcements,
                                           WindowEvents& events)
    : m_controls(controls), m_speech(speech), m_songs(songs), m_announcements(announcements), m_events(events)
{
}

void AnnouncementSequence::DuckSongVolume()
{
    // A duck volume above the song volume would make the music louder for the announcement.
    m_songs.SetVolume(std::min(m_controls.DuckVolume(), m_controls.SongVolume()));
}

void AnnouncementSequence::RestoreSongVolume()
{
    // The slider is read at every step: the staff may move it while the music comes back.
    for (int volume = 1; volume < m_controls.SongVolume(); ++volume) {
        m_songs.SetVolume(volume);
        m_events.WaitWithEvents(kRestoreStepMs);
    }
    m_songs.SetVolume(m_controls.SongVolume());
}

bool AnnouncementSequence::AnnounceText(PromptRow row, const QString& text)
{
    // If Begin reports that the exit cut the prompt short, Speak is skipped, but End still
    // restores the volume.
    const bool spoken = Begin(row) && m_speech.Speak(text, m_controls.RepeatCount(row));
    End();
    return spoken;
}

void AnnouncementSequence::AnnounceSoundFile(PromptRow row, const QString& path)
{
    // If the file cannot be opened, nothing is played, but the volume is still restored.
    if (Begin(row) && m_announcements.Open(path))
        m_speech.PlayOpenFile(m_controls.RepeatCount(row));
    End();
}

bool AnnouncementSequence::Begin(PromptRow row)
{
    DuckSongVolume();
    // This closes whatever an earlier or nested announcement left open in the shared player.
    m_announcements.Close();
    const QString prompt = m_controls.PromptSound(row);
    if (!m_controls.PromptSwitch(row) || !QFileInfo(prompt).isFile())
        return true;
    // A prompt that fails to open or play does not stop the announcement.
    bool ranOut = true;
    if (m_announcements.Open(prompt) && m_announcements.Play())
        ranOut = WaitWhilePlaying(m_announcements, m_events);
    m_announcements.Close();
    return ranOut;
}

void AnnouncementSequence::End()
{
    m_announcements.Close();
    RestoreSongVolume();
}
