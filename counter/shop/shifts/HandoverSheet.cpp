#include "counter/shop/shifts/HandoverSheet.h"

#include "common/text/NumberText.h"
#include "platform/database/Database.h"
#include "platform/printer/PrinterUnit.h"

namespace {

constexpr int PaperWidth = 570;
constexpr int Step = 30;
constexpr int TitleX = 10;
constexpr int ValueX = 240;
constexpr int QuantityX = 230;
constexpr int PriceX = 310;
constexpr int TotalX = 386;
constexpr int NoRecordsX = 218;

QString Banner(const QString& title)
{
    const QString side(19, QLatin1Char('='));
    return side + QLatin1Char(' ') + title + QLatin1Char(' ') + side;
}

int Count(Database& database, const QString& sql, int shiftId)
{
    const auto rows = database.Query(sql, {shiftId});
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
    y += Step;
    printer.PrintText(TitleX, y, Banner(banner));
    y += Step;
    if (count == 0) {
        printer.PrintText(NoRecordsX, y, none);
        return;
    }
    auto rows = database.Query(sql, {shiftId});
    if (!rows)
        return;
    printer.PrintText(TitleX, y, header);
    qint64 quantity = 0;
    double amount = 0;
    for (; !rows->AtEnd(); rows->Next()) {
        const qint64 q = rows->Integer(1);
        const double price = rows->Double(2);
        y += Step;
        printer.PrintText(TitleX, y, rows->Text(0));
        printer.PrintText(QuantityX, y, QString::number(q) + rows->Text(3));
        printer.PrintText(PriceX, y, NumberText(price));
        printer.PrintText(TotalX, y, NumberText(double(q) * price));
        quantity += q;
        amount += double(q) * price;
    }
    y += Step;
    printer.PrintText(TitleX, y,
                      totalsQuantity + QString::number(quantity) + totalsAmount + NumberText(amount) +
                          QStringLiteral("元"));
}

} // namespace

void PrintHandover(PrinterUnit& printer, Database& database, int shiftId, const HandoverSheet& sheet)
{
    if (!sheet.print)
        return;
    const QString salesCount = QStringLiteral("SELECT count(*) FROM [order] WHERE sty=1 and bc=?");
    const QString prizeCount = QStringLiteral("SELECT count(*) FROM gift WHERE yl=1 and bc=?");
    const int a = sheet.goodsDetails ? Count(database, salesCount, shiftId) : 0;
    const int b = sheet.prizeDetails ? Count(database, prizeCount, shiftId) : 0;
    int length = 410;
    if (sheet.goodsDetails)
        length = 470 + Step * a + Step;
    if (sheet.prizeDetails)
        length += Step + Step * b;
    length += 80;

    printer.BeginJob(PaperWidth, length);
    printer.SetFont(QStringLiteral("宋体"), 7);
    int y = Step;
    printer.PrintText(TitleX, y, Banner(QStringLiteral("交班明细")));
    const QString titles[] = {QStringLiteral("上次交班时间"), QStringLiteral("上次交班人"), QStringLiteral("本次交班时间"),
                              QStringLiteral("本班班次"),     QStringLiteral("上次交班留下金额"),
                              QStringLiteral("本班销售商品总额"), QStringLiteral("本班抽奖开支金额"),
                              QStringLiteral("本次交班给"),   QStringLiteral("本班总现金"), QStringLiteral("本班抽奖开支"),
                              QStringLiteral("本班上缴金额"), QStringLiteral("交班留下金额")};
    const QString values[] = {sheet.summary[0], sheet.summary[1], sheet.summary[2], sheet.summary[3],
                              sheet.summary[4], sheet.summary[5], sheet.summary[6], sheet.nextCashier,
                              sheet.shiftCash,  sheet.prizes,     sheet.handedIn,   sheet.leftInTill};
    for (int line = 0; line < 12; ++line) {
        y += Step;
        printer.PrintText(TitleX, y, titles[line]);
        printer.PrintText(ValueX, y, values[line]);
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
