/*
 * Converts colours between the ARGB and COLORREF layouts and derives text and button shades from a
 * skin colour; all three conversions go through Rgb or SplitColorref.
 */
#include "seat/app/skin/SkinColours.h"

#include <algorithm>

uint32_t ArgbToColorref(uint32_t argb, uint8_t* alpha)
{
    if (alpha)
        *alpha = static_cast<uint8_t>(argb >> 24);
    // Rgb keeps only the low byte of each argument, so the shifts alone pick the parts: 0xFF3A95DE
    // gives alpha 0xFF and COLORREF 0xDE953A.
    return Rgb(argb >> 16, argb >> 8, argb);
}

uint32_t ColorrefToArgb(uint32_t colorref, uint8_t alpha)
{
    const ColourParts parts = SplitColorref(colorref);
    return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(parts.red) << 16 |
           static_cast<uint32_t>(parts.green) << 8 | static_cast<uint32_t>(parts.blue);
}

ColourParts SplitColorref(uint32_t colorref)
{
    return {static_cast<int32_t>(colorref & 0xFF),
            static_cast<int32_t>((colorref >> 8) & 0xFF),
            static_cast<int32_t>((colorref >> 16) & 0xFF)};
}

SkinShades ShadesOf(uint32_t colour)
{
    const ColourParts c = SplitColorref(colour);
    // Brightness in whole numbers: in floating point some colours of brightness 192 come out just below it.
    const int32_t brightness = (299 * c.red + 587 * c.green + 114 * c.blue) / 1000;
    const bool light = brightness >= 192;
    const auto shade = [&](int32_t step) {
        const auto part = [&](int32_t v) { return static_cast<uint32_t>(std::clamp(v + step, 0, 255)); };
        return Rgb(part(c.red), part(c.green), part(c.blue));
    };
    return light ? SkinShades{Rgb(0, 0, 0), shade(-30), shade(-15)}
                 : SkinShades{Rgb(255, 255, 255), shade(30), shade(15)};
}
