/*
 * Tests the GDI-style drawing methods of 图形 on in-memory TestSurface objects. SetUp creates a red
 * pen and red and white brushes, and TearDown deletes them. These methods report failure by
 * appending a FailureText-wrapped message to ErrorLogText rather than through a status. SetUp
 * clears that log, so each test compares the whole log and can count repeated failures.
 */
#include <gtest/gtest.h>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/winapi/gdi/GdiObjects.h"
#include "seat/winapi/gdi/GdiText.h"
#include "tests/seat/graphics/SurfaceTestSupport.h"

namespace {

// Expected log messages; after FailureText they must match what the methods write byte for byte.
const char AlphaText[] = "透明度超出0-255的取值范围，请检查";
const char BrushText[] = "选入刷子失败(SelectObject()返回0)请检查刷子是否已创建";
const char PolylineText[] = "画直线集合失败(PolyLine()返回0)请检查GDI_图形是否已创建";
const char BezierCountText[] = "画多条贝塞尔曲线 的第一个参数 点集合 点 数组类型 中的第一个点指定了起点。"
                               "剩下的点三个一组——包括两个控件点和一个终点，必须符合规范，除去一个，必能与3整除！";
const char FillPathText[] = "填充路径失败(FillPath()返回0)请检查路径是否已启动";
const char GradientText[] = "渐变填充失败(GdiGradientFill()返回值为0)";

constexpr uint32_t RedRef = Rgb(255, 0, 0);

class SurfaceGdiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears messages left by earlier tests, so a test's isEmpty and equality checks see only
        // its own calls.
        ErrorLogText.clear();
        red = CreatePen(GdiPenStyle::Solid, 1, RedRef);
        redBrush = CreateSolidBrush(RedRef);
        whiteBrush = CreateSolidBrush(Rgb(255, 255, 255));
    }

    void TearDown() override
    {
        DeleteObject(red);
        DeleteObject(redBrush);
        DeleteObject(whiteBrush);
    }

    // Whether a red pixel lies within one pixel of (x, y).
    static bool RedNear(图形& surface, int x, int y)
    {
        // Checks the 3x3 block around (x, y), which tolerates arcs that rasterise one pixel off
        // the exact point.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (surface.GetMemoryPixel(x + dx, y + dy) == RedRef) {
                    return true;
                }
            }
        }
        return false;
    }

    GdiPen* red = nullptr;
    GdiBrush* redBrush = nullptr;
    GdiBrush* whiteBrush = nullptr;
};

TEST_F(SurfaceGdiTest, SetPixelAlphaBlendsEachChannel)
{
    // One blend: the starting pixel, the colour laid over it, the alpha, and the pixel expected
    // afterwards.
    struct Case
    {
        uint32_t old;
        uint32_t colour;
        int32_t alpha;
        uint32_t expected;
    };
    // Alpha 128 takes black halfway to white (128 per channel), alpha 0 keeps the old pixel, and
    // alpha 255 gives the new colour. In the last case each channel comes from its own byte:
    // blue's 0xFF blends to 128, and the 0x01 above it is dropped.
    const Case cases[] = {
        {Rgb(0, 0, 0), Rgb(255, 255, 255), 128, Rgb(128, 128, 128)},
        {Rgb(10, 20, 30), Rgb(255, 255, 255), 0, Rgb(10, 20, 30)},
        {Rgb(10, 20, 30), Rgb(1, 2, 3), 255, Rgb(1, 2, 3)},
        // A colour with a top byte: blue is masked like the other channels (not 0x1FF, which spilled).
        {Rgb(0, 0, 0), 0x01FF0000, 128, Rgb(0, 0, 128)},
    };
    for (const Case& c : cases) {
        TestSurface surface(2, 2);
        // The starting pixel is written straight into the memory device context, bypassing the
        // method under test.
        ASSERT_TRUE(SetPixelV(surface->GetMemoryDc(), 1, 1, c.old));
        EXPECT_TRUE(surface->SetPixelAlpha(1, 1, c.colour, c.alpha));
        EXPECT_EQ(surface->GetMemoryPixel(1, 1), c.expected) << c.alpha;
    }
    // No blend case may log anything.
    EXPECT_TRUE(ErrorLogText.isEmpty());
}

TEST_F(SurfaceGdiTest, SetPixelAlphaRefusesAlphaOutOfRange)
{
    TestSurface surface(2, 2);
    // Both 256 and -1 are refused, each logging one message, and the pixel stays black.
    for (const int32_t alpha : {256, -1}) {
        EXPECT_FALSE(surface->SetPixelAlpha(0, 0, Rgb(255, 255, 255), alpha));
    }
    EXPECT_EQ(ErrorLogText, FailureText(AlphaText) + FailureText(AlphaText));
    EXPECT_EQ(surface->GetMemoryPixel(0, 0), Rgb(0, 0, 0));
}

TEST_F(SurfaceGdiTest, AnglesPointFromTheBoxCentre)
{
    struct Case
    {
        int32_t angle;
        Point expected;
    };
    // The constant 3.1415926535 and the truncation move some points one pixel in.
    const Case cases[] = {{0, {50, 0}}, {90, {0, 49}}, {180, {49, 100}}, {270, {100, 50}}};
    for (const Case& c : cases) {
        EXPECT_EQ(图形::AnglePoint(0, 0, 100, 100, c.angle), c.expected) << c.angle;
    }
    // The box's origin shifts the result: centre x 10 + 50 = 60, top edge y 20.
    EXPECT_EQ(图形::AnglePoint(10, 20, 100, 100, 0), (Point{60, 20}));
}

TEST_F(SurfaceGdiTest, ArcRunsCounterClockwiseBetweenItsEndPoints)
{
    TestSurface surface(101, 101);
    // From straight up (0) to the left (90): the upper-left quarter only.
    ASSERT_TRUE(surface->GdiArcAngles(red, 0, 0, 101, 101, 0, 90));
    EXPECT_TRUE(RedNear(*surface, 50, 0));
    EXPECT_TRUE(RedNear(*surface, 0, 50));
    EXPECT_TRUE(RedNear(*surface, 15, 15));
    EXPECT_FALSE(RedNear(*surface, 85, 85));
    EXPECT_FALSE(RedNear(*surface, 85, 15));
}

TEST_F(SurfaceGdiTest, ChordFromTopToBottomFillsTheLeftHalf)
{
    TestSurface surface(101, 101);
    // Counter-clockwise from top (0) to bottom (180) passes the left side; the chord joins the two
    // ends vertically, so only the left half is filled.
    ASSERT_TRUE(surface->GdiChordFillAngles(redBrush, 0, 0, 101, 101, 0, 180));
    EXPECT_EQ(surface->GetMemoryPixel(25, 50), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(75, 50), RedRef);
}

TEST_F(SurfaceGdiTest, PolyBezierChecksItsCountFirst)
{
    // Seven points are 1 + 3 + 3. A count of 5 leaves 4 after the start point, which 3 does not
    // divide, so it fails; 4 (1 + 3) passes, and the default uses all seven, reaching (19, 19).
    const std::vector<Point> seven = {{0, 0}, {5, 0}, {5, 5}, {10, 10}, {15, 10}, {15, 15}, {19, 19}};
    TestSurface surface(20, 20);
    EXPECT_FALSE(surface->GdiPolyBezier(red, seven, 5));
    EXPECT_EQ(ErrorLogText, FailureText(BezierCountText));
    // The count is checked before the pen: a missing pen with a wrong count reports the count.
    ErrorLogText.clear();
    EXPECT_FALSE(surface->GdiPolyBezier(nullptr, seven, 5));
    EXPECT_EQ(ErrorLogText, FailureText(BezierCountText));
    ErrorLogText.clear();
    EXPECT_TRUE(surface->GdiPolyBezier(red, seven, 4));
    EXPECT_TRUE(surface->GdiPolyBezier(red, seven));
    EXPECT_EQ(surface->GetMemoryPixel(19, 19), RedRef);
    EXPECT_TRUE(ErrorLogText.isEmpty());
}

TEST_F(SurfaceGdiTest, PolylineCountDefaultsToTheListAndMayNotExceedIt)
{
    // With no count, all three points draw two segments, so (10, 5) on the second segment is red;
    // a count of 2 draws only the top segment.
    const std::vector<Point> points = {{0, 0}, {10, 0}, {10, 10}};
    TestSurface all(12, 12);
    ASSERT_TRUE(all->GdiPolyline(red, points));
    EXPECT_EQ(all->GetMemoryPixel(10, 5), RedRef);

    TestSurface two(12, 12);
    ASSERT_TRUE(two->GdiPolyline(red, points, 2));
    EXPECT_EQ(two->GetMemoryPixel(5, 0), RedRef);
    EXPECT_NE(two->GetMemoryPixel(10, 5), RedRef);

    // A count above the list's size is refused with the polyline message.
    EXPECT_FALSE(two->GdiPolyline(red, points, 4));
    EXPECT_EQ(ErrorLogText, FailureText(PolylineText));
}

TEST_F(SurfaceGdiTest, FailedBrushSelectionLeavesTheSelectionAlone)
{
    TestSurface surface(4, 4);
    GdiDc* dc = surface->GetMemoryDc();
    GdiPen* pen = dc->pen;
    GdiBrush* brush = dc->brush;
    // A null brush fails at selection, and the memory device context keeps the same pen and brush
    // it had before, with nothing drawn.
    EXPECT_FALSE(surface->GdiRectangleFill(nullptr, 0, 0, 4, 4));
    EXPECT_EQ(ErrorLogText, FailureText(BrushText));
    EXPECT_EQ(dc->pen, pen);
    EXPECT_EQ(dc->brush, brush);
    EXPECT_EQ(surface->GetMemoryPixel(1, 1), Rgb(0, 0, 0));
}

TEST_F(SurfaceGdiTest, ShapesDrawWithTheirPenOrBrush)
{
    TestSurface surface(20, 20);
    // The last two arguments are width and height: 2 + 4 = 6 is the first column and row outside.
    ASSERT_TRUE(surface->GdiRectangleFill(redBrush, 2, 2, 4, 4));
    EXPECT_EQ(surface->GetMemoryPixel(2, 2), RedRef);
    EXPECT_EQ(surface->GetMemoryPixel(5, 5), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(6, 6), RedRef) << "right and bottom lie outside the box";

    // The outline's edges are columns 10 and 14 (10 + 5 - 1).
    ASSERT_TRUE(surface->GdiRectangleOutline(red, 10, 10, 5, 5));
    EXPECT_EQ(surface->GetMemoryPixel(10, 12), RedRef);
    EXPECT_EQ(surface->GetMemoryPixel(14, 12), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(12, 12), RedRef) << "an outline leaves the inside alone";

    ASSERT_TRUE(surface->GdiLine(red, 0, 19, 19, 19));
    EXPECT_EQ(surface->GetMemoryPixel(10, 19), RedRef);

    // Clear returns the whole surface to black.
    ASSERT_TRUE(surface->Clear());
    EXPECT_EQ(surface->GetMemoryPixel(3, 3), Rgb(0, 0, 0));
    EXPECT_EQ(surface->GetMemoryPixel(19, 19), Rgb(0, 0, 0));
}

TEST_F(SurfaceGdiTest, GradientFillRunsAlongItsMode)
{
    TestSurface horizontal(100, 20);
    // The vertices give corner and colour: red at x 0, blue at x 100. Mode 0 runs across, so
    // column 50 is halfway (127, 0, 127), column 99 is nearly all blue, and rows 0 and 19 match.
    ASSERT_TRUE(horizontal->GdiGradientFill({{0, 0, 255, 0, 0, 0}, {100, 20, 0, 0, 255, 0}}, 0));
    EXPECT_EQ(horizontal->GetMemoryPixel(0, 10), Rgb(255, 0, 0));
    EXPECT_EQ(horizontal->GetMemoryPixel(50, 10), Rgb(127, 0, 127));
    const uint32_t right = horizontal->GetMemoryPixel(99, 10);
    EXPECT_LE(right & 0xFF, 3u);
    EXPECT_GE(right >> 16, 252u);
    EXPECT_EQ(horizontal->GetMemoryPixel(50, 0), horizontal->GetMemoryPixel(50, 19));

    TestSurface vertical(20, 100);
    // Mode 1 runs the same blend downwards, so row 50 is halfway and columns 0 and 19 match.
    ASSERT_TRUE(vertical->GdiGradientFill({{0, 0, 255, 0, 0, 0}, {20, 100, 0, 0, 255, 0}}, 1));
    EXPECT_EQ(vertical->GetMemoryPixel(10, 0), Rgb(255, 0, 0));
    EXPECT_EQ(vertical->GetMemoryPixel(10, 50), Rgb(127, 0, 127));
    EXPECT_EQ(vertical->GetMemoryPixel(0, 50), vertical->GetMemoryPixel(19, 50));

    // An empty vertex list is refused with the gradient message.
    EXPECT_FALSE(vertical->GdiGradientFill({}, 0));
    EXPECT_EQ(ErrorLogText, FailureText(GradientText));
}

TEST_F(SurfaceGdiTest, DrawTextSetsTheBackgroundModeItWasGiven)
{
    TestSurface surface(100, 40);
    GDI_字体 font;
    font.Height = -14;
    font.Weight = 400;
    font.Colour = static_cast<int32_t>(RedRef);
    font.FaceName = FailureText("宋体");
    GdiRect box{0, 0, 100, 40};
    // Passing a background colour makes the mode opaque, so the box's corner (0, 0) takes that
    // blue.
    ASSERT_TRUE(surface->GdiDrawText(font, Rgb(0, 0, 255), "AB", box, 0));
    EXPECT_EQ(GetBkMode(surface->GetMemoryDc()), GdiBackMode::Opaque);
    EXPECT_EQ(surface->GetMemoryPixel(0, 0), Rgb(0, 0, 255)) << "the opaque background fills the text's box";

    GdiRect measured{0, 0, 0, 0};
    // With no colour the mode goes back to transparent; CalcRect writes the text's extent into the
    // rect, at least as tall as the 14-pixel font.
    ASSERT_TRUE(surface->GdiDrawText(font, std::nullopt, "ABCD", measured, DrawTextFormat::CalcRect));
    EXPECT_EQ(GetBkMode(surface->GetMemoryDc()), GdiBackMode::Transparent);
    EXPECT_GT(measured.Right, 10);
    EXPECT_GE(measured.Bottom, 14);
    EXPECT_TRUE(ErrorLogText.isEmpty());
}

TEST_F(SurfaceGdiTest, RecordedPathIsFilledOnce)
{
    TestSurface surface(20, 20);
    // With no path begun, filling fails and logs the path message.
    EXPECT_FALSE(surface->GdiFillPath(redBrush));
    EXPECT_EQ(ErrorLogText, FailureText(FillPathText));

    ASSERT_TRUE(surface->GdiBeginPath());
    // Between begin and end, the outline is recorded, not drawn: (0, 0) stays black.
    ASSERT_TRUE(surface->GdiPolygonOutline(red, {{0, 0}, {19, 0}, {19, 19}, {0, 19}}));
    EXPECT_NE(surface->GetMemoryPixel(0, 0), RedRef) << "shapes go into the path, not onto the bitmap";
    ASSERT_TRUE(surface->GdiEndPath());
    ASSERT_TRUE(surface->GdiFillPath(redBrush));
    EXPECT_EQ(surface->GetMemoryPixel(10, 10), RedRef);
    // The path is consumed by the first fill, so a second fill fails.
    EXPECT_FALSE(surface->GdiFillPath(redBrush)) << "filling uses the path up";
}

TEST_F(SurfaceGdiTest, RegionsAndInversion)
{
    TestSurface surface(20, 20);
    // A region from (2, 2) to (12, 12); the frame is 2 pixels wide, so (3, 6) is on the frame and
    // (6, 6) is inside it.
    GdiRgn* region = CreateRectRgn(2, 2, 12, 12);
    ASSERT_TRUE(surface->GdiFrameRgn(redBrush, region, 2, 2));
    EXPECT_EQ(surface->GetMemoryPixel(3, 6), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(6, 6), RedRef);
    ASSERT_TRUE(surface->GdiFillRgn(whiteBrush, region));
    EXPECT_EQ(surface->GetMemoryPixel(6, 6), Rgb(255, 255, 255));
    // The inversion turns the white (3, 3) black and the black (1, 1) white.
    ASSERT_TRUE(surface->GdiInvertRect(0, 0, 4, 4));
    EXPECT_EQ(surface->GetMemoryPixel(3, 3), Rgb(0, 0, 0));
    EXPECT_EQ(surface->GetMemoryPixel(1, 1), Rgb(255, 255, 255));
    DeleteObject(region);
}

} // namespace
