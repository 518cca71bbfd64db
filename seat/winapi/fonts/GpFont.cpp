#include "seat/winapi/fonts/GpFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/GbkCodec.h"
#include "seat/winapi/fonts/FontResolver.h"
#include "seat/winapi/fonts/FontSupport.h"

namespace {

bool IsFontUnit(int32_t unit)
{
    return unit >= GpUnit::World && unit <= GpUnit::Millimeter && unit != GpUnit::Display;
}

} // namespace

GpStatus GdipCreateFont(const GpFontFamily* family, float emSize, int32_t style, int32_t unit, GpFont** font)
{
    if (!font) {
        return GpStatus::InvalidParameter;
    }
    *font = nullptr;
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

GpStatus GdipCreateFontFromDC(GdiDc* dc, GpFont** font)
{
    if (!font) {
        return GpStatus::InvalidParameter;
    }
    *font = nullptr;
    // The font selected into a device context is kept by the GDI layer, which this call cannot read.
    return dc ? GpStatus::NotImplemented : GpStatus::InvalidParameter;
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
    const char* face = logFont->lfFaceName;
    const QString faceName = Gbk::Decode(face, static_cast<qsizetype>(strnlen(face, sizeof logFont->lfFaceName)));
    // Like the GDI font mapper, a face that is not installed falls back to the default sans-serif face.
    auto resolved = FontResolver::Resolve(faceName);
    if (!resolved) {
        resolved = FontResolver::Generic("sans-serif");
    }
    if (!resolved) {
        return GpStatus::FontFamilyNotFound;
    }
    float emSize = 12;
    if (logFont->lfHeight < 0) {
        emSize = static_cast<float>(-static_cast<int64_t>(logFont->lfHeight));
    } else if (logFont->lfHeight > 0) {
        // A positive height is the cell height: ascent plus descent.
        FamilyMetrics metrics;
        emSize = static_cast<float>(logFont->lfHeight);
        if (MetricsOf(resolved->qtFamily, 0, &metrics) == GpStatus::Ok &&
            metrics.cellAscent + metrics.cellDescent > 0) {
            emSize = emSize * metrics.emHeight / (metrics.cellAscent + metrics.cellDescent);
        }
    }
    auto* created = new GpFont;
    created->familyName = resolved->name;
    created->qtFamily = resolved->qtFamily;
    created->size = emSize;
    created->unit = GpUnit::World;
    created->style =
        (logFont->lfWeight >= 600 ? GpFontStyle::Bold : 0) | (logFont->lfItalic ? GpFontStyle::Italic : 0) |
        (logFont->lfUnderline ? GpFontStyle::Underline : 0) | (logFont->lfStrikeOut ? GpFontStyle::Strikeout : 0);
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
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(GpFontEmPixels(font, dpi)))));
    qfont.setBold(font.style & GpFontStyle::Bold);
    qfont.setItalic(font.style & GpFontStyle::Italic);
    qfont.setUnderline(font.style & GpFontStyle::Underline);
    qfont.setStrikeOut(font.style & GpFontStyle::Strikeout);
    return qfont;
}
