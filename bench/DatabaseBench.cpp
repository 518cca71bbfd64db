// The counter's hot statements on a database of a busy café: 100,000 `call` and 10,000 `gift` rows.
// Each should stay under 1 ms at the median ("median_us" counter: the median of single runs).
// The file lives on the disk of the temporary folder, with the programs' settings (WAL, synchronous=FULL),
// so a committed insert includes its fsync.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"
#include "bench/BenchPaths.h"

namespace {

// Fill inserts one computer row per seat, and SeatIp folds any seat counter back onto these 200
// addresses, so later lookups by ip always find a row.
constexpr int Seats = 200;
constexpr int Calls = 100000;
constexpr int Wins = 10000;

QString SeatIp(int seat)
{
    return QStringLiteral("192.168.1.%1").arg(seat % Seats + 1);
}

// Builds the schema and all rows inside one transaction, so the fill costs a single commit; it
// returns false at the first failed statement without committing.
bool Fill(SqlCipherDatabase& db)
{
    Transaction transaction(db);
    if (!transaction.IsOpen() || !CreateSchema(db))
        return false;
    for (int seat = 0; seat < Seats; ++seat) {
        if (!db.Execute(QStringLiteral("INSERT INTO computer (nam, note, ip, mac, port, online, CID) "
                                       "VALUES (?, ?, ?, '00-1A-2B-3C-4D-5E', 50000, 1, ?)"),
                        {QStringLiteral("PC-%1").arg(seat + 1), QString::number(seat + 1), SeatIp(seat), seat + 1}))
            return false;
    }
    // About 90 days of calls, every 78 seconds; all handled and announced but the newest twenty.
    const bool filled =
        db.Execute(QStringLiteral("INSERT INTO \"call\" (ip, \"class\", tim, note, offline, \"read\", server, sond) "
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "SELECT '192.168.1.' || (i % ? + 1), i % 6, "
                                  "datetime('now', 'localtime', '-' || (i * 78) || ' seconds'), '呼叫服务员:来一瓶水', "
                                  "1, i > 20, i % 6 = 5, i > 20 FROM n"),
                   {Calls, Seats}) &&
        // A year of wins, one every 53 minutes.
        db.Execute(QStringLiteral("INSERT INTO gift (hjz, ip, jx, jp, bc, jg, sl, dw, yl, czr, tim) "
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "SELECT i % ? + 1, '192.168.1.' || (i % ? + 1), '一等奖', '可口可乐', i / 10, "
                                  "3.5, 1, '瓶', 1, 1, datetime('now', 'localtime', '-' || (i * 3180) || ' seconds') "
                                  "FROM n"),
                   {Wins, Seats, Seats});
    // Start from a short WAL, as a program that has been running a while would.
    return filled && transaction.Commit() && db.ExecuteScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Keeps the temporary folder next to the connection whose file lives in it; Db creates it on the
// heap and never deletes it, so both last for the whole process.
struct BenchDatabase
{
    QTemporaryDir folder;
    std::unique_ptr<SqlCipherDatabase> db;
};

// The function-local static is initialised on the first call only, and each benchmark calls this
// before its timed loop, so building and filling the database is never timed. On failure it prints
// the connection's last error, or Create's error when no connection was made, and exits with
// status 1.
SqlCipherDatabase& Db()
{
    static BenchDatabase* bench = [] {
        auto* created = new BenchDatabase;
        QString error;
        created->db = SqlCipherDatabase::Create(
            created->folder.filePath(QStringLiteral("data.db")), DatabaseKey::DefaultValue(), &error);
        if (!created->db || !Fill(*created->db)) {
            std::fprintf(
                stderr, "cannot make the database: %s\n", qPrintable(created->db ? created->db->LastError() : error));
            std::exit(1);
        }
        return created;
    }();
    return *bench->db;
}

// Runs `step` once per iteration and reports the median of the single runs in microseconds.
template <typename Step> void MeasureEach(benchmark::State& state, Step&& step)
{
    // One sample per iteration, kept so the median can be taken after the loop.
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A failed statement ends the benchmark with the database's last error, and no median is
        // reported.
        if (!step()) {
            state.SkipWithError(qPrintable(Db().LastError()));
            return;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Empty only when the loop ran no iterations; indexing the middle would then be out of range.
    if (micros.empty())
        return;
    // nth_element places the value that would sit at index size/2 in sorted order, without sorting
    // the rest. For an even count this is the upper middle value: with 4 samples it is index 2,
    // the third smallest.
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

// Each iteration is one insert outside any transaction, cycling through the seat addresses
// starting from .2, because seat is incremented before use.
void InsertCall(benchmark::State& state)
{
    SqlCipherDatabase& db = Db();
    int seat = 0;
    MeasureEach(state, [&] {
        return db.Execute(QStringLiteral("INSERT INTO \"call\" (ip, note, \"class\") VALUES (?, ?, 2)"),
                          {SeatIp(++seat), QStringLiteral("来一瓶可乐")});
    });
}

// The seat counter moves each update to the next computer row by its ip. CID takes the
// ever-growing counter, so every update writes a changed value.
void UpdateComputerByIp(benchmark::State& state)
{
    SqlCipherDatabase& db = Db();
    int seat = 0;
    MeasureEach(state, [&] {
        ++seat;
        return db.Execute(
            QStringLiteral("UPDATE computer SET CID = ?, online = 1, tim = ?, mac = ?, port = ? "
                           "WHERE ip = ?"),
            {seat, QDateTime::currentDateTime(), QStringLiteral("00-1A-2B-3C-4D-5E"), 50001, SeatIp(seat)});
    });
}

// The fill leaves rows among the newest twenty that match: for example, i = 1 has class 1 with
// server and sond 0. An empty result is reported as a failure rather than timed as a fast miss.
void NewestUnannouncedCall(benchmark::State& state)
{
    SqlCipherDatabase& db = Db();
    MeasureEach(state, [&] {
        auto row = db.Query(QStringLiteral(
            "SELECT \"call\".\"class\", \"call\".note, computer.nam, computer.note, \"call\".ip, \"call\".id "
            "FROM \"call\" LEFT JOIN computer ON \"call\".ip = computer.ip "
            "WHERE server = 0 AND sond = 0 AND \"call\".\"class\" < 5 ORDER BY \"call\".tim DESC LIMIT 1"));
        // Keeps the fetched row live, so the query cannot be dropped as unused.
        benchmark::DoNotOptimize(row);
        return row && !row->IsEmpty();
    });
}

// rows holds the count from the last iteration and is reported as a counter after the loop. At one
// win every 3,180 s, about 190 of the 10,000 rows fall within seven days.
void LastSevenDaysOfGift(benchmark::State& state)
{
    SqlCipherDatabase& db = Db();
    qint64 rows = 0;
    MeasureEach(state, [&] {
        auto wins = db.Query(QStringLiteral("SELECT hjz, jx, jp, tim FROM gift WHERE tim >= ?"),
                             {QDate::currentDate().addDays(-7)});
        rows = wins ? wins->RowCount() : 0;
        return rows > 0;
    });
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

// All four benchmarks share the one database from Db(), so they run in this order on the same
// file, and the calls InsertCall adds stay for the later ones.
BENCHMARK(InsertCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateComputerByIp)->Unit(benchmark::kMicrosecond);
BENCHMARK(NewestUnannouncedCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(LastSevenDaysOfGift)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
