/*
 * Builds the song tests over a temp folder and a test database. SongFixture wires the library,
 * request store, page, request panel, player bar and playback from its own members, in the order
 * they are declared. The fixture adds a fixed clock, user 7 on shift 42, and recorded dialogs and
 * speech. Helpers add songs and requests to the database, read back a request's state and its
 * call's read flag, and select rows in the request list. Two hooks let a test act while an
 * announcement or a Yes/No question is in progress.
 */
#pragma once

#include <utility>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/songs/SongLibrary.h"
#include "counter/services/songs/SongPlayback.h"
#include "counter/services/songs/SongPlayerBar.h"
#include "counter/services/songs/SongRequestPanel.h"
#include "counter/services/songs/SongRequests.h"
#include "counter/services/songs/SongsPage.h"
#include "tests/counter/services/ServiceFakes.h"
#include "tests/counter/services/broadcasts/BroadcastFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

// The song player: opens existing files unless refused, reports the state, position and length the test
// sets, and logs what it is asked to do.
class ScriptedSongPlayer final : public SongPlayer
{
public:
    // The file name is logged before the checks, so a refused or missing file still shows in the
    // log; a failed open leaves the state Other.
    bool Open(const QString& path) override
    {
        log.append(QStringLiteral("open ") + QFileInfo(path).fileName());
        if (!QFileInfo(path).isFile() || refused.contains(path)) {
            state = PlayerState::Other;
            return false;
        }
        state = PlayerState::Stopped;
        return true;
    }
    void Close() override { state = PlayerState::Other; }
    bool Play() override
    {
        log.append(QStringLiteral("play"));
        state = PlayerState::Playing;
        return true;
    }
    bool PlayFrom(qint64 milliseconds) override
    {
        log.append(QStringLiteral("play from %1").arg(milliseconds));
        state = PlayerState::Playing;
        return true;
    }
    void TogglePause() override
    {
        log.append(QStringLiteral("toggle pause"));
        // Only Paused turns back into Playing; any other state becomes Paused.
        state = state == PlayerState::Paused ? PlayerState::Playing : PlayerState::Paused;
    }
    void Stop() override { state = PlayerState::Stopped; }
    PlayerState State() override { return state; }
    qint64 PositionMs() override { return position; }
    int LengthSeconds() override { return length; }
    void SetVolume(int) override {}

    // Position and length change only when a test sets them; nothing here advances them.
    PlayerState state = PlayerState::Other;
    qint64 position = 0;
    int length = 0;
    // Full paths that fail to open even when the file exists.
    QSet<QString> refused;
    QStringList log;
};

// The songs page put together over a real database: library, request list, player bar and playback, with
// a scripted song player, recorded dialogs and announcements, and one seat 12 (name PC-12).
class SongFixture : public ::testing::Test
{
protected:
    SongFixture()
    {
        EXPECT_TRUE(
            m_db->Execute(QStringLiteral("INSERT INTO computer (ID,nam,note,ip) VALUES (1,'PC-12','12','10.0.0.12')")));
        m_state.currentUserId = 7;
        m_state.currentShiftId = 42;
        // Run in the body, after all members are constructed.
        m_page.PlaceParts(&m_requests, &m_bar);
    }

    // A song of the library whose file exists (the test tone), or with `exists` false a missing file.
    int AddSong(const QString& title, bool exists = true, int length = 200)
    {
        // The path is built from the title, so two songs with the same title share one file. The
        // file holds only "ID3".
        const QString path = m_folder.FilePath(QStringLiteral("music/") + title + QStringLiteral(".mp3"));
        if (exists)
            m_folder.WriteFile(QStringLiteral("music/") + title + QStringLiteral(".mp3"), "ID3");
        EXPECT_TRUE(
            m_db->Execute(QStringLiteral("INSERT INTO music (music,url,tim) VALUES (?,?,?)"), {title, path, length}));
        return static_cast<int>(m_db->LastInsertId());
    }

    // A song request of seat 12 at `time` in `state`, with its call row; returns the request's id.
    int AddRequest(int songId,
                   const QString& time,
                   int state = 0,
                   const QString& greeting = {},
                   const QString& orid = QStringLiteral("N1"))
    {
        // The call row is class 4 for the seat's ip, with the greeting as note, on the fake
        // clock's day. The request points to it through caid, with coid 1 for the seat row and
        // type 1.
        EXPECT_TRUE(
            m_db->Execute(QStringLiteral("INSERT INTO \"call\" (ip,note,\"class\",tim) VALUES ('10.0.0.12',?,4,?)"),
                          {greeting, QStringLiteral("2026-12-12 ") + time}));
        const qint64 callId = m_db->LastInsertId();
        EXPECT_TRUE(m_db->Execute(
            QStringLiteral("INSERT INTO ordertmp (coid,caid,mid,sty,type,orid,tim) VALUES (1,?,?,?,1,?,?)"),
            {callId, songId, state, orid, QStringLiteral("2026-12-12 ") + time}));
        return static_cast<int>(m_db->LastInsertId());
    }

    int RequestState(int id)
    {
        return static_cast<int>(m_db->Query(QStringLiteral("SELECT sty FROM ordertmp WHERE id=?"), {id})->Integer(0));
    }
    int CallRead(int requestId)
    {
        return static_cast<int>(
            m_db->Query(QStringLiteral("SELECT \"read\" FROM \"call\" WHERE ID=(SELECT caid FROM ordertmp WHERE id=?)"),
                        {requestId})
                ->Integer(0));
    }

    // If several rows share the id the last one becomes current; no match leaves the current row
    // as it was.
    void SelectRequestId(int id)
    {
        QTreeWidget& list = m_requests.RequestList();
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            if (list.topLevelItem(row)->data(0, SongRequestPanel::IdRole).toInt() == id)
                list.setCurrentItem(list.topLevelItem(row));
        }
    }

    // A row out of range makes no row current.
    void SelectRequest(int row)
    {
        QTreeWidget& list = m_requests.RequestList();
        list.setCurrentItem(list.topLevelItem(row));
    }

    // The recorded dialogs, with the window events of `m_whileAskingYesNo` running while a Yes/No question
    // (a fee or refund question) is open.
    DialogSeams SongSeams()
    {
        DialogSeams seams = m_dialogs.Seams();
        // The recorded answer is returned unchanged. The hook is cleared with std::exchange before
        // it runs, so it fires only once, and a question asked inside it does not run it again.
        seams.askYesNo = [this, ask = seams.askYesNo](
                             QMessageBox::Icon icon, const QString& text, const QString& yes, const QString& no) {
            const QMessageBox::StandardButton answer = ask(icon, text, yes, no);
            if (const std::function<void()> meanwhile = std::exchange(m_whileAskingYesNo, nullptr))
                meanwhile();
            return answer;
        };
        return seams;
    }

    // Declaration order matters: the folder, database, settings, clock and player must exist
    // before the parts below take references to them.
    TempProgramFolder m_folder;
    TestDatabase m_db;
    SettingsStore m_settings{SettingsStore::FilePathIn(m_folder.Path())};
    FakeClock m_clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0))};
    CounterState m_state;
    ScriptedSongPlayer m_player;
    FakeWindowEvents m_events;
    RecordedDialogs m_dialogs;
    QStringList m_spoken;
    std::function<void()> m_duringSpeech;     // runs inside each announcement, as window events would
    std::function<void()> m_whileAskingYesNo; // runs once, inside the next Yes/No question
    QTimer m_schedulerTimer;
    SongLibrary m_library{m_db.Db(), m_player, m_events};
    SongRequests m_store{m_db.Db(), m_settings, m_clock, m_state};
    // Only the request panel gets SongSeams, so only its Yes/No questions run m_whileAskingYesNo.
    SongsPage m_page{m_library, m_dialogs.Seams()};
    SongRequestPanel m_requests{m_store, m_settings, SongSeams()};
    SongPlayerBar m_bar;
    // The designated initializers have to follow SongPlaybackParts' member order.
    SongPlayback m_playback{SongPlaybackParts{
        .player = m_player,
        .library = m_page,
        .songs = m_library,
        .requests = m_requests,
        .requestStore = m_store,
        .bar = m_bar,
        .settings = m_settings,
        .schedulerTimer = m_schedulerTimer,
        .events = m_events,
        .speak =
            [this](const QString& text) {
                m_spoken.append(text);
                if (m_duringSpeech)
                    m_duringSpeech();
            },
        .seams = m_dialogs.Seams(),
    }};
};
