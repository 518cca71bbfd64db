#pragma once

#include <QString>

class PrinterUnit;

// Texts made to fit a printed place of `width` tenths of a millimetre in the unit's current font, so that
// nothing crosses the paper's edge or runs into the next column. While no job is open everything fits.

// `text` itself when it fits; otherwise its longest beginning that fits with "…" after it (only "…", or
// nothing, when even that is too wide).
QString CutToWidth(const PrinterUnit& printer, const QString& text, int width);

// Prints `text` at (x, y), cut with "…" so that it ends before `right` (the next column's start or the
// paper's edge, from the left edge); a multi-line text has each line cut alike.
void PrintCut(PrinterUnit& printer, int x, int y, const QString& text, int right);

// Up to `most` copies of `fill`, as many as fit.
QString RepeatToWidth(const PrinterUnit& printer, QChar fill, int most, int width);

// A banner such as "===== 交班明细 =====": up to `most` copies of `fill` on each side of the title, with
// one blank between; both sides shrink alike until it fits (the title alone is cut with "…" when even a
// banner without fill is too wide).
QString BannerToWidth(const PrinterUnit& printer, QChar fill, int most, const QString& title, int width);
