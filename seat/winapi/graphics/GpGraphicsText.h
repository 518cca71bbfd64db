#pragma once

#include "seat/winapi/GpTypes.h"

struct GpBrush;
struct LogFontA;

// GDI+ text on a graphics. Texts are UTF-16 with a length in units (-1: up to the terminating zero). A
// layout rectangle of zero width or height sets no limit in that direction (no wrapping across, no
// clipping); a null format is GDI+'s default layout.

namespace GpDriverStringOptions {
constexpr int32_t CmapLookup = 1;
constexpr int32_t Vertical = 2;
constexpr int32_t RealizedAdvance = 4;
constexpr int32_t LimitSubpixel = 8;
} // namespace GpDriverStringOptions

GpStatus GdipDrawString(GpGraphics* graphics,
                        const char16_t* text,
                        int32_t length,
                        const GpFont* font,
                        const GpRectF* layout,
                        const GpStringFormat* format,
                        const GpBrush* brush);
// The box the text takes when drawn so (at the layout's corner for near alignment); codepointsFitted and
// linesFilled may be null.
GpStatus GdipMeasureString(GpGraphics* graphics,
                           const char16_t* text,
                           int32_t length,
                           const GpFont* font,
                           const GpRectF* layout,
                           const GpStringFormat* format,
                           GpRectF* bounding,
                           int32_t* codepointsFitted,
                           int32_t* linesFilled);
// Overwrites each of the regions with the area of one of the format's character ranges; regionCount may
// not be below the number of ranges.
GpStatus GdipMeasureCharacterRanges(GpGraphics* graphics,
                                    const char16_t* text,
                                    int32_t length,
                                    const GpFont* font,
                                    const GpRectF* layout,
                                    const GpStringFormat* format,
                                    int32_t regionCount,
                                    GpRegion** regions);
// One baseline position per UTF-16 unit (only the first with RealizedAdvance); without CmapLookup the
// units are glyph indexes of the font.
GpStatus GdipDrawDriverString(GpGraphics* graphics,
                              const char16_t* text,
                              int32_t length,
                              const GpFont* font,
                              const GpBrush* brush,
                              const GpPointF* positions,
                              int32_t flags,
                              const GpMatrix* matrix);

// A font as it comes out on a graphics. Line spacing in pixels of the graphics' resolution; with no
// graphics, in the font's own unit.
GpStatus GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, float* height);
// The GDI description of the font at the graphics' resolution.
GpStatus GdipGetLogFontA(GpFont* font, GpGraphics* graphics, LogFontA* logFont);
