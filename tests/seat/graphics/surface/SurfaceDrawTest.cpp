/*
 * Tests the drawing calls of the 图形 surface that report through LastGdiPlusStatus, mostly on small
 * in-memory TestSurface objects, and checks results by reading pixels back with GetMemoryPixel.
 * Before each test, SetUp resets the status and builds the red brush, one-pixel red pen and font
 * that the tests share. Failure checks read the status the failing call left. The last test draws
 * on a real window's device context and presents the frame to it.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/drawing/Pen.h"
#include "seat/graphics/drawing/SolidBrush.h"
#include "seat/graphics/text/Font.h"
#include "seat/graphics/text/StringFormat.h"
#include "seat/winapi/graphics/GpGraphics.h"
#include "seat/winapi/graphics/GpGraphicsDraw.h"
#include "seat/winapi/graphics/GpGraphicsImage.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"
#include "tests/seat/graphics/SurfaceTestSupport.h"

namespace {

// Packed colours as GetMemoryPixel returns them; a fill with the ARGB value 0xFFFF0000 reads back
// as RedRef, with no alpha byte.
constexpr uint32_t RedRef = Rgb(255, 0, 0);
constexpr uint32_t BlueRef = Rgb(0, 0, 255);

class SurfaceDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset so a later check for status 2 can only pass if the test's own call set it, not an
        // earlier test.
        LastGdiPlusStatus = 0;
        ASSERT_TRUE(red.CreateSolidFill(0xFFFF0000));
        ASSERT_TRUE(redPen.CreatePen1(0xFFFF0000, 1));
        ASSERT_TRUE(font.CreateFontFromName(GbkText("宋体"), 12, 0, 2));
    }

    // Whether any pixel of the box is not black.
    static bool Drawn(图形& surface, int x, int y, int width, int height)
    {
        // Scans columns x to x+width-1 and rows y to y+height-1 and stops at the first non-zero
        // pixel; untouched surface pixels read 0, and a zero-sized box gives false.
        for (int j = y; j < y + height; ++j) {
            for (int i = x; i < x + width; ++i) {
                if (surface.GetMemoryPixel(i, j) != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    SolidBrush red;
    Pen redPen;
    Font font;
};

TEST_F(SurfaceDrawTest, ClearWithoutAColourIsOpaqueWhite)
{
    // With no argument the clear is white; the second clear's alpha is not visible because
    // GetMemoryPixel reports colour only.
    TestSurface surface(3, 3);
    ASSERT_TRUE(surface->GraphicsClear());
    EXPECT_EQ(surface->GetMemoryPixel(2, 2), Rgb(255, 255, 255));
    ASSERT_TRUE(surface->GraphicsClear(0xFF00FF00));
    EXPECT_EQ(surface->GetMemoryPixel(0, 0), Rgb(0, 255, 0));

    // On a bitmap the alpha shows too.
    Image bitmap = MakeBitmap(2, 2, GpPixelFormat::Argb32, [](int, int) { return 0u; });
    // On an Argb32 bitmap the pixel keeps all four bytes, so clearing to 0xFFFFFFFF reads back
    // with its alpha.
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap.ImageHandle(), &graphics), GpStatus::Ok);
    ASSERT_EQ(GdipGraphicsClear(graphics, 0xFFFFFFFF), GpStatus::Ok);
    GdipDeleteGraphics(graphics);
    EXPECT_EQ(static_cast<uint32_t>(bitmap.BitmapGetPixel(1, 1)), 0xFFFFFFFFu);
}

TEST_F(SurfaceDrawTest, FillRectangleRectFillsTheSamePixelsAsFillRectangle)
{
    TestSurface byRecord(60, 70);
    TestSurface byValues(60, 70);
    // RectF is x, y, width, height, so the fill covers columns 10 to 39 and rows 20 to 59: (39,
    // 59) is the last red pixel and (40, 60) the first outside.
    ASSERT_TRUE(byRecord->FillRectangleRect(red, RectF{10, 20, 30, 40}));
    ASSERT_TRUE(byValues->FillRectangle(red, 10, 20, 30, 40));
    EXPECT_EQ(byRecord->GetPixels(), byValues->GetPixels());
    EXPECT_EQ(byRecord->GetMemoryPixel(10, 20), RedRef);
    EXPECT_EQ(byRecord->GetMemoryPixel(39, 59), RedRef);
    EXPECT_NE(byRecord->GetMemoryPixel(40, 60), RedRef);
}

TEST_F(SurfaceDrawTest, EmptyOrMissingArgumentsAreInvalid)
{
    TestSurface surface(10, 10);
    // An empty point list is refused with status 2.
    EXPECT_FALSE(surface->DrawLines(redPen, {}));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    // A Pen that was never created is refused the same way; the status is cleared first so the
    // check proves this call set it.
    Pen none;
    LastGdiPlusStatus = 0;
    EXPECT_FALSE(surface->DrawLineI(none, 0, 0, 5, 5));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    // Bezier points must be a start point plus groups of three, so five points (1 + 4) fail; the
    // Drawn check below confirms none of the three failed calls left ink.
    EXPECT_FALSE(surface->DrawBeziers(redPen, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_FALSE(Drawn(*surface, 0, 0, 10, 10));
    // Once freed the surface has no graphics, so even a valid fill fails with status 2.
    surface->FreeSurface();
    EXPECT_FALSE(surface->FillRectangleI(red, 0, 0, 2, 2));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST_F(SurfaceDrawTest, LinesCurvesAndShapesDraw)
{
    TestSurface surface(40, 40);
    ASSERT_TRUE(surface->DrawLineI(redPen, 0, 0, 39, 0));
    EXPECT_EQ(surface->GetMemoryPixel(20, 0), RedRef);
    // The outline of a 10-wide box starting at 5 lands on columns 5 and 15, so both sides are red
    // on row 10 and the centre (10, 10) is not.
    ASSERT_TRUE(surface->DrawRectangleI(redPen, 5, 5, 10, 10));
    EXPECT_EQ(surface->GetMemoryPixel(5, 10), RedRef);
    EXPECT_EQ(surface->GetMemoryPixel(15, 10), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(10, 10), RedRef);
    // A curve through its points: the 3x3 box at 29..31, 24..26 surrounds the middle point (30,
    // 25).
    ASSERT_TRUE(surface->DrawCurve(redPen, {{20, 20}, {30, 25}, {39, 20}}));
    EXPECT_TRUE(Drawn(*surface, 29, 24, 3, 3)) << "the curve passes through its points";
    // The pie's box (0, 20, 20, 20) has its centre at (10, 30); start 0 and sweep 90 give the
    // lower-right quarter, so (13, 33) is filled and (6, 26), up and to the left, is not.
    ASSERT_TRUE(surface->FillPie(red, 0, 20, 20, 20, 0, 90));
    EXPECT_EQ(surface->GetMemoryPixel(13, 33), RedRef) << "clockwise from three o'clock: the lower right";
    EXPECT_NE(surface->GetMemoryPixel(6, 26), RedRef);
    // Triangle with corners (30,30), (39,30), (39,39): (37, 32) has y below x, which puts it
    // inside, above the diagonal edge.
    ASSERT_TRUE(surface->FillPolygonI(red, {{30, 30}, {39, 30}, {39, 39}}));
    EXPECT_EQ(surface->GetMemoryPixel(37, 32), RedRef);
}

TEST_F(SurfaceDrawTest, CachedBitmapDrawsAtTruncatedCoordinates)
{
    // A 4x4 bitmap that is opaque red everywhere.
    Image picture = MakeBitmap(4, 4, GpPixelFormat::Argb32, [](int, int) { return 0xFFFF0000u; });
    TestSurface surface(20, 4);
    GpCachedBitmap* cached = nullptr;
    // The cached bitmap is made for this surface's graphics.
    ASSERT_EQ(GdipCreateCachedBitmap(picture.ImageHandle(), surface->GetGraphicsHandle(), &cached), GpStatus::Ok);
    // The holder pairs the handle with the deleter that calls GdipDeleteCachedBitmap.
    NativeHolder holder(cached, [](GpObject* o) { GdipDeleteCachedBitmap(dynamic_cast<GpCachedBitmap*>(o)); });
    // 10.9 and -3.7 truncate toward zero to 10 and -3, so the 4x4 image covers columns 10 to 13
    // and rows -3 to 0; only row 0 is on the surface, which is why (10, 1) stays clear.
    ASSERT_TRUE(surface->DrawCachedBitmap(holder, 10.9f, -3.7f));
    EXPECT_EQ(surface->GetMemoryPixel(10, 0), RedRef);
    EXPECT_EQ(surface->GetMemoryPixel(13, 0), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(9, 0), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(14, 0), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(10, 1), RedRef);
}

TEST_F(SurfaceDrawTest, ImagesDrawIntoTheirDestinations)
{
    // Left half red, right half blue.
    Image picture =
        MakeBitmap(4, 4, GpPixelFormat::Argb32, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF0000FFu; });

    TestSurface points(30, 20);
    // The three points are upper-left (0,0), upper-right (20,0) and lower-left (0,10), so the 4x4
    // image stretches to 20x10: red columns 0 to 9, blue 10 to 19, and nothing right of 20 or
    // below 10.
    ASSERT_TRUE(points->DrawImagePoints(picture, 0, 0, 20, 0, 0, 10));
    EXPECT_EQ(points->GetMemoryPixel(1, 9), RedRef) << "(x3, y3) is the lower-left corner";
    EXPECT_EQ(points->GetMemoryPixel(18, 1), BlueRef);
    EXPECT_FALSE(Drawn(*points, 20, 0, 10, 20));
    EXPECT_FALSE(Drawn(*points, 0, 10, 20, 10));

    TestSurface part(10, 10);
    // The source box x=2, y=0, 2x4 is the blue half, drawn unscaled at (0, 0) onto columns 0 to 1
    // and rows 0 to 3.
    ASSERT_TRUE(part->DrawImagePointRect(picture, 0, 0, 2, 0, 2, 4));
    EXPECT_EQ(part->GetMemoryPixel(0, 0), BlueRef) << "the source box is in pixels";
    EXPECT_EQ(part->GetMemoryPixel(1, 3), BlueRef);
    EXPECT_FALSE(Drawn(*part, 2, 0, 8, 10));

    TestSurface whole(10, 10);
    // The whole 4x4 image at (1, 1) covers columns 1 to 4: red on 1 and 2, blue on 3 and 4, and
    // nothing from column 5.
    ASSERT_TRUE(whole->DrawImage(picture, 1, 1));
    EXPECT_EQ(whole->GetMemoryPixel(1, 1), RedRef);
    EXPECT_EQ(whole->GetMemoryPixel(4, 4), BlueRef);
    EXPECT_FALSE(Drawn(*whole, 5, 0, 5, 10));

    TestSurface stretched(10, 10);
    // Source box 0,0,2,4 is the red half, stretched four times across and twice down onto 8x8, so
    // even (7, 7) is red.
    ASSERT_TRUE(stretched->DrawImageRectRect(picture, 0, 0, 8, 8, 0, 0, 2, 4));
    EXPECT_EQ(stretched->GetMemoryPixel(7, 7), RedRef);
}

TEST_F(SurfaceDrawTest, StringsDrawWithOrWithoutAFormat)
{
    TestSurface surface(80, 20);
    // The format is never created, and the string still draws into the layout box.
    StringFormat empty;
    ASSERT_TRUE(surface->DrawString(GbkText("网吧"), font, red, RectF{0, 0, 80, 20}, &empty));
    EXPECT_TRUE(Drawn(*surface, 0, 0, 30, 20));
    // Empty text with no layout or format succeeds.
    EXPECT_TRUE(surface->DrawString(QByteArray(), font, red));
    Font none;
    // A font that was never created is refused with status 2.
    EXPECT_FALSE(surface->DrawString(GbkText("网吧"), none, red));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST_F(SurfaceDrawTest, MeasuringGrowsWithTheTextAndFindsRanges)
{
    TestSurface surface(10, 10);
    RectF one;
    RectF three;
    // With no layout box and no format, the text's bounds are written into the RectF passed last.
    ASSERT_TRUE(surface->MeasureString(GbkText("网"), font, std::nullopt, nullptr, one));
    ASSERT_TRUE(surface->MeasureString(GbkText("网吧网"), font, std::nullopt, nullptr, three));
    EXPECT_GT(one.Width, 0);
    // Three characters measure more than twice one character's width.
    EXPECT_GT(three.Width, 2 * one.Width);

    StringFormat format;
    ASSERT_TRUE(format.CreateStringFormat());
    // Each range is {first, length}: the first character, then the remaining two.
    std::vector<CharacterRange> ranges{{0, 1}, {1, 2}};
    ASSERT_TRUE(format.SetMeasurableCharacterRanges(ranges));
    // The vector starts with five entries, and the call leaves one region per range, as the size
    // check shows.
    std::vector<Region> regions(5);
    ASSERT_TRUE(surface->MeasureCharacterRanges(GbkText("网吧网"), font, RectF{0, 0, 200, 50}, &format, 2, regions));
    ASSERT_EQ(regions.size(), 2u);
    // GetRegionBounds needs a graphics; TestGraphics supplies one.
    TestGraphics graphics;
    const RectF first = regions[0].GetRegionBounds(graphics);
    const RectF rest = regions[1].GetRegionBounds(graphics);
    EXPECT_GT(first.Width, 0);
    // The second range starts where the first ends, and its two characters are about twice as wide
    // as the first.
    EXPECT_NEAR(rest.X, first.X + first.Width, 0.5);
    EXPECT_NEAR(rest.Width, 2 * first.Width, 1);

    // One region asked for against a format with two ranges fails with status 2.
    EXPECT_FALSE(surface->MeasureCharacterRanges(GbkText("网"), font, std::nullopt, &format, 1, regions));
    EXPECT_EQ(LastGdiPlusStatus, 2) << "fewer regions than ranges";
}

TEST_F(SurfaceDrawTest, DriverStringNeedsAPositionPerCharacter)
{
    TestSurface surface(40, 20);
    // Two characters with one position fail with status 2; with one position each, the characters
    // land in separate boxes near x=2 and x=20.
    EXPECT_FALSE(surface->DrawDriverString(GbkText("网吧"), font, red, {{2, 14}}));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    ASSERT_TRUE(surface->DrawDriverString(GbkText("网吧"), font, red, {{2, 14}, {20, 14}}));
    EXPECT_TRUE(Drawn(*surface, 0, 0, 16, 20));
    EXPECT_TRUE(Drawn(*surface, 18, 0, 16, 20));
}

TEST_F(SurfaceDrawTest, MetafileEnumerationIsNotImplemented)
{
    TestSurface surface(4, 4);
    Image picture = MakeBitmap(2, 2, GpPixelFormat::Argb32);
    // Both enumeration calls fail with status 6, even though the bitmap and boxes are valid.
    const auto callback = [](int32_t, uint32_t, uint32_t, const uint8_t*, void*) -> int32_t { return 1; };
    EXPECT_FALSE(surface->EnumerateMetafileDestPoint(picture, PointF{0, 0}, callback));
    EXPECT_EQ(LastGdiPlusStatus, 6);
    EXPECT_FALSE(surface->EnumerateMetafileSrcRectDestRectI(picture, Rect{0, 0, 2, 2}, Rect{0, 0, 2, 2}, 2, callback));
    EXPECT_EQ(LastGdiPlusStatus, 6);
}

TEST_F(SurfaceDrawTest, PainterDrawsAWindowThroughTheSurface)
{
    QWidget window;
    window.resize(30, 20);
    // Real window path: the window's device context, a surface on it, then clear, draw and
    // present, with FreeSurface before ReleaseDC.
    GdiDc* dc = GetDC(&window);
    图形 surface;
    ASSERT_TRUE(surface.创建_自设备句柄(dc));
    ASSERT_TRUE(surface.SetSmoothingMode(4));
    ASSERT_TRUE(surface.GraphicsClear(0xFF000000));
    ASSERT_TRUE(surface.DrawLineI(redPen, 0, 10, 29, 10));
    ASSERT_TRUE(surface.PresentSurface());
    // Reads the presented pixel on the line's row back from the window's device context and checks
    // only its low byte.
    EXPECT_EQ(GetPixel(dc, 15, 10) & 0xFF, 255u);
    surface.FreeSurface();
    ReleaseDC(&window, dc);
}

} // namespace
