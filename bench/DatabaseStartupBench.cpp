// What the start-up's check of the database costs on a busy café's file: 100,000 `call` rows and 100,000
// `order` lines. "QuickCheck" is SQLite's quick check alone on an open connection; "OpenChecked" the whole
// open of the programs (key derivation, tables, quick check, WAL); "OpenUnchecked" the same open without
// the checks, for the difference.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/BenchPaths.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"

namespace {

// Both tables get 100,000 rows, so the quick check and the open read a file of realistic size.
constexpr int Calls = 100000;
constexpr int OrderLines = 100000;

// Fills everything in one transaction. Every call row is marked read and announced, and server is
// set for class 5. Order lines share an orderid three at a time: i = 3, 4 and 5 all give D1. There
// is one line per minute back in time, so 100,000 lines span about 69 days.
bool Fill(SqlCipherDatabase& db)
{
    Transaction transaction(db);
    if (!transaction.IsOpen() || !CreateSchema(db))
        return false;
    const bool filled =
        db.Execute(QStringLiteral("INSERT INTO \"call\" (ip, \"class\", tim, note, offline, \"read\", server, sond) "
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "SELECT '192.168.1.' || (i % 200 + 1), i % 6, "
                                  "datetime('now', 'localtime', '-' || (i * 78) || ' seconds'), '呼叫服务员:来一瓶水', "
                                  "1, 1, i % 6 = 5, 1 FROM n"),
                   {Calls}) &&
        db.Execute(QStringLiteral("INSERT INTO \"order\" (spm, type, dw, sl, price, orderid, sty, czr, tm, bc, tim) "
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "SELECT '可口可乐', 1, '瓶', 1 + i % 3, 3.5, 'D' || (i / 3), 1, 1, "
                                  "'6901' || (i % 500), i / 400, "
                                  "datetime('now', 'localtime', '-' || (i * 60) || ' seconds') FROM n"),
                   {OrderLines});
    // The checkpoint after the commit empties the WAL into the main file, so each timed open
    // starts with a short log.
    return filled && transaction.Commit() && db.ExecuteScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The program folder with its filled data/data.db, made once.
const QString& Folder()
{
    // Made once on the heap and never deleted, so the folder outlives every benchmark. The
    // database is created with the key DatabaseKey::Read gives for this folder, the same key the
    // later opens read.
    static QTemporaryDir* folder = [] {
        auto* created = new QTemporaryDir;
        QDir(created->path()).mkpath(QStringLiteral("data"));
        QString error;
        auto db = SqlCipherDatabase::Create(ProgramDatabasePath(created->path()), DatabaseKey::Read(created->path()),
                                            &error);
        if (!db || !Fill(*db)) {
            std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(db ? db->LastError() : error));
            std::exit(1);
        }
        return created;
    }();
    // Copied once into a static, so every caller gets a reference that stays valid.
    static const QString path = folder->path();
    return path;
}

void QuickCheck(benchmark::State& state)
{
    // The connection is opened once before the loop, so only the repeated quick check is timed.
    auto db = SqlCipherDatabase::Open(ProgramDatabasePath(Folder()), DatabaseKey::Read(Folder()));
    if (!db) {
        state.SkipWithError("cannot open the database");
        return;
    }
    for (auto _ : state) {
        if (!db->QuickCheck()) {
            state.SkipWithError(qPrintable(db->LastError()));
            return;
        }
    }
}
// UseRealTime reports wall-clock time, which includes waits on the disk that CPU time would leave
// out.
BENCHMARK(QuickCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenChecked(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration performs and drops a full program open of the same file; a false result
        // ends the benchmark.
        if (!OpenProgramDatabase(Folder())) {
            state.SkipWithError("the database was refused");
            return;
        }
    }
}
BENCHMARK(OpenChecked)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenUnchecked(benchmark::State& state)
{
    for (auto _ : state) {
        // Times the bare open with the same path and key as OpenChecked, so the gap between the
        // two is what the checks cost.
        if (!SqlCipherDatabase::Open(ProgramDatabasePath(Folder()), DatabaseKey::Read(Folder()))) {
            state.SkipWithError("cannot open the database");
            return;
        }
    }
}
BENCHMARK(OpenUnchecked)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
