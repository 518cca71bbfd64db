/*
 * Converts colours between RGB (0–255 channels) and HSL (hue in degrees, saturation and lightness
 * in percent). Both directions compute in fractions of 1, clamp the results, and truncate toward
 * zero to integers. Comparisons allow a small tolerance. Red (255, 0, 0) gives (0, 100, 50), and
 * (0, 100, 50) gives red back.
 */
#include "seat/graphics/surface/HslConversion.h"

#include <algorithm>
#include <cmath>

namespace {

// Values within this distance count as equal where the conversions compare with tolerance.
constexpr double Tolerance = 1e-7;
constexpr float Third = 0.3333333f;
constexpr double TwoThirds = 0.6666666666666666;

// Truncates through float, so the value is rounded to float precision before it is cut.
int32_t Truncated(double value)
{
    return static_cast<int32_t>(std::trunc(static_cast<float>(value)));
}

// Gives one channel from its hue offset t. t is first wrapped into 0–1. Then it follows the ramp
// up over the first sixth, holds q up to one half, and ramps down to two thirds. Beyond that it is
// p. For example, t = 0 gives p.
float Channel(float t, float p, float q)
{
    if (t < -Tolerance) {
        t += 1;
    }
    if (t > 1 + Tolerance) {
        t -= 1;
    }
    if (6.0 * t < 1 - Tolerance) {
        return static_cast<float>(p + (q - p) * 6.0 * t);
    }
    if (2.0 * t < 1 - Tolerance) {
        return q;
    }
    if (3.0 * t < 2 - Tolerance) {
        return static_cast<float>(p + (q - p) * (TwoThirds - t) * 6.0);
    }
    return p;
}

} // namespace

HslColor RgbToHsl(const RgbColor& colour)
{
    const float r = static_cast<float>(colour.Red / 255.0);
    const float g = static_cast<float>(colour.Green / 255.0);
    const float b = static_cast<float>(colour.Blue / 255.0);
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    float hue = 0;
    if (max != min) {
        const double range = static_cast<double>(max) - min;
        // With red largest and g ≥ b, the hue lies in 0–60. With b > g, adding 360 keeps it
        // positive. For example, (255, 0, 128) gives −30.1 + 360, which truncates to 329.
        if (max == r && g >= b) {
            hue = static_cast<float>(60.0 * (static_cast<double>(g) - b) / range);
        } else if (max == r) {
            hue = static_cast<float>(60.0 * (static_cast<double>(g) - b) / range + 360.0);
        } else if (max == g) {
            hue = static_cast<float>(60.0 * (static_cast<double>(b) - r) / range + 120.0);
        } else {
            hue = static_cast<float>(60.0 * (static_cast<double>(r) - g) / range + 240.0);
        }
    }
    float lightness = static_cast<float>((static_cast<double>(max) + min) / 2.0);
    float saturation = 0;
    // Greys (max equal to min) and black keep saturation 0.
    if (std::abs(lightness) > Tolerance && max != min) {
        const double range = static_cast<double>(max) - min;
        // Up to half lightness, saturation is range over the sum. Above it, saturation is range
        // over 2 minus the sum.
        saturation = lightness <= 0.5 + Tolerance
                         ? static_cast<float>(range / (static_cast<double>(max) + min))
                         : static_cast<float>(range / (2.0 - (static_cast<double>(max) + min)));
    }
    if (hue > 360 + Tolerance) {
        hue = 360;
    } else if (hue < -Tolerance) {
        hue = 0;
    }
    if (saturation > 1 + Tolerance) {
        saturation = 1;
    }
    if (lightness > 1 + Tolerance) {
        lightness = 1;
    }
    return HslColor{static_cast<int32_t>(std::trunc(hue)), Truncated(saturation * 100.0), Truncated(lightness * 100.0)};
}

RgbColor HslToRgb(const HslColor& colour)
{
    const float h = static_cast<float>(colour.Hue);
    float s = static_cast<float>(colour.Saturation / 100.0);
    float l = static_cast<float>(colour.Lightness / 100.0);
    s = s > 1 + Tolerance ? 1 : (s < -Tolerance ? 0 : s);
    l = l > 1 + Tolerance ? 1 : (l < -Tolerance ? 0 : l);
    // Zero saturation gives a grey with all channels at the lightness. For example, 50 gives 127.
    if (std::abs(s) <= Tolerance) {
        const int32_t grey = Truncated(l * 255.0);
        return RgbColor{grey, grey, grey};
    }
    // For (0, 100, 50): l is 0.5, so q = 0.5 + 1 − 0.5 = 1 and p = 0.
    const float q = l < 0.5 - Tolerance ? static_cast<float>(l * (1.0 + s))
                                        : static_cast<float>(static_cast<double>(l) + s - static_cast<double>(l) * s);
    const float p = static_cast<float>(2.0 * l - q);
    const float k = static_cast<float>(h / 360.0);
    // Red, green and blue take offsets a third above, at, and a third below the hue fraction.
    const float red = Channel(k + Third, p, q);
    const float green = Channel(k, p, q);
    const float blue = Channel(k - Third, p, q);
    return RgbColor{Truncated(red * 255.0), Truncated(green * 255.0), Truncated(blue * 255.0)};
}
