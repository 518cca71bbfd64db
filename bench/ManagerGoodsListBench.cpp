// The back office's goods list filled with 10,000 items (query, list items, totals), as at start-up and after
// every change. Aim: under 300 ms.

#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "manager/goods/GoodsPage.h"
#include "manager/login/ManagerState.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"
#include "bench/BenchPaths.h"
#include "bench/OffscreenBenchMain.h"

namespace {

// The list is expected to hold exactly this many rows after each fill.
constexpr int Goods = 10000;

// Makes ten goods classes, then the goods in one statement. Class i % 11 runs from 0 to 10, so
// some goods carry class 0. img is 16 hex digits of i: i = 255 gives 00000000000000FF.
bool Fill(SqlCipherDatabase& db)
{
    Transaction transaction(db);
    if (!transaction.IsOpen() || !CreateSchema(db))
        return false;
    for (int c = 1; c <= 10; ++c) {
        if (!db.Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES (?)"), {QStringLiteral("类别%1").arg(c)}))
            return false;
    }
    const bool filled =
        db.Execute(QStringLiteral("INSERT INTO goods (nam,price,dw,tm,[number],ckkc,px,img,[class],sx,sxe,jj) "
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "SELECT '商品' || i, i % 50 + 0.5, '瓶', '69' || i, i % 40, i % 100, i % 30, "
                                  "printf('%016X', i), i % 11, i % 4, i % 3, 1.25 FROM n"),
                   {Goods});
    return filled && transaction.Commit();
}

// Each run builds a fresh database before the loop, so only the list fill and its painting are
// timed.
void FillGoodsList(benchmark::State& state)
{
    QTemporaryDir folder;
    QString error;
    auto db =
        SqlCipherDatabase::Create(folder.filePath(QStringLiteral("data.db")), DatabaseKey::DefaultValue(), &error);
    if (!db || !Fill(*db)) {
        // The detailed error goes to stderr, since the benchmark's skip message is fixed.
        std::fprintf(stderr, "%s\n", qPrintable(db ? db->LastError() : error));
        state.SkipWithError("cannot make the database");
        return;
    }
    ManagerState managerState;
    GoodsPage page(*db, managerState, folder.path());
    // A fixed size and a shown page make layout and painting happen as on a real screen.
    page.resize(880, 600);
    page.show();
    for (auto _ : state) {
        page.FillGoodsList();
        QApplication::processEvents(); // the list lays out and paints its rows
        benchmark::DoNotOptimize(page.List().topLevelItemCount());
    }
    // Checked after the loop: a list short of 10,000 rows marks the result as invalid.
    if (page.List().topLevelItemCount() != Goods)
        state.SkipWithError("the list is incomplete");
}
// A fixed ten iterations, since each one refills the whole list.
BENCHMARK(FillGoodsList)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
