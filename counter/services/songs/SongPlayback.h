#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "counter/services/broadcasts/DialogSeams.h"

class QTimer;
class SettingsStore;
class SongLibrary;
class SongPlayer;
class SongPlayerBar;
class SongRequestPanel;
class SongRequests;
class SongsPage;
class WindowEvents;

// What song playback works with; main keeps every part alive longer than the playback.
struct SongPlaybackParts
{
    SongPlayer& player; // 歌曲播放
    SongsPage& library;
    SongLibrary& songs;
    SongRequestPanel& requests;
    SongRequests& requestStore;
    SongPlayerBar& bar;
    const SettingsStore& settings;
    QTimer& schedulerTimer; // 时钟1, stopped while a song is announced or a file question is open
    WindowEvents& events;
    // Speaks a song announcement once and returns when it has played, or when the program's exit cut it
    // short.
    std::function<void(const QString& text)> speak;
    DialogSeams seams;
};

// Song playback: approved requests first, in the order of their request time, each announced with the
// template `songmod`; otherwise the library in list order, wrapping round. The play button's down state is
// the playback mode, which the scheduler's song step follows. While a song announcement speaks, the
// player buttons and the lists' play actions do nothing, so one request is never announced twice, and the
// review is closed, so none is rejected between its announcement and its song. While a question about a
// file that cannot be played is open, nothing starts a song either, so the question is never asked twice.
// Window thread only.
class SongPlayback final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SongPlayback)

public:
    explicit SongPlayback(SongPlaybackParts parts, QObject* parent = nullptr);
    ~SongPlayback() override;

    int PlayingRequestId() const { return m_playingRequestId; }
    int CurrentSongIndex() const { return m_currentSongIndex; }
    bool KnobDragging() const { return m_knobDragging; }

    // The next approved request, else the library's current row.
    void StartSongPlayback();
    // Starts the queue head; true when a request started. A request whose announcement the program's exit
    // cut short has not started: its state stays as it was.
    bool PlayNextRequest();
    // The click of 歌曲控制2, with its down state already flipped.
    void TogglePlayPause();
    void PlayPreviousSong();
    void PlayNextSong();
    // The knob and the time label from the player.
    void UpdateSongProgress();
    // The scheduler's song step: the progress, and what follows a song that has ended.
    void SongStep();
    // A double click on the request list: puts the play button down and plays, unless it is down already.
    void StartFromRequestList();
    // After an approval: when the player is not playing, TogglePlayPause with the button as it is.
    void StartIfIdle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetAnnouncing(bool announcing);
    // Whether the request list shows no row once its refill has run: the table decides, not the list on
    // screen, whose refill may still wait after the step that ended a request.
    bool NoRequestListed();
    void SelectLibraryRow(int row);
    void FinishPlayingRequest();
    // Refills the request list: at once after the staff's own action, coalesced within the scheduler's step
    // (the end of a requested song marks one request played and the next one playing: one refill for both).
    void RefreshRequestList();

    SongPlaybackParts m_parts;
    int m_playingRequestId = 0;
    bool m_stepping = false; // inside SongStep
    int m_currentSongIndex = -1;
    bool m_knobDragging = false;
    bool m_announcing = false;
    bool m_askingAboutFile = false; // a question about a file that cannot be played is open
};
