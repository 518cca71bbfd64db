#pragma once

#include <cstdint>

// The skin's colours. A COLORREF is 0x00BBGGRR (red in the low byte); an ARGB value is 0xAARRGGBB.

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

// The colour when the skin has no background picture.
constexpr uint32_t FallbackSkinColour = Rgb(22, 154, 218);

struct ColourParts
{
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    bool operator==(const ColourParts&) const = default;
};

// The COLORREF of an ARGB value; its alpha into alpha when given.
uint32_t ArgbToColorref(uint32_t argb, uint8_t* alpha = nullptr);
uint32_t ColorrefToArgb(uint32_t colorref, uint8_t alpha = 255);
ColourParts SplitColorref(uint32_t colorref);

// What a skin colour gives the window: black text and darker shades on a light colour (brightness 192
// or more), white text and lighter shades on a dark one; each component clamped to 0 to 255.
struct SkinShades
{
    uint32_t textColour = 0;
    uint32_t hover = 0;
    uint32_t pressed = 0;
    bool operator==(const SkinShades&) const = default;
};
SkinShades ShadesOf(uint32_t colour);
