/*
 * Drives song playback from the player bar, the library list and the request panel: clicks and
 * double clicks arrive as connected slots, and the scheduler timer calls SongStep once a second.
 * Each start first offers the queue head to PlayNextRequest and only falls back to the library's
 * current row when no request started. Modal questions, the spoken announcement and processed
 * window events let other slots run in the middle of a call, so the flags m_announcing,
 * m_askingAboutFile and m_stepping guard that re-entry. An event filter on the knob and the title
 * label handles dragging to seek and jumping back to the playing row.
 */
#include "counter/services/songs/SongPlayback.h"

#include <utility>

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "common/settings/SettingsStore.h"
#include "common/text/DurationText.h"
#include "counter/services/songs/SongLibrary.h"
#include "counter/services/songs/SongPlaybackMath.h"
#include "counter/services/songs/SongPlayerBar.h"
#include "counter/services/songs/SongRequestPanel.h"
#include "counter/services/songs/SongRequests.h"
#include "counter/services/songs/SongsPage.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/media/SongPlayer.h"

namespace {

// The period the scheduler timer is restarted with after each pause here.
constexpr int SchedulerPeriodMs = 1000;

} // namespace

SongPlayback::SongPlayback(SongPlaybackParts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts))
{
    m_parts.seams = WithRealDialogs(std::move(m_parts.seams), &m_parts.library);
    SongPlayerBar& bar = m_parts.bar;
    connect(&bar.PreviousButton(), &QToolButton::clicked, this, &SongPlayback::PlayPreviousSong);
    connect(&bar.NextButton(), &QToolButton::clicked, this, &SongPlayback::PlayNextSong);
    connect(&bar.PlayButton(), &QToolButton::clicked, this, &SongPlayback::TogglePlayPause);
    connect(&m_parts.library, &SongsPage::PlayRequested, this, &SongPlayback::StartSongPlayback);
    connect(&m_parts.requests, &SongRequestPanel::PlayRequested, this, &SongPlayback::StartFromRequestList);
    // Knob and title events reach eventFilter below before the labels see them.
    bar.Knob().installEventFilter(this);
    bar.TitleLabel().installEventFilter(this);
}

SongPlayback::~SongPlayback() = default;

void SongPlayback::SetAnnouncing(bool announcing)
{
    m_announcing = announcing;
    for (QToolButton* button : {&m_parts.bar.PreviousButton(), &m_parts.bar.PlayButton(), &m_parts.bar.NextButton()})
        button->setEnabled(!announcing);
    // No action with that name means nothing to disable.
    if (QAction* play = m_parts.library.Item(QStringLiteral("播放")))
        play->setEnabled(!announcing);
    m_parts.requests.SetReviewLocked(announcing);
}

bool SongPlayback::NoRequestListed()
{
    return !m_parts.requestStore.AnyListed();
}

void SongPlayback::StartSongPlayback()
{
    // A program that ends starts no song, not even the library's in place of a request cut short.
    if (m_announcing || m_askingAboutFile || PlayNextRequest() || m_parts.events.Ending())
        return;
    QTreeWidget& list = m_parts.library.MusicList();
    const std::optional<int> id = m_parts.library.CurrentSongId();
    if (!id)
        return;
    // The row is taken before any question, since a deletion may shift the rows.
    const int row = list.indexOfTopLevelItem(list.currentItem());
    const std::optional<SongRecord> song = m_parts.songs.Find(*id);
    if (!song)
        return;
    if (m_parts.player.Open(song->url)) {
        m_parts.bar.TitleLabel().setText(song->music);
        m_parts.bar.SetPlayingPath(song->url);
        m_parts.bar.TimeLabel().setText(FormatDuration(song->tim));
        m_parts.player.Play();
        m_parts.bar.SetPlayDown(true);
        // Recorded only on success, so previous and next step from the row that really plays.
        m_currentSongIndex = row;
        return;
    }
    // The timer is stopped so no SongStep runs inside the modal question; it restarts whatever the
    // answer.
    m_parts.schedulerTimer.stop();
    m_askingAboutFile = true;
    const bool remove = m_parts.seams.messageBox(QMessageBox::Question,
                                                 QStringLiteral("歌曲文件读取错误!是否将此歌曲从列表中删除?"),
                                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    m_askingAboutFile = false;
    if (remove)
        m_parts.library.DeleteSongs({*id});
    m_parts.schedulerTimer.start(SchedulerPeriodMs);
    // With the button up, SongStep does nothing, so a failed file does not chain into the next
    // song on its own.
    m_parts.bar.SetPlayDown(false);
}

bool SongPlayback::PlayNextRequest()
{
    if (m_announcing || m_askingAboutFile)
        return false;
    const std::optional<QueuedRequest> head = m_parts.requestStore.NextQueued();
    if (!head)
        return false;
    // The request is playing already in this run: nothing restarts it or announces it a second time. One
    // left playing by an earlier run is not this run's, and plays again from its start.
    if (head->id == m_playingRequestId)
        return true;
    if (!m_parts.player.Open(head->path)) {
        const QString question = QStringLiteral("客户点播了歌曲[") + head->title + QStringLiteral("],文件地址为[") +
                                 head->path +
                                 QStringLiteral("],但是你电脑上文件不存在或损坏!是否取消审核此点播的歌曲?");
        // The scheduler runs on meanwhile, and a song request announced then would start the queue again:
        // nothing starts until the staff have answered, so the question is not asked twice.
        // A refund declined leaves the request approved: its question comes again at the next attempt.
        m_askingAboutFile = true;
        // Short-circuit: the rejection is attempted only after Ok, and rejected stays false for
        // Cancel or a failed rejection.
        const bool rejected =
            m_parts.seams.messageBox(QMessageBox::Critical, question, QMessageBox::Ok | QMessageBox::Cancel) ==
                QMessageBox::Ok &&
            m_parts.requests.RejectSongRequest(head->id, head->state);
        m_askingAboutFile = false;
        // Only a successful rejection moves on to the next head; otherwise nothing starts.
        return rejected && PlayNextRequest();
    }
    // Set before the announcement, so a re-entrant start during speak sees this request as playing
    // and returns true at once.
    m_playingRequestId = head->id;
    m_parts.bar.TitleLabel().setText(head->seat + QStringLiteral("号机点播的歌曲: ") + head->title);
    m_parts.bar.SetPlayingPath(head->path);
    m_parts.bar.TimeLabel().setText(FormatDuration(head->length));

    m_parts.schedulerTimer.stop();
    SetAnnouncing(true);
    if (m_parts.speak)
        m_parts.speak(SongAnnouncementText(m_parts.settings.ReadSetting(Setting::Songmod), *head));
    SetAnnouncing(false);
    m_parts.schedulerTimer.start(SchedulerPeriodMs);

    // The exit cut the announcement short: nobody heard it and the song never played, so the request stays
    // as it was (approved) and the next start announces and plays it.
    if (m_parts.events.Ending()) {
        // Cleared so the next start does not take this request as already playing.
        m_playingRequestId = 0;
        m_parts.player.Close();
        return false;
    }
    // Rejected while it was announced (by a question that was open before): it does not play.
    if (!m_parts.requestStore.MarkPlaying(m_playingRequestId)) {
        m_playingRequestId = 0;
        m_parts.player.Close();
        RefreshRequestList();
        return PlayNextRequest();
    }
    m_parts.player.Play();
    m_parts.bar.SetPlayDown(true);

    QTreeWidget& list = m_parts.library.MusicList();
    // Stays -1 when the requested song is not in the library list; then no row is selected and
    // next starts from row 0.
    m_currentSongIndex = -1;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        if (list.topLevelItem(row)->data(0, SongsPage::IdRole).toInt() == head->songId) {
            m_currentSongIndex = row;
            break;
        }
    }
    list.clearSelection();
    if (m_currentSongIndex >= 0)
        SelectLibraryRow(m_currentSongIndex);

    RefreshRequestList();
    return true;
}

void SongPlayback::SelectLibraryRow(int row)
{
    QTreeWidget& list = m_parts.library.MusicList();
    QTreeWidgetItem* item = list.topLevelItem(row);
    // Out-of-range rows, including -1, select nothing and keep the current selection.
    if (item == nullptr)
        return;
    list.clearSelection();
    list.setCurrentItem(item);
    item->setSelected(true);
    list.scrollToItem(item);
}

void SongPlayback::TogglePlayPause()
{
    SongPlayerBar& bar = m_parts.bar;
    QTreeWidget& list = m_parts.library.MusicList();
    // The click has already put the button down; with no songs it goes back up.
    if (list.topLevelItemCount() == 0) {
        bar.SetPlayDown(false);
        return;
    }
    if (m_parts.requests.OnlyRequestedSongs() && NoRequestListed()) {
        if (m_parts.seams.messageBox(QMessageBox::Question,
                                     QStringLiteral("现在暂时没人点歌!是否播放列表中歌曲?"),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
            bar.SetPlayDown(false);
            return;
        }
        // The setting keeps its value until the box itself is clicked.
        m_parts.requests.SetOnlyRequestedSongs(false);
        bar.SetPlayDown(true);
        m_parts.events.ProcessPending();
    }
    // The button now up means the click was a pause.
    if (!bar.PlayDown()) {
        m_parts.player.TogglePause();
        return;
    }
    // A paused song resumes where it stopped instead of restarting.
    if (m_parts.player.State() == PlayerState::Paused) {
        m_parts.player.Play();
        return;
    }
    if (!m_parts.library.CurrentSongId())
        SelectLibraryRow(0);
    StartSongPlayback();
}

void SongPlayback::FinishPlayingRequest()
{
    m_playingRequestId = 0;
    m_parts.requestStore.FinishPlaying();
    RefreshRequestList();
}

void SongPlayback::PlayPreviousSong()
{
    const int rows = m_parts.library.MusicList().topLevelItemCount();
    if (m_announcing || m_askingAboutFile || rows == 0)
        return;
    // A request cut short by previous or next is finished first, so it is not left marked as
    // playing.
    if (m_playingRequestId > 0)
        FinishPlayingRequest();
    // Wraps round: with 5 rows, previous from row 0 selects row 4.
    SelectLibraryRow(StepSongRow(m_currentSongIndex, rows, false));
    StartSongPlayback();
}

void SongPlayback::PlayNextSong()
{
    const int rows = m_parts.library.MusicList().topLevelItemCount();
    if (m_announcing || m_askingAboutFile || rows == 0)
        return;
    if (m_playingRequestId > 0)
        FinishPlayingRequest();
    SelectLibraryRow(StepSongRow(m_currentSongIndex, rows, true));
    StartSongPlayback();
}

void SongPlayback::UpdateSongProgress()
{
    const int length = m_parts.player.LengthSeconds();
    // Negative positions count as 0 and milliseconds truncate: 61999 ms shows as 61 seconds.
    int played = static_cast<int>(qMax<qint64>(0, m_parts.player.PositionMs()) / 1000);
    if (m_parts.player.State() == PlayerState::Stopped)
        played = length;
    m_parts.bar.SetKnobLeft(KnobLeft(SongPlayerBar::StripLeft, SongPlayerBar::StripWidth, length, played));
    m_parts.bar.TimeLabel().setText(SongProgressText(played, length));
}

void SongPlayback::RefreshRequestList()
{
    // Inside SongStep the refill is deferred, so finishing one request and starting the next
    // refill the list once.
    if (m_stepping)
        m_parts.requests.RefreshSongRequestsSoon();
    else
        m_parts.requests.RefreshSongRequests();
}

void SongPlayback::SongStep()
{
    // With the button up the mode is stopped; during a drag the progress would move the knob away
    // from the pointer.
    if (!m_parts.bar.PlayDown() || m_knobDragging)
        return;
    // A step may run inside another one's question: the outer one is still stepping when this one ends.
    const bool outerStepping = std::exchange(m_stepping, true);
    // The guard restores the flag on every exit, including the early return while the song still
    // plays.
    const auto stepped = qScopeGuard([this, outerStepping] { m_stepping = outerStepping; });
    UpdateSongProgress();
    if (m_parts.player.State() != PlayerState::Stopped)
        return;
    if (m_playingRequestId != 0)
        FinishPlayingRequest();
    // In request-only mode with an empty queue, the button goes up and playback stops rather than
    // falling back to the library.
    if (m_parts.requests.OnlyRequestedSongs() && NoRequestListed())
        m_parts.bar.SetPlayDown(false);
    else
        PlayNextSong();
}

void SongPlayback::StartFromRequestList()
{
    if (m_parts.bar.PlayDown())
        return;
    m_parts.bar.SetPlayDown(true);
    // The button is down now, so TogglePlayPause takes its start path, not its pause path.
    TogglePlayPause();
}

void SongPlayback::StartIfIdle()
{
    if (m_parts.player.State() != PlayerState::Playing)
        TogglePlayPause();
}

bool SongPlayback::eventFilter(QObject* watched, QEvent* event)
{
    QLabel& knob = m_parts.bar.Knob();
    if (watched == &knob) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                m_knobDragging = true;
                // The grab keeps move and release events coming to the knob even when the pointer
                // leaves it.
                knob.grabMouse();
            }
            // Presses are consumed whatever the button, so the label never handles them.
            return true;
        case QEvent::MouseMove:
            if (m_knobDragging && m_parts.player.State() != PlayerState::Other) {
                // The position is relative to the knob and only its sign is used: each move event
                // shifts the knob by at most one pixel.
                const int dx = static_cast<qint16>(mouse->position().x());
                m_parts.bar.SetKnobLeft(
                    KnobDragStep(m_parts.bar.KnobLeft(), SongPlayerBar::StripLeft, SongPlayerBar::StripWidth, dx));
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (mouse->button() != Qt::LeftButton)
                return true;
            m_knobDragging = false;
            knob.releaseMouse();
            if (m_parts.player.State() != PlayerState::Other) {
                // Seeking also resumes a paused or stopped song, hence the button goes down.
                m_parts.player.PlayFrom(KnobSeekMs(m_parts.bar.KnobLeft(),
                                                   SongPlayerBar::StripLeft,
                                                   SongPlayerBar::StripWidth,
                                                   m_parts.player.LengthSeconds()));
                m_parts.bar.SetPlayDown(true);
                UpdateSongProgress();
            }
            return true;
        default:
            break;
        }
    } else if (watched == &m_parts.bar.TitleLabel() && event->type() == QEvent::MouseButtonRelease) {
        m_parts.library.MusicList().setFocus();
        // Clicking the title reselects the playing row; -1 selects nothing.
        SelectLibraryRow(m_currentSongIndex);
    }
    return QObject::eventFilter(watched, event);
}
