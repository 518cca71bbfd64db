/*
 * Table tests for RgbToHsl and HslToRgb in whole degrees and percents, where each result is
 * truncated rather than rounded.
 */
#include <gtest/gtest.h>

#include "seat/graphics/surface/HslConversion.h"

namespace {

TEST(HslConversionTest, RgbToHslTruncatesEachValue)
{
    // Worked case: (128, 64, 32) gives L = (0.502 + 0.125) / 2 = 31%, S = 0.377 / 0.627 = 60%, and
    // H = 60 * 32 / 96 = 20.
    const std::pair<RgbColor, HslColor> cases[] = {
        {{255, 0, 0}, {0, 100, 50}},
        {{0, 0, 255}, {240, 100, 50}},
        {{255, 255, 0}, {60, 100, 50}},
        {{128, 64, 32}, {20, 60, 31}},
        {{32, 64, 128}, {220, 60, 31}},
        {{0, 0, 0}, {0, 0, 0}},
        {{255, 255, 255}, {0, 0, 100}},
        {{255, 0, 128}, {329, 100, 50}},
    };
    for (const auto& [rgb, hsl] : cases) {
        EXPECT_EQ(RgbToHsl(rgb), hsl) << rgb.Red << "," << rgb.Green << "," << rgb.Blue;
    }
}

TEST(HslConversionTest, HslToRgbTruncatesEachChannel)
{
    // The grey (0, 0, 50) gives 0.5 * 255 = 127.5, truncated to 127.
    const std::pair<HslColor, RgbColor> cases[] = {
        {{0, 100, 50}, {255, 0, 0}},
        {{120, 100, 50}, {0, 255, 0}},
        {{240, 100, 50}, {0, 0, 255}},
        {{20, 60, 31}, {126, 63, 31}},
        {{220, 60, 31}, {31, 63, 126}},
        {{0, 0, 50}, {127, 127, 127}},
        {{0, 0, 100}, {255, 255, 255}},
        // Out-of-range saturation and lightness are clamped.
        {{0, 150, 120}, {255, 255, 255}},
    };
    for (const auto& [hsl, rgb] : cases) {
        EXPECT_EQ(HslToRgb(hsl), rgb) << hsl.Hue << "," << hsl.Saturation << "," << hsl.Lightness;
    }
}

} // namespace
