/*
 * Prints a shift's handover sheet on a roll. The page length comes first from the detail counts,
 * then a banner, twelve title and value lines, and the optional goods sale and prize sections are
 * printed. Each printed line moves y down by Step, and each text is cut short of the next column.
 * PrintSection receives y by reference, so the second section continues below the first.
 */
#include "counter/shop/shifts/HandoverSheet.h"

#include "common/text/NumberText.h"
#include "platform/database/Database.h"
#include "platform/printer/FitText.h"
#include "platform/printer/PrinterUnit.h"

namespace {

// Roll width in printer units; every x position and cut is measured against it.
constexpr int PaperWidth = 570;
// Height of one printed line.
constexpr int Step = 30;
constexpr int TitleX = 10;
constexpr int ValueX = 240;
constexpr int QuantityX = 230;
constexpr int PriceX = 310;
constexpr int TotalX = 386;
constexpr int NoRecordsX = 218;

// Passed to BannerToWidth as the side count; the header comment says up to 19 "=" per side.
constexpr int BannerSides = 19;
// A text that does not fit its column stops this short of the next one.
constexpr int ColumnGap = 10;

// The banner's "=" runs as long as the roll allows, up to 19 on each side.
QString Banner(const PrinterUnit& printer, const QString& title)
{
    return BannerToWidth(printer, QLatin1Char('='), BannerSides, title, PaperWidth - TitleX);
}

// `text` at (x, y), cut with "…" where it would reach the column at `nextX` (the roll's edge when 0).
void PrintInPlace(PrinterUnit& printer, int x, int nextX, int y, const QString& text)
{
    // A nextX of 0 lets the text run to the paper width. Otherwise it stops ColumnGap before the
    // next column: quantity at 230 with price at 310 is cut at 300.
    PrintCut(printer, x, y, text, nextX == 0 ? PaperWidth : nextX - ColumnGap);
}

int Count(Database& database, const QString& sql, int shiftId)
{
    const auto rows = database.Query(sql, {shiftId});
    // A failed or empty query counts as 0, so the section prints its no-records text.
    return rows && !rows->IsEmpty() ? static_cast<int>(rows->Integer(0)) : 0;
}

// One detail section: its banner, then either the empty text or the header, the lines and the totals.
// `y` is the line above the section on entry and its last line on return.
void PrintSection(PrinterUnit& printer,
                  Database& database,
                  int shiftId,
                  int& y,
                  int count,
                  const QString& banner,
                  const QString& none,
                  const QString& sql,
                  const QString& header,
                  const QString& totalsQuantity,
                  const QString& totalsAmount)
{
    // The banner goes one step below the line above, and the body starts one step after the
    // banner.
    y += Step;
    printer.PrintText(TitleX, y, Banner(printer, banner));
    y += Step;
    if (count == 0) {
        PrintInPlace(printer, NoRecordsX, 0, y, none);
        return;
    }
    auto rows = database.Query(sql, {shiftId});
    // If the query fails after a nonzero count, the section ends after its banner.
    if (!rows)
        return;
    PrintInPlace(printer, TitleX, 0, y, header);
    qint64 quantity = 0;
    double amount = 0;
    // Row columns are name, quantity, price and unit; the unit follows the quantity in one cell.
    for (; !rows->AtEnd(); rows->Next()) {
        const qint64 q = rows->Integer(1);
        const double price = rows->Double(2);
        y += Step;
        PrintInPlace(printer, TitleX, QuantityX, y, rows->Text(0));
        PrintInPlace(printer, QuantityX, PriceX, y, QString::number(q) + rows->Text(3));
        PrintInPlace(printer, PriceX, TotalX, y, NumberText(price));
        // The line total is quantity times price; 3 at 2.5 prints 7.5.
        PrintInPlace(printer, TotalX, 0, y, NumberText(double(q) * price));
        quantity += q;
        amount += double(q) * price;
    }
    y += Step;
    PrintInPlace(printer, TitleX, 0, y,
                 totalsQuantity + QString::number(quantity) + totalsAmount + NumberText(amount) +
                     QStringLiteral("元"));
}

} // namespace

void PrintHandover(PrinterUnit& printer, Database& database, int shiftId, const HandoverSheet& sheet)
{
    // Without print nothing is queried or printed at all.
    if (!sheet.print)
        return;
    const QString salesCount = QStringLiteral("SELECT count(*) FROM [order] WHERE sty=1 and bc=?");
    const QString prizeCount = QStringLiteral("SELECT count(*) FROM gift WHERE yl=1 and bc=?");
    // Counts are queried only for the sections asked for; the other stays 0.
    const int a = sheet.goodsDetails ? Count(database, salesCount, shiftId) : 0;
    const int b = sheet.prizeDetails ? Count(database, prizeCount, shiftId) : 0;
    // The base is 410. With goods it becomes 470 plus one step per sale and one more. Prizes add
    // one step plus one per prize, and 80 is added last. For example, 4 sales and no prizes give
    // 470 + 120 + 30 + 80 = 700.
    int length = 410;
    if (sheet.goodsDetails)
        length = 470 + Step * a + Step;
    if (sheet.prizeDetails)
        length += Step + Step * b;
    length += 80;

    printer.BeginJob(PaperWidth, length);
    // Font 宋体 at size 7 for the whole sheet.
    printer.SetFont(QStringLiteral("宋体"), 7);
    int y = Step;
    printer.PrintText(TitleX, y, Banner(printer, QStringLiteral("交班明细")));
    const QString titles[] = {QStringLiteral("上次交班时间"), QStringLiteral("上次交班人"), QStringLiteral("本次交班时间"),
                              QStringLiteral("本班班次"),     QStringLiteral("上次交班留下金额"),
                              QStringLiteral("本班销售商品总额"), QStringLiteral("本班抽奖开支金额"),
                              QStringLiteral("本次交班给"),   QStringLiteral("本班总现金"), QStringLiteral("本班抽奖开支"),
                              QStringLiteral("本班上缴金额"), QStringLiteral("交班留下金额")};
    const QString values[] = {sheet.summary[0], sheet.summary[1], sheet.summary[2], sheet.summary[3],
                              sheet.summary[4], sheet.summary[5], sheet.summary[6], sheet.nextCashier,
                              sheet.shiftCash,  sheet.prizes,     sheet.handedIn,   sheet.leftInTill};
    // 12 is the size of the titles and values arrays, which are paired by index.
    for (int line = 0; line < 12; ++line) {
        y += Step;
        PrintInPlace(printer, TitleX, ValueX, y, titles[line]);
        PrintInPlace(printer, ValueX, 0, y, values[line]);
    }
    if (sheet.goodsDetails)
        PrintSection(printer, database, shiftId, y, a, QStringLiteral("商品销售"), QStringLiteral("无销售记录"),
                     QStringLiteral("SELECT spm,sl,price,dw FROM [order] WHERE sty=1 and bc=? ORDER BY id"),
                     QStringLiteral("商品名称           销售   单价   总价"), QStringLiteral("销售数量总计: "),
                     QStringLiteral(" ,商品金额总计:"));
    if (sheet.prizeDetails)
        PrintSection(printer, database, shiftId, y, b, QStringLiteral("领奖记录"), QStringLiteral("无抽奖记录"),
                     QStringLiteral("SELECT jp,sl,jg,dw FROM gift WHERE yl=1 and bc=? ORDER BY ID"),
                     QStringLiteral("奖品名称           数量   单价   总价"), QStringLiteral("奖品数量总计: "),
                     QStringLiteral(" ,奖品金额总计:"));
    printer.EndJob();
}
