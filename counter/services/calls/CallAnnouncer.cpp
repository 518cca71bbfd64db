/*
 * Announces seat calls one at a time. NextCall queries the newest call that is neither announced
 * nor excluded and fills the staff's template. AnnounceNextCall speaks it once the announcement
 * player is free, then stores its sond mark. Two in-memory records steer the query: calls whose
 * mark could not be stored, and calls waiting out their retry time. A spoken song request can
 * start the next song through the callback given by SetPlayNextSong.
 */
#include "counter/services/calls/CallAnnouncer.h"

#include <utility>

#include <QStringList>
#include <QVariantList>

#include "common/Clock.h"
#include "common/records/CallRecord.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/calls/CallTemplate.h"
#include "counter/services/speech/AnnouncementControls.h"
#include "counter/services/speech/AnnouncementSequence.h"
#include "counter/services/waiting/PlayerWait.h"
#include "platform/database/Database.h"
#include "platform/media/SongPlayer.h"
#include "platform/media/SoundPlayer.h"

CallAnnouncer::CallAnnouncer(Database& database,
                             const SettingsStore& settings,
                             const Clock& clock,
                             CounterState& state,
                             AnnouncementControls& controls,
                             AnnouncementSequence& sequence,
                             SoundPlayer& announcements,
                             SongPlayer& songs,
                             WindowEvents& events)
    : m_database(database)
    , m_settings(settings)
    , m_clock(clock)
    , m_state(state)
    , m_controls(controls)
    , m_sequence(sequence)
    , m_announcements(announcements)
    , m_songs(songs)
    , m_events(events)
{
}

void CallAnnouncer::SetPlayNextSong(std::function<void()> playNextSong)
{
    m_playNextSong = std::move(playNextSong);
}

bool CallAnnouncer::AnnounceNextCall()
{
    const std::optional<PendingCall> call = NextCall();
    if (!call)
        return false;
    // The busy flag covers both the wait and the speech, and it is cleared whatever their result.
    m_state.announcementBusy = true;
    // An announcement of another kind that is still running finishes first; when the program ends in it,
    // this one does not begin.
    const bool spoken = WaitWhilePlaying(m_announcements, m_events) && m_sequence.AnnounceCallText(call->text);
    m_state.announcementBusy = false;
    if (!spoken) {
        // Nothing was said, or the exit cut it short: the staff have not heard of the call yet, and the
        // next start announces it.
        m_retryAfter.insert(call->id, m_clock.Now().addSecs(kRetrySeconds));
        return false;
    }
    // A retry time is dropped only here, after a success; expired entries otherwise stay in the
    // hash but exclude nothing.
    m_retryAfter.remove(call->id);
    MarkAnnounced(call->id);
    if (call->callClass == static_cast<int>(CallClass::SongRequest) && m_controls.AutoPlayApprovedSongs())
        StartRequestedSong();
    return true;
}

std::optional<CallAnnouncer::PendingCall> CallAnnouncer::NextCall()
{
    QString sql = QStringLiteral("SELECT \"call\".\"class\", \"call\".note, computer.nam, computer.note, "
                                 "\"call\".ip, \"call\".ID "
                                 "FROM \"call\" LEFT JOIN computer ON \"call\".ip = computer.ip "
                                 "WHERE \"call\".server = 0 AND \"call\".sond = 0 AND \"call\".\"class\" < 5");
    QVariantList parameters;
    // Excluded are calls whose mark was not stored and calls still inside their retry time. A call
    // that failed at 10:00:00 is skipped until 10:00:30, and older calls come first meanwhile.
    QSet<qint64> skipped = m_announcedUnsaved;
    const QDateTime now = m_clock.Now();
    for (auto waiting = m_retryAfter.cbegin(); waiting != m_retryAfter.cend(); ++waiting) {
        if (now < waiting.value())
            skipped.insert(waiting.key());
    }
    if (!skipped.isEmpty()) {
        // One bound placeholder per id, so two skipped calls give "NOT IN (?,?)".
        QStringList marks;
        for (const qint64 id : std::as_const(skipped)) {
            marks.append(QStringLiteral("?"));
            parameters.append(id);
        }
        sql += QStringLiteral(" AND \"call\".ID NOT IN (") + marks.join(u',') + u')';
    }
    // Newest first, ties broken by id, and only that one row is fetched.
    sql += QStringLiteral(" ORDER BY \"call\".tim DESC, \"call\".ID DESC LIMIT 1");
    const std::optional<RecordSet> found = m_database.Query(sql, parameters);
    if (!found || found->IsEmpty())
        return std::nullopt;

    CallTemplateValues values;
    values.callClass = static_cast<int>(found->Integer(0));
    values.note = found->Text(1);
    values.hostName = found->Text(2);
    values.remark = found->Text(3);
    values.ip = found->Text(4);
    PendingCall call;
    call.id = found->Integer(5);
    call.callClass = values.callClass;
    // The template is read for each call, so a changed setting applies to the next announcement.
    call.text = FillCallTemplate(m_settings.ReadSetting(Setting::Callmod), values, m_clock.Now().time());
    return call;
}

void CallAnnouncer::MarkAnnounced(qint64 callId)
{
    // A failed update is remembered in memory only, which keeps the call out of later queries
    // while this object lives.
    if (!m_database.Execute(QStringLiteral("UPDATE \"call\" SET sond = 1 WHERE ID = ?"), {callId}))
        m_announcedUnsaved.insert(callId);
}

void CallAnnouncer::StartRequestedSong()
{
    const PlayerState state = m_songs.State();
    if (state == PlayerState::Playing)
        return;
    // A paused song is stopped, so the callback starts from a stopped player.
    if (state == PlayerState::Paused)
        m_songs.Stop();
    if (m_playNextSong)
        m_playNextSong();
}
