/*
 * Shrinks texts until the printer unit measures them within a width, all through Fits and so in
 * the unit's current font. CutToWidth drops characters behind an ellipsis, RepeatToWidth and
 * BannerToWidth drop copies of the fill, and PrintCut cuts each line before printing.
 */
#include "platform/printer/FitText.h"

#include <QStringList>

#include "platform/printer/PrinterUnit.h"

namespace {

const QChar Ellipsis(0x2026); // …

bool Fits(const PrinterUnit& printer, const QString& text, int width)
{
    return printer.TextWidth(text) <= width;
}

} // namespace

QString CutToWidth(const PrinterUnit& printer, const QString& text, int width)
{
    if (Fits(printer, text, width))
        return text;
    // Cut whole characters: a surrogate pair (a rare name's character) stays together.
    for (qsizetype length = text.size() - 1; length > 0; --length) {
        if (text.at(length).isLowSurrogate())
            continue;
        const QString cut = text.left(length) + Ellipsis;
        if (Fits(printer, cut, width))
            return cut;
    }
    // The loop never tries length 0, so the bare ellipsis is the last resort here.
    return Fits(printer, QString(Ellipsis), width) ? QString(Ellipsis) : QString();
}

void PrintCut(PrinterUnit& printer, int x, int y, const QString& text, int right)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        line = CutToWidth(printer, line, right - x);
    printer.PrintText(x, y, lines.join(QStringLiteral("\r\n")));
}

QString RepeatToWidth(const PrinterUnit& printer, QChar fill, int most, int width)
{
    for (int count = most; count > 0; --count) {
        const QString run(count, fill);
        if (Fits(printer, run, width))
            return run;
    }
    return {};
}

QString BannerToWidth(const PrinterUnit& printer, QChar fill, int most, const QString& title, int width)
{
    const QString middle = QLatin1Char(' ') + title + QLatin1Char(' ');
    for (int count = most; count > 0; --count) {
        const QString side(count, fill);
        const QString banner = side + middle + side;
        if (Fits(printer, banner, width))
            return banner;
    }
    return CutToWidth(printer, title, width);
}
