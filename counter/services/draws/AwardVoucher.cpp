/*
 * Prints the award voucher as one printer job: a title, a rule, five caption and value rows, a
 * signature line, a member-number caption and a closing dashed line.
 */
#include "counter/services/draws/AwardVoucher.h"

#include "common/text/DateTimeText.h"
#include "platform/printer/PrinterUnit.h"

void PrintAwardVoucher(PrinterUnit& printer, const AwardVoucherText& voucher)
{
    // At 570 x 700 for 57 x 70 mm paper, one unit is a tenth of a millimetre.
    constexpr int Width = 570;
    constexpr int Height = 700;
    constexpr int ValueX = 160;
    printer.BeginJob(Width, Height);
    printer.SetFont({}, 9);
    printer.PrintText(190, 40, QStringLiteral("颁奖凭证"));
    printer.PrintLine(0, 90, 570, 90);
    const struct
    {
        int y;
        const char16_t* caption;
        QString value;
    } rows[] = {
        {130, u"奖  项:", voucher.level},
        {180, u"奖  品:", voucher.prize},
        {230, u"数  量:", voucher.quantity},
        {290, u"颁奖人:", voucher.staff},
        {350, u"颁奖时间:", FormatDateTime(voucher.awarded)},
    };
    // Every caption starts at x 0 and every value at ValueX, so values line up whatever the
    // caption's length.
    for (const auto& row : rows) {
        printer.PrintText(0, row.y, QString::fromUtf16(row.caption));
        printer.PrintText(ValueX, row.y, row.value);
    }
    printer.PrintText(0, 430, QStringLiteral("领奖人签名:"));
    // The signature is written on a run of 21 underscores.
    printer.PrintText(180, 430, QString(21, QLatin1Char('_')));
    printer.PrintText(0, 510, QStringLiteral("领奖人会员号:"));
    // Only the final line is dashed, because the pen style is changed after all the text and the
    // first rule.
    printer.SetPenStyle(PrinterUnit::PenStyle::Dashed);
    printer.PrintLine(0, 630, 580, 630);
    printer.EndJob();
}
