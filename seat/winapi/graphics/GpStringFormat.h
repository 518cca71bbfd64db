#pragma once

#include <vector>

#include <QTextOption>

#include "seat/winapi/GpTypes.h"

// String formats of our GDI+ layer: a plain record of the layout rules, turned into Qt alignment and
// wrap flags when text is drawn or measured.

namespace GpStringFormatFlags {
constexpr int32_t DirectionRightToLeft = 0x0001;
constexpr int32_t DirectionVertical = 0x0002;
constexpr int32_t NoFitBlackBox = 0x0004;
constexpr int32_t DisplayFormatControl = 0x0020;
constexpr int32_t NoFontFallback = 0x0400;
constexpr int32_t MeasureTrailingSpaces = 0x0800;
constexpr int32_t NoWrap = 0x1000;
constexpr int32_t LineLimit = 0x2000;
constexpr int32_t NoClip = 0x4000;
} // namespace GpStringFormatFlags

struct GpStringFormat : GpObject
{
    int32_t flags = 0;
    uint16_t language = 0;
    int32_t alignment = 0;     // 0 near, 1 centre, 2 far
    int32_t lineAlignment = 0; // the same, vertically
    int32_t trimming = 1;      // character
    int32_t hotkeyPrefix = 0;  // none
    float firstTabOffset = 0;
    std::vector<float> tabStops;
    int32_t digitSubstitution = 0; // user
    uint16_t digitLanguage = 0;
    std::vector<GpCharacterRange> ranges;
};

GpStatus GdipCreateStringFormat(int32_t flags, uint16_t language, GpStringFormat** format);
// Each call hands out a new copy of the generic format, owned by the caller like any other.
GpStatus GdipStringFormatGetGenericDefault(GpStringFormat** format);
GpStatus GdipStringFormatGetGenericTypographic(GpStringFormat** format);
GpStatus GdipDeleteStringFormat(GpStringFormat* format);
GpStatus GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone);
GpStatus GdipSetStringFormatFlags(GpStringFormat* format, int32_t flags);
GpStatus GdipGetStringFormatFlags(const GpStringFormat* format, int32_t* flags);
GpStatus GdipSetStringFormatAlign(GpStringFormat* format, int32_t alignment);
GpStatus GdipGetStringFormatAlign(const GpStringFormat* format, int32_t* alignment);
GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, int32_t alignment);
GpStatus GdipGetStringFormatLineAlign(const GpStringFormat* format, int32_t* alignment);
GpStatus GdipSetStringFormatTrimming(GpStringFormat* format, int32_t trimming);
GpStatus GdipGetStringFormatTrimming(const GpStringFormat* format, int32_t* trimming);
GpStatus GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, int32_t prefix);
GpStatus GdipGetStringFormatHotkeyPrefix(const GpStringFormat* format, int32_t* prefix);
GpStatus
GdipSetStringFormatTabStops(GpStringFormat* format, float firstTabOffset, int32_t count, const float* tabStops);
GpStatus GdipGetStringFormatTabStopCount(const GpStringFormat* format, int32_t* count);
GpStatus
GdipGetStringFormatTabStops(const GpStringFormat* format, int32_t count, float* firstTabOffset, float* tabStops);
GpStatus GdipSetStringFormatDigitSubstitution(GpStringFormat* format, uint16_t language, int32_t substitution);
// Either output may be null.
GpStatus GdipGetStringFormatDigitSubstitution(const GpStringFormat* format, uint16_t* language, int32_t* substitution);
// At most 32 ranges (ValueOverflow beyond), as GDI+ allows.
GpStatus
GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, int32_t count, const GpCharacterRange* ranges);
GpStatus GdipGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat* format, int32_t* count);

// The format as QPainter::drawText flags (Qt::AlignmentFlag | Qt::TextFlag); a null format is GDI+'s
// default layout: near, near, wrapped.
int StringFormatQtFlags(const GpStringFormat* format);
// The same as a QTextOption, with the tab stops as absolute positions and the writing direction.
QTextOption StringFormatTextOption(const GpStringFormat* format);
// How a line that does not fit is cut: the ellipsis trimmings elide, the others do not.
Qt::TextElideMode StringFormatElideMode(const GpStringFormat* format);
