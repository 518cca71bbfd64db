// The counter's shift sales report with 5,000 goods and 100,000 paid order lines of the shift: opening the
// report window (all four grids filled), and the export of a 2,000-row grid as a workbook.
// Aims: under 2 s and under 1 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>

#include "bench/BenchDatabase.h"
#include "bench/OffscreenBenchMain.h"
#include "counter/shop/reports/GridExport.h"
#include "counter/shop/reports/ShiftSalesReportWindow.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/printer/QtPrinterUnit.h"
#include "platform/spreadsheet/TextWorkbook.h"

namespace {

// Goods is also the row check in OpenShiftReport. Shift is stamped on every order line and passed
// to the report window.
constexpr int Goods = 5000;
constexpr int Lines = 100000;
constexpr int Shift = 7;
constexpr int ExportRows = 2000;

bool Fill(SqlCipherDatabase& db)
{
    // The three inserts run in order, and && stops at the first one that fails, so Fill returns
    // false. The recursive n counts i from 1 to the bound. Order line i names good 1 + i % Goods:
    // i=1 gives 商品2, and i=5000 gives 商品1. With 100,000 lines, each of the 5,000 goods gets 20
    // lines at quantity 1 and price 2.5.
    return db.Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES ('饮料'),('零食')")) &&
           db.Execute(QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,px,\"class\",sx) "
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "SELECT '商品' || i, 2.5, '瓶', '69' || i, 100, i % 50, 1 + i % 2, i % 4 FROM n"),
                      {Goods}) &&
           db.Execute(QStringLiteral("INSERT INTO [order] (spm,sl,price,sty,tm,bc) "
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "SELECT '商品' || (1 + i % ?), 1, 2.5, 1, '69' || (1 + i % ?), ? FROM n"),
                      {Lines, Goods, Goods, Shift});
}

// Both benchmarks share this fixture. Its temporary folder holds the database, the printer's PDF
// and the exported workbook.
struct Fixture
{
    QTemporaryDir folder;
    std::unique_ptr<SqlCipherDatabase> db;
    BenchClock clock;
    ShiftReportMemory memory;
    std::unique_ptr<QtPrinterUnit> printer;
};

Fixture* Shared()
{
    // The lambda runs only on the first call, so the database is filled once however many
    // benchmarks run.
    static Fixture* fixture = [] {
        auto* made = new Fixture;
        made->db = MakeBenchDatabase(made->folder.filePath(QStringLiteral("data.db")), Fill);
        made->printer = std::make_unique<QtPrinterUnit>(made->folder.filePath(QStringLiteral("report.pdf")));
        return made;
    }();
    return fixture;
}

void OpenShiftReport(benchmark::State& state)
{
    Fixture* fixture = Shared();
    // A null database means MakeBenchDatabase or Fill failed, so the report is skipped.
    if (!fixture->db) {
        state.SkipWithError("cannot make the database");
        return;
    }
    int rows = 0;
    // Each iteration builds, shows, processes events for and destroys a window, so the destruction
    // is timed too.
    for (auto _ : state) {
        ShiftSalesReportWindow window(*fixture->db, Shift, 0, fixture->memory, *fixture->printer, fixture->clock);
        window.show();
        QApplication::processEvents();
        rows = window.findChild<QTableWidget*>(QStringLiteral("高级表格1"))->rowCount();
    }
    // The row count from the last iteration is checked after the loop, so the check adds nothing
    // to the timing.
    if (rows != Goods + 2)
        state.SkipWithError("the report is incomplete");
}
BENCHMARK(OpenShiftReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExportReportGrid(benchmark::State& state)
{
    Fixture* fixture = Shared();
    // The 2,000 × 9 grid is filled once, outside the timed loop.
    QTableWidget grid(ExportRows, 9);
    for (int row = 0; row < ExportRows; ++row)
        for (int column = 0; column < 9; ++column)
            grid.setItem(row, column, new QTableWidgetItem(QStringLiteral("单元%1-%2").arg(row).arg(column)));
    // Every iteration saves to this same path, replacing the previous file.
    const QString path = fixture->folder.filePath(QStringLiteral("prizes.xlsx"));
    for (auto _ : state) {
        TextWorkbook workbook;
        FillGridWorkbook(workbook, grid);
        if (workbook.SaveAs(path) != TextWorkbook::SaveError::None)
            state.SkipWithError("the workbook could not be saved");
    }
}
BENCHMARK(ExportReportGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
