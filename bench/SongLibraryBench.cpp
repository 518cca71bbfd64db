// The song library: measuring a five-minute MP3 as it is added (aim: under 100 ms per file) and refilling
// the library list 歌曲列表 with 10,000 songs (aim: under 300 ms per refill). The MP3 is the committed
// one-second test tone joined end to end 300 times; the database is a real SQLCipher file.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "counter/services/songs/SongLibrary.h"
#include "counter/services/songs/SongsPage.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/media/SdlSongPlayer.h"
#include "bench/BenchPaths.h"

namespace {

// The number of rows the recursive insert makes, and the number the list must show at the end.
constexpr int Songs = 10000;
// 300 one-second copies of the tone make the five-minute (300 s) song.
constexpr int ToneCopies = 300;

// Both calls do nothing, so the library never processes or waits for Qt events inside a measured
// call.
class NoEvents final : public WindowEvents
{
public:
    void ProcessPending() override {}
    void WaitWithEvents(int) override {}
};

struct Bench
{
    QTemporaryDir folder;
    std::unique_ptr<SqlCipherDatabase> db;
    QString longSong;
};

Bench& TheBench()
{
    // Built once, on the first call, and never deleted, so both benchmarks share one temporary
    // folder and one database for the whole program; any step that fails ends the program with
    // status 1 rather than running on a half-made bench.
    static Bench* bench = [] {
        auto* made = new Bench;
        QString error;
        made->db = SqlCipherDatabase::Create(
            made->folder.filePath(QStringLiteral("data.db")), DatabaseKey::DefaultValue(), &error);
        QFile tone(SourcePath(QStringLiteral("tests/data/sounds/tone.mp3")));
        if (!made->db || !CreateSchema(*made->db) || !tone.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot make the database or read the tone: %s\n", qPrintable(error));
            std::exit(1);
        }
        const QByteArray second = tone.readAll();
        made->longSong = made->folder.filePath(QStringLiteral("five-minutes.mp3"));
        QFile song(made->longSong);
        // A short write counts as a failure: exactly second.size() * 300 bytes must be written.
        if (!song.open(QIODevice::WriteOnly) || song.write(second.repeated(ToneCopies)) != second.size() * ToneCopies) {
            std::fprintf(stderr, "cannot write the long song\n");
            std::exit(1);
        }
        return made;
    }();
    return *bench;
}

void BM_AddFiveMinuteSong(benchmark::State& state)
{
    Bench& bench = TheBench();
    SdlSongPlayer analysis;
    NoEvents events;
    SongLibrary library(*bench.db, analysis, events);
    // Each iteration adds the same file again, so the music table gains one row per iteration;
    // those rows are deleted after the loop.
    for (auto _ : state) {
        if (!library.AddFile(bench.longSong)) {
            state.SkipWithError("the song could not be measured or stored");
            return;
        }
    }
    // The length is read once, after timing, with the same player the library measured with.
    analysis.Open(bench.longSong);
    state.counters["length_s"] = analysis.LengthSeconds();
    bench.db->Execute(QStringLiteral("DELETE FROM music"));
}

void BM_RefreshTenThousandSongs(benchmark::State& state)
{
    Bench& bench = TheBench();
    // Clears any rows left by earlier runs, so the table holds exactly Songs rows.
    bench.db->Execute(QStringLiteral("DELETE FROM music"));
    // The recursive CTE counts i from 1 up to the bound parameter; row i is named 歌手<i>-歌名 and
    // gets tim = i % 400, so i = 401 gives 1 and the lengths run from 0 to 399.
    bench.db->Execute(
        QStringLiteral("INSERT INTO music (music,url,tim) "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "SELECT '歌手' || i || '-歌名', '/music/歌手' || i || '-歌名.mp3', i % 400 FROM n"),
        {Songs});
    SdlSongPlayer analysis;
    NoEvents events;
    SongLibrary library(*bench.db, analysis, events);
    SongsPage page(library, DialogSeams{});
    // Sized and shown so that each refill also lays out and paints the visible rows.
    page.resize(800, 500);
    page.show();
    for (auto _ : state) {
        page.RefreshMusicList();
        QApplication::processEvents(); // the list lays out and paints what it shows
    }
    // Checked after timing: the last refill must list every song.
    if (page.MusicList().topLevelItemCount() != Songs)
        state.SkipWithError("the list did not show every song");
}

} // namespace

BENCHMARK(BM_AddFiveMinuteSong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshTenThousandSongs)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The QApplication must exist before any widget is made; Initialize removes the benchmark's
    // own flags from argc and argv.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // An unknown flag ends the program with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
