#pragma once

#include <cstdint>

#include <QByteArray>

// The records of the drawing surface's GDI text, gradient and colour operations.

// A GDI font description: height in logical units, angle in tenths of a degree (escapement and
// orientation), weight 400 normal or 700 bold, colour a COLORREF, face name GBK.
struct GDI_字体
{
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Angle = 0;
    int32_t Weight = 0;
    int32_t Colour = 0;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QByteArray FaceName;
};

// One corner of a gradient fill; channels 0 to 255.
struct GradientVertex
{
    int32_t X = 0;
    int32_t Y = 0;
    int16_t Red = 0;
    int16_t Green = 0;
    int16_t Blue = 0;
    uint8_t Alpha = 0;
};

struct RgbColor
{
    int32_t Red = 0;
    int32_t Green = 0;
    int32_t Blue = 0;
    bool operator==(const RgbColor&) const = default;
};

// Hue in degrees 0 to 360, saturation and lightness in percent 0 to 100.
struct HslColor
{
    int32_t Hue = 0;
    int32_t Saturation = 0;
    int32_t Lightness = 0;
    bool operator==(const HslColor&) const = default;
};
