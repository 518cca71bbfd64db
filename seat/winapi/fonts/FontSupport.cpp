/*
 * Reads a family's design metrics from its font tables through QRawFont, and wraps resolved faces
 * in new GpFontFamily objects. The metrics are computed afresh on each call and need a
 * QGuiApplication.
 */
#include "seat/winapi/fonts/FontSupport.h"

#include <algorithm>

#include <QFont>
#include <QGuiApplication>
#include <QRawFont>

namespace {

// Reads a big-endian 16-bit field, or 0 when the table is too short. For signed fields, values
// 0x8000 to 0xFFFF become negative, so 0xFFF0 gives -16.
int BigEndian16(const QByteArray& table, int offset, bool isSigned)
{
    if (table.size() < offset + 2) {
        return 0;
    }
    const auto high = static_cast<uint8_t>(table[offset]);
    const auto low = static_cast<uint8_t>(table[offset + 1]);
    const int value = high << 8 | low;
    return isSigned && value >= 0x8000 ? value - 0x10000 : value;
}

// Saturates to the uint16_t range and drops fractions: -3 gives 0, 70000 gives 65535.
uint16_t Clamp16(double value)
{
    return static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
}

} // namespace

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

GpStatus MetricsOf(const QString& qtFamily, int32_t style, FamilyMetrics* metrics)
{
    if (!HasGuiApplication()) {
        return GpStatus::GdiplusNotInitialized;
    }
    QFont font(qtFamily);
    font.setBold(style & GpFontStyle::Bold);
    font.setItalic(style & GpFontStyle::Italic);
    // The pixel size only matters for the fallback below, which scales pixel ascent and descent
    // back to font units.
    font.setPixelSize(64);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.unitsPerEm() <= 0) {
        return GpStatus::GenericError;
    }
    const double em = raw.unitsPerEm();
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    double ascent = BigEndian16(os2, 74, false);
    double descent = BigEndian16(os2, 76, false);
    // When the OS/2 table is missing or both fields are zero, Qt's ascent and descent are scaled
    // to font units. With 2048 units per em at 64 pixels, a 58-pixel ascent gives 58 × 32 = 1856.
    if (ascent + descent <= 0) {
        const double scale = em / raw.pixelSize();
        ascent = raw.ascent() * scale;
        descent = raw.descent() * scale;
    }
    double lineSpacing = ascent + descent;
    if (hhea.size() >= 10) {
        // Ascender minus the negative descender plus the line gap, for example 1854 - (-434) + 67
        // = 2355.
        const int hheaHeight = BigEndian16(hhea, 4, true) - BigEndian16(hhea, 6, true) + BigEndian16(hhea, 8, true);
        lineSpacing = std::max<double>(lineSpacing, hheaHeight);
    }
    metrics->emHeight = Clamp16(em);
    metrics->cellAscent = Clamp16(ascent);
    metrics->cellDescent = Clamp16(descent);
    metrics->lineSpacing = Clamp16(lineSpacing);
    return GpStatus::Ok;
}

GpStatus NewFontFamily(const std::optional<FontResolver::Family>& resolved, GpFontFamily** family)
{
    *family = nullptr;
    if (!resolved) {
        return GpStatus::FontFamilyNotFound;
    }
    // The caller owns the new family and frees it with GdipDeleteFontFamily.
    auto* created = new GpFontFamily;
    created->name = resolved->name;
    created->qtFamily = resolved->qtFamily;
    *family = created;
    return GpStatus::Ok;
}
