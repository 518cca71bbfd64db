/*
 * Reads a GDI font description into a resolved family, an em size in pixels and style flags, and
 * turns that into a Qt font; LogicalQFont expects a font that ReadLogFont has filled successfully.
 */
#include "seat/winapi/fonts/LogicalFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/GbkCodec.h"
#include "seat/winapi/fonts/FontSupport.h"

namespace {

constexpr double DefaultEmPixels = 12;

} // namespace

bool ReadLogFont(const LogFontA& logFont, LogicalFont* font)
{
    const char* face = logFont.lfFaceName;
    // strnlen keeps the read inside the array when the name fills it with no terminator; the bytes
    // are decoded as GBK.
    const QString faceName =
        Gbk::Decode(QByteArray(face, static_cast<qsizetype>(strnlen(face, sizeof logFont.lfFaceName))));
    auto resolved = faceName.isEmpty() ? std::nullopt : FontResolver::Resolve(faceName);
    if (!resolved) {
        resolved = FontResolver::Generic("sans-serif");
    }
    if (!resolved) {
        return false;
    }
    font->family = *resolved;
    font->emPixels = DefaultEmPixels;
    if (logFont.lfHeight < 0) {
        font->emPixels = -static_cast<double>(logFont.lfHeight);
    } else if (logFont.lfHeight > 0) {
        font->emPixels = logFont.lfHeight;
        FamilyMetrics metrics;
        if (MetricsOf(resolved->qtFamily, 0, &metrics) == GpStatus::Ok &&
            metrics.cellAscent + metrics.cellDescent > 0) {
            // Cell height to em: a height of 16 with a 2048 em square and ascent plus descent of
            // 2400 gives 16 × 2048 / 2400 ≈ 13.65 pixels; when the metrics cannot be read, the
            // cell height is used as the em.
            font->emPixels = font->emPixels * metrics.emHeight / (metrics.cellAscent + metrics.cellDescent);
        }
    }
    font->weight = logFont.lfWeight == 0 ? 400 : std::clamp(logFont.lfWeight, 100, 900);
    font->italic = logFont.lfItalic != 0;
    font->underline = logFont.lfUnderline != 0;
    font->strikeOut = logFont.lfStrikeOut != 0;
    return true;
}

QFont LogicalQFont(const LogicalFont& font)
{
    QFont qfont(font.family.qtFamily);
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.emPixels))));
    qfont.setWeight(static_cast<QFont::Weight>(font.weight));
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    return qfont;
}
