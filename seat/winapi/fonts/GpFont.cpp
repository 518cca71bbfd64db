/*
 * Creates and queries GpFont objects, each a plain record of family names, em size, style bits and
 * unit. Fonts come either from a family or from a LOGFONTA that ReadLogFont turns into a family
 * and pixel size. GpFontEmPixels converts the size to pixels at a given resolution, and both the
 * height query and the QFont conversion build on it.
 */
#include "seat/winapi/fonts/GpFont.h"

#include <algorithm>
#include <cmath>

#include "seat/winapi/fonts/FontResolver.h"
#include "seat/winapi/fonts/FontSupport.h"
#include "seat/winapi/fonts/LogicalFont.h"

namespace {

// Display is refused as a font unit, so only World, Pixel, Point, Inch, Document and Millimeter
// pass.
bool IsFontUnit(int32_t unit)
{
    return unit >= GpUnit::World && unit <= GpUnit::Millimeter && unit != GpUnit::Display;
}

} // namespace

GpStatus GdipCreateFont(const GpFontFamily* family, float emSize, int32_t style, int32_t unit, GpFont** font)
{
    // The out pointer is checked first and cleared before the other checks, so the caller sees
    // null on every later failure.
    if (!font) {
        return GpStatus::InvalidParameter;
    }
    *font = nullptr;
    // Written as !(emSize > 0) so that NaN is rejected too.
    if (!family || !(emSize > 0) || !std::isfinite(emSize) || !IsFontUnit(unit)) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpFont;
    created->familyName = family->name;
    created->qtFamily = family->qtFamily;
    created->size = emSize;
    created->style = style;
    created->unit = unit;
    *font = created;
    return GpStatus::Ok;
}

GpStatus GdipCreateFontFromLogfontA(GdiDc*, const LogFontA* logFont, GpFont** font)
{
    if (!font) {
        return GpStatus::InvalidParameter;
    }
    *font = nullptr;
    if (!logFont) {
        return GpStatus::InvalidParameter;
    }
    LogicalFont logical;
    if (!ReadLogFont(*logFont, &logical)) {
        // Any failure of ReadLogFont is reported as FontFamilyNotFound.
        return GpStatus::FontFamilyNotFound;
    }
    auto* created = new GpFont;
    created->familyName = logical.family.name;
    created->qtFamily = logical.family.qtFamily;
    created->size = static_cast<float>(logical.emPixels);
    // The size is already in pixels. World fonts take the default branch of GpFontEmPixels, which
    // uses the size unchanged.
    created->unit = GpUnit::World;
    // Weights from 600 up count as bold, so 700 is bold while 400 and 500 are not.
    created->style = (logical.weight >= 600 ? GpFontStyle::Bold : 0) | (logical.italic ? GpFontStyle::Italic : 0) |
                     (logical.underline ? GpFontStyle::Underline : 0) |
                     (logical.strikeOut ? GpFontStyle::Strikeout : 0);
    *font = created;
    return GpStatus::Ok;
}

GpStatus GdipCloneFont(GpFont* font, GpFont** clone)
{
    if (!clone) {
        return GpStatus::InvalidParameter;
    }
    *clone = nullptr;
    if (!font) {
        return GpStatus::InvalidParameter;
    }
    *clone = new GpFont(*font);
    return GpStatus::Ok;
}

GpStatus GdipDeleteFont(GpFont* font)
{
    if (!font) {
        return GpStatus::InvalidParameter;
    }
    delete font;
    return GpStatus::Ok;
}

GpStatus GdipGetFamily(GpFont* font, GpFontFamily** family)
{
    if (!family) {
        return GpStatus::InvalidParameter;
    }
    *family = nullptr;
    if (!font) {
        return GpStatus::InvalidParameter;
    }
    // Builds a new family from the font's stored names rather than returning the one the font was
    // made from, so the caller must delete it.
    return NewFontFamily(FontResolver::Family{font->familyName, font->qtFamily}, family);
}

GpStatus GdipGetFontStyle(GpFont* font, int32_t* style)
{
    if (!font || !style) {
        return GpStatus::InvalidParameter;
    }
    *style = font->style;
    return GpStatus::Ok;
}

GpStatus GdipGetFontSize(GpFont* font, float* size)
{
    if (!font || !size) {
        return GpStatus::InvalidParameter;
    }
    *size = font->size;
    return GpStatus::Ok;
}

GpStatus GdipGetFontUnit(GpFont* font, int32_t* unit)
{
    if (!font || !unit) {
        return GpStatus::InvalidParameter;
    }
    *unit = font->unit;
    return GpStatus::Ok;
}

GpStatus GdipGetFontHeightGivenDPI(const GpFont* font, float dpi, float* height)
{
    if (!font || !height) {
        return GpStatus::InvalidParameter;
    }
    FamilyMetrics metrics;
    const GpStatus status = MetricsOf(font->qtFamily, font->style, &metrics);
    if (status != GpStatus::Ok) {
        return status;
    }
    *height = static_cast<float>(GpFontEmPixels(*font, dpi) * metrics.lineSpacing / metrics.emHeight);
    return GpStatus::Ok;
}

double GpFontEmPixels(const GpFont& font, double dpi)
{
    // Pixel and World sizes are already pixels; the other units scale by dpi. For example, 12
    // points at 96 dpi gives 12 × 96 / 72 = 16, and 1 millimetre at 96 dpi gives about 3.78.
    switch (font.unit) {
    case GpUnit::Point:
        return font.size * dpi / 72.0;
    case GpUnit::Inch:
        return font.size * dpi;
    case GpUnit::Document:
        return font.size * dpi / 300.0;
    case GpUnit::Millimeter:
        return font.size * dpi / 25.4;
    default:
        return font.size;
    }
}

QFont GpFontToQFont(const GpFont& font, double dpi)
{
    QFont qfont(font.qtFamily);
    // Rounded to whole pixels and kept at least 1, since QFont ignores pixel sizes below 1; a
    // 0.3-pixel font becomes 1.
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(GpFontEmPixels(font, dpi)))));
    qfont.setBold(font.style & GpFontStyle::Bold);
    qfont.setItalic(font.style & GpFontStyle::Italic);
    qfont.setUnderline(font.style & GpFontStyle::Underline);
    qfont.setStrikeOut(font.style & GpFontStyle::Strikeout);
    return qfont;
}
