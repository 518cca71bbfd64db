#include "seat/app/skin/SkinColours.h"

#include <gtest/gtest.h>

TEST(SkinColoursTest, TheSkinColourChoosesTextAndShades)
{
    struct Case
    {
        uint32_t colour;
        SkinShades shades;
    };
    const Case cases[] = {
        // The fallback is dark: white text, lighter shades.
        {FallbackSkinColour, {Rgb(255, 255, 255), Rgb(52, 184, 248), Rgb(37, 169, 233)}},
        // White is light: black text, darker shades.
        {Rgb(255, 255, 255), {Rgb(0, 0, 0), Rgb(225, 225, 225), Rgb(240, 240, 240)}},
        // Brightness exactly 192 counts as light.
        {Rgb(192, 192, 192), {Rgb(0, 0, 0), Rgb(162, 162, 162), Rgb(177, 177, 177)}},
        {Rgb(191, 191, 191), {Rgb(255, 255, 255), Rgb(221, 221, 221), Rgb(206, 206, 206)}},
        // Exactly 192 too, though 0.299 R + 0.587 G + 0.114 B in floating point gives 191.99999999999997.
        {Rgb(76, 254, 177), {Rgb(0, 0, 0), Rgb(46, 224, 147), Rgb(61, 239, 162)}},
        // Each component is clamped on its own.
        {Rgb(255, 255, 20), {Rgb(0, 0, 0), Rgb(225, 225, 0), Rgb(240, 240, 5)}},
        {Rgb(240, 0, 230), {Rgb(255, 255, 255), Rgb(255, 30, 255), Rgb(255, 15, 245)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadesOf(c.colour), c.shades) << std::hex << c.colour;
}

TEST(SkinColoursTest, ColourFormatsConvertBothWays)
{
    uint8_t alpha = 0;
    EXPECT_EQ(ArgbToColorref(0x80112233, &alpha), Rgb(0x11, 0x22, 0x33));
    EXPECT_EQ(alpha, 0x80);
    EXPECT_EQ(ColorrefToArgb(Rgb(0x11, 0x22, 0x33)), 0xFF112233u);
    EXPECT_EQ(ColorrefToArgb(Rgb(1, 2, 3), 7), 0x07010203u);
    EXPECT_EQ(SplitColorref(Rgb(22, 154, 218)), (ColourParts{22, 154, 218}));
}
