// The scheduler's song step with 1,000 listed song requests (aim: under 2 ms per tick): a tick while a song
// plays (progress only), and a tick at the end of a requested song (the request marked played, the next
// request announced, started and marked playing, and the list read again once for both, which the step
// leaves waiting and the bench runs at once). The player and the announcement are stand-ins that return at
// once; the database is a real SQLCipher file.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/songs/SongLibrary.h"
#include "counter/services/songs/SongPlayback.h"
#include "counter/services/songs/SongPlayerBar.h"
#include "counter/services/songs/SongRequestPanel.h"
#include "counter/services/songs/SongRequests.h"
#include "counter/services/songs/SongsPage.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/media/SongPlayer.h"
#include "bench/BenchPaths.h"

namespace {

// The number of request rows inserted into "call"; each one also gets one ordertmp row.
constexpr int Requests = 1000;

// Both calls do nothing, so a step never processes or waits for Qt events.
class NoEvents final : public WindowEvents
{
public:
    void ProcessPending() override {}
    void WaitWithEvents(int) override {}
};

// Plays nothing: every song is two minutes long and one minute in, until the bench says it has ended.
class SilentPlayer final : public SongPlayer
{
public:
    // Accepts any path without reading it.
    bool Open(const QString&) override { return true; }
    void Close() override {}
    bool Play() override
    {
        state = PlayerState::Playing;
        return true;
    }
    // Ignores the offset and just starts playing.
    bool PlayFrom(qint64) override { return Play(); }
    void TogglePause() override {}
    void Stop() override { state = PlayerState::Stopped; }
    PlayerState State() override { return state; }
    // The position stays fixed at 60 s of a 120 s song, so a song never reaches its end by itself;
    // it ends only when a benchmark sets state to Stopped.
    qint64 PositionMs() override { return 60000; }
    int LengthSeconds() override { return 120; }
    void SetVolume(int) override {}

    // Public, so the benchmarks can set it directly before each step.
    PlayerState state = PlayerState::Stopped;
};

struct Bench
{
    QTemporaryDir folder;
    std::unique_ptr<SqlCipherDatabase> db;
    std::unique_ptr<SettingsStore> settings;
    SystemClock clock;
    CounterState state;
    SilentPlayer player;
    NoEvents events;
    QTimer timer;
    std::unique_ptr<SongLibrary> library;
    std::unique_ptr<SongRequests> requests;
    std::unique_ptr<SongsPage> page;
    SongRequestPanel* panel = nullptr;
    std::unique_ptr<SongPlayback> playback;

    // Returns false at the first step that fails; the caller then prints the database's last
    // error.
    bool Make()
    {
        QString error;
        db = SqlCipherDatabase::Create(folder.filePath(QStringLiteral("data.db")), DatabaseKey::DefaultValue(), &error);
        if (!db || !CreateSchema(*db))
            return false;
        const QString song = folder.filePath(QStringLiteral("song.mp3"));
        QFile file(song);
        // A three-byte file: the silent player never reads it, and it only gives every library row
        // the same real path.
        if (!file.open(QIODevice::WriteOnly) || file.write("ID3") != 3)
            return false;
        file.close();
        const bool filled =
            db->Execute(QStringLiteral("INSERT INTO computer (nam,note,ip) VALUES ('PC-12','12','10.0.0.12')")) &&
            db->Execute(QStringLiteral("INSERT INTO music (music,url,tim) "
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                       "SELECT '歌手' || i || '-歌名', ?, 120 FROM n"),
                        {song}) &&
            db->Execute(QStringLiteral("INSERT INTO \"call\" (ip,note,\"class\") "
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                       "SELECT '10.0.0.12', '生日快乐', 4 FROM n"),
                        {Requests}) &&
            db->Execute(QStringLiteral("INSERT INTO ordertmp (coid,caid,mid,sty,type,orid,tim) "
                                       "SELECT 1, ID, ID % 200 + 1, 1, 1, 'N' || ID, "
                                       "datetime('2026-12-12 10:00:00', '+' || ID || ' seconds') FROM \"call\""));
        if (!filled)
            return false;
        // The objects are made in the order they depend on each other: settings before requests
        // and the panel, and the page and bar before PlaceParts.
        settings = std::make_unique<SettingsStore>(SettingsStore::FilePathIn(folder.path()));
        library = std::make_unique<SongLibrary>(*db, player, events);
        requests = std::make_unique<SongRequests>(*db, *settings, clock, state);
        page = std::make_unique<SongsPage>(*library, DialogSeams{});
        panel = new SongRequestPanel(*requests, *settings, DialogSeams{});
        auto* bar = new SongPlayerBar;
        page->PlaceParts(panel, bar);
        playback = std::make_unique<SongPlayback>(SongPlaybackParts{
            .player = player,
            .library = *page,
            .songs = *library,
            .requests = *panel,
            .requestStore = *requests,
            .bar = *bar,
            .settings = *settings,
            .schedulerTimer = timer,
            .events = events,
            .speak = [](const QString&) {},
            .seams = {},
        });
        // The library list and the request list are filled before the first request is played, so
        // PlayNextRequest finds a listed request; its result decides whether Make succeeds.
        page->RefreshMusicList();
        panel->RefreshSongRequests();
        page->show();
        return playback->PlayNextRequest();
    }
};

Bench& TheBench()
{
    // One bench is shared by all four benchmarks, so each one starts from the state the earlier
    // ones left behind.
    static Bench* bench = [] {
        auto* made = new Bench;
        if (!made->Make()) {
            // db is null when Create failed, so the message falls back to an empty string.
            std::fprintf(
                stderr, "cannot make the songs page: %s\n", qPrintable(made->db ? made->db->LastError() : QString()));
            std::exit(1);
        }
        return made;
    }();
    return *bench;
}

void BM_SongStepWhilePlaying(benchmark::State& state)
{
    Bench& bench = TheBench();
    // With the player Playing, each step sees a song in progress and only updates the progress.
    bench.player.state = PlayerState::Playing;
    for (auto _ : state)
        bench.playback->SongStep();
    state.counters["listed"] = bench.panel->RequestList().topLevelItemCount();
}

void BM_SongStepWhenARequestEnds(benchmark::State& state)
{
    Bench& bench = TheBench();
    // Counts only the RequestsRefreshed signals sent while SongStep runs, not the one from the
    // bench's own refill after it.
    int refillsInStep = 0;
    bool inStep = false;
    const QMetaObject::Connection counting = QObject::connect(
        bench.panel, &SongRequestPanel::RequestsRefreshed, [&] { refillsInStep += inStep ? 1 : 0; });
    for (auto _ : state) {
        // Stopped makes the step treat the current request as ended.
        bench.player.state = PlayerState::Stopped;
        inStep = true;
        bench.playback->SongStep();
        inStep = false;
        // The step leaves one refill waiting; it is run here instead of a fifth of a second later.
        bench.panel->RefreshSongRequests();
        QApplication::processEvents();
    }
    // Disconnected before return, because the connected lambda holds references to these local
    // variables.
    QObject::disconnect(counting);
    // Reports how many requests are still listed after the iterations.
    state.counters["listed"] = bench.panel->RequestList().topLevelItemCount();
    state.counters["refills_inside_step"] = refillsInStep;
}

// The parts of a song-end tick: reading the listed requests, and refilling the list with them.
void BM_LoadRequests(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.requests->Load());
}

void BM_RefillRequestList(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state)
        bench.panel->RefreshSongRequests();
}

} // namespace

// Registered so that reading and refilling are measured before the step benchmarks change the
// request list.
BENCHMARK(BM_LoadRequests)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillRequestList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SongStepWhilePlaying)->Unit(benchmark::kMicrosecond);
// The fixed 200 iterations end at most 200 of the 1,000 requests.
BENCHMARK(BM_SongStepWhenARequestEnds)->Iterations(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The QApplication must exist before Make creates any widget.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
