/*
 * Prints the shift report on the receipt roll. The paper length is worked out from the number of
 * rows first, then the time and operator rows, the goods grid with its totals line and, if asked
 * for, the prize grid are printed top to bottom. PrintRows prints each row's four cells at CellX,
 * cuts each cell before the next column starts, and moves the shared y down by Step.
 */
#include "counter/shop/reports/CompactReport.h"

#include "platform/printer/FitText.h"
#include "platform/printer/PrinterUnit.h"

namespace {

constexpr int PaperWidth = 570;
constexpr int Step = 30;
// The left edges of the four columns.
constexpr int CellX[] = {10, 238, 318, 392};
// A cell too wide for its column stops this short of the next one.
constexpr int ColumnGap = 10;
constexpr int BannerSides = 20;

void PrintRows(PrinterUnit& printer, const std::vector<std::array<QString, 4>>& rows, int& y)
{
    for (const auto& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            // The last column runs to the paper's edge; column 0 is cut at 228.
            const int right = column + 1 < row.size() ? CellX[column + 1] - ColumnGap : PaperWidth;
            PrintCut(printer, CellX[column], y, row[column], right);
        }
        y += Step;
    }
}

} // namespace

void PrintShiftReport(PrinterUnit& printer, const CompactReport& report)
{
    // Row counts as the grids count them: the heading and the totals row besides the items.
    int length = 280 + Step * (int(report.goods.size()) + 2) + 80;
    if (report.withPrizes)
        length += Step * (int(report.prizes.size()) + 2) + 90;
    printer.BeginJob(PaperWidth, length);
    printer.SetFont(QStringLiteral("宋体"), 7);
    printer.PrintText(210, 30, QStringLiteral("详情表单"));
    printer.PrintText(10, 110, QStringLiteral("上班时间:"));
    PrintCut(printer, 200, 110, report.shiftStart, PaperWidth);
    printer.PrintText(10, 145, QStringLiteral("现在时间:"));
    PrintCut(printer, 200, 145, report.now, PaperWidth);
    printer.PrintText(10, 180, QStringLiteral("值 班 人:"));
    PrintCut(printer, 200, 180, report.operatorName, PaperWidth);
    printer.PrintLine(0, 230, PaperWidth, 230);
    printer.PrintText(20, 240, QStringLiteral("商品名称           销售   总价   剩余"));
    int y = 280;
    PrintRows(printer, report.goods, y);
    // The rule is drawn under the last row, at the y that PrintRows left.
    printer.PrintLine(0, y, PaperWidth, y);
    y += 15;
    PrintCut(printer, 10, y,
             QStringLiteral("商品销售总计:") + report.soldTotal + QStringLiteral(",销售金额总计:") +
                 report.amountTotal + QStringLiteral("元"),
             PaperWidth);
    if (report.withPrizes) {
        y += 45;
        printer.PrintText(10, y, BannerToWidth(printer, QLatin1Char('='), BannerSides, QStringLiteral("抽奖表"),
                                               PaperWidth - 10));
        y += Step;
        // An empty prize list prints only the banner and the 无抽奖记录 line, with no heading or
        // totals.
        if (report.prizes.empty()) {
            printer.PrintText(218, y, QStringLiteral("无抽奖记录"));
        } else {
            printer.PrintText(20, y, QStringLiteral("奖品名称           单价   奖励   总价"));
            y += Step;
            PrintRows(printer, report.prizes, y);
            printer.PrintLine(0, y, PaperWidth, y);
            y += 15;
            PrintCut(printer, 10, y,
                     QStringLiteral("奖品数量总计:") + report.prizeCountTotal + QStringLiteral(",奖品金额总计:") +
                         report.prizeAmountTotal + QStringLiteral("元"),
                     PaperWidth);
        }
    }
    printer.EndJob();
}
