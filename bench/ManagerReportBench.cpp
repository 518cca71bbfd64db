// The back office's order report over 100,000 order lines, 20,000 of them in the chosen days: the query with
// the list filled, and the export of that list as a workbook. Aim: under 2 s each.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "bench/BenchDatabase.h"
#include "bench/OffscreenBenchMain.h"
#include "manager/reports/ListExport.h"
#include "manager/reports/ReportPage.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/spreadsheet/TextWorkbook.h"

namespace {

// Lines up to LinesInRange are dated on the report's day, and the rest before it.
constexpr int Lines = 100000;
constexpr int LinesInRange = 20000;

// The lines in range lie on the clock's day; the others on the days before it.
bool Fill(SqlCipherDatabase& db)
{
    // Lines with i up to 20,000 fall on 2024-06-30 at times taken from printf. The others fall on
    // 2024-06-29 minus i % 200 days at 10:00: i = 20,001 gives 2024-06-28. Each orderid is unique
    // because i is appended to it.
    return db.Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES ('饮料'),('零食')")) &&
           db.Execute(QStringLiteral("INSERT INTO [user] (nam,qx) VALUES ('张三',1)")) &&
           db.Execute(QStringLiteral(
                          "INSERT INTO [order] (spm,type,dw,sl,price,orderid,sty,[not],czr,[class],tm,bc,tim) "
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "SELECT '商品' || (i % 500), 1 + i % 2, '瓶', 1 + i % 3, 2.5, '20240630' || i, i % 3, '', 1, "
                          "1 + i % 2, '69' || (i % 500), 1, "
                          "CASE WHEN i <= ? THEN '2024-06-30 ' || printf('%02d:%02d:%02d', i % 24, i % 60, i % 59) "
                          "ELSE date('2024-06-29', '-' || (i % 200) || ' days') || ' 10:00:00' END FROM n"),
                      {Lines, LinesInRange});
}

// page is declared last, so it would be destroyed before the db and clock it is built on.
struct Report
{
    QTemporaryDir folder;
    std::unique_ptr<SqlCipherDatabase> db;
    BenchClock clock;
    std::unique_ptr<OrderReportPage> page;
};

Report* Shared()
{
    // Made once and shared by both benchmarks. When the database cannot be made, page stays null,
    // and each benchmark checks for that before using it.
    static Report* report = [] {
        auto* made = new Report;
        made->db = MakeBenchDatabase(made->folder.filePath(QStringLiteral("data.db")), Fill);
        if (!made->db)
            return made;
        made->page = std::make_unique<OrderReportPage>(*made->db, made->clock);
        made->page->resize(900, 600);
        made->page->show();
        return made;
    }();
    return report;
}

void QueryOrderReport(benchmark::State& state)
{
    Report* report = Shared();
    if (!report->page) {
        state.SkipWithError("cannot make the database");
        return;
    }
    for (auto _ : state) {
        report->page->Query();
        QApplication::processEvents();
    }
    // After the timed queries, the list must hold exactly the lines in range.
    if (report->page->List().topLevelItemCount() != LinesInRange)
        state.SkipWithError("the report is incomplete");
}
BENCHMARK(QueryOrderReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExportOrderReport(benchmark::State& state)
{
    Report* report = Shared();
    if (!report->page) {
        state.SkipWithError("cannot make the database");
        return;
    }
    // When the query benchmark has not filled the list, one untimed query fills it here.
    if (report->page->List().topLevelItemCount() == 0)
        report->page->Query();
    // Every iteration saves to the same path, overwriting the previous workbook.
    const QString path = report->folder.filePath(QStringLiteral("orders.xlsx"));
    for (auto _ : state) {
        TextWorkbook workbook;
        FillListWorkbook(workbook, report->page->List());
        // A failed save marks the result, but the loop continues to the end.
        if (workbook.SaveAs(path) != TextWorkbook::SaveError::None)
            state.SkipWithError("the workbook could not be saved");
    }
}
// Three iterations, matching the query benchmark, since each export handles the whole list.
BENCHMARK(ExportOrderReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
