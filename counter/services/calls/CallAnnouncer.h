#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

class AnnouncementControls;
class AnnouncementSequence;
class Clock;
class Database;
class SettingsStore;
class SongPlayer;
class SoundPlayer;
class WindowEvents;
struct CounterState;

// Speaks each new request of a seat once, newest first, with the staff's call template (`callmod`), the
// call prompt sound and the call repeat count; a song request then starts playing when 选择框10 is ticked.
// Text messages and the counter's own rows are never announced. Window thread only.
class CallAnnouncer final
{
public:
    CallAnnouncer(Database& database,
                  const SettingsStore& settings,
                  const Clock& clock,
                  CounterState& state,
                  AnnouncementControls& controls,
                  AnnouncementSequence& sequence,
                  SoundPlayer& announcements,
                  SongPlayer& songs,
                  WindowEvents& events);

    // Song playback's PlayNextSong: the next approved request, else the next song of the library.
    void SetPlayNextSong(std::function<void()> playNextSong);

    // How long a call whose speech could not be made waits before it is tried again; older calls go first
    // meanwhile.
    static constexpr int kRetrySeconds = 30;

    // Announces the newest call not announced yet and marks it announced (`sond`); the announcement busy
    // flag of the program-wide state is set meanwhile. False when there was none, the query failed or no
    // speech could be made of the call: that call then stays unannounced and is tried again at a tick
    // kRetrySeconds later. A call whose announcement the program's exit cut short stays unannounced too,
    // for the next start. A call whose mark cannot be stored is remembered here, so it is still
    // announced only once.
    bool AnnounceNextCall();

private:
    struct PendingCall
    {
        qint64 id = 0;
        int callClass = 0;
        QString text; // the filled template
    };

    std::optional<PendingCall> NextCall();
    void MarkAnnounced(qint64 callId);
    void StartRequestedSong();

    Database& m_database;
    const SettingsStore& m_settings;
    const Clock& m_clock;
    CounterState& m_state;
    AnnouncementControls& m_controls;
    AnnouncementSequence& m_sequence;
    SoundPlayer& m_announcements;
    SongPlayer& m_songs;
    WindowEvents& m_events;
    std::function<void()> m_playNextSong;
    QSet<qint64> m_announcedUnsaved;
    QHash<qint64, QDateTime> m_retryAfter; // calls not spoken, and when they may be tried again
};
