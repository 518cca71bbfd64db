/*
 * Tests the solid and linear gradient brush wrappers. It covers creating, replacing, deleting and
 * cloning native brushes, and reading back colours, blends, wrap mode and transform. Brushes are
 * also filled into TestSurface pixels to check a gradient's direction, repetition and gamma. Each
 * test starts with LastGdiPlusStatus at 0, so a later check sees only what that test's calls set.
 * RedOf and BlueOf read channels from memory pixels laid out as Rgb packs them.
 */
#include <gtest/gtest.h>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/drawing/LinearGradientBrush.h"
#include "seat/graphics/drawing/SolidBrush.h"
#include "seat/winapi/graphics/GpBrush.h"
#include "seat/winapi/regions/GpPath.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"
#include "tests/seat/graphics/SurfaceTestSupport.h"

namespace {

// ARGB values: alpha in the top byte, then red, green, blue.
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Blue = 0xFF0000FF;

class BrushTest : public ::testing::Test
{
protected:
    void SetUp() override { LastGdiPlusStatus = 0; }

    // Red is the low byte in Rgb's packing.
    static uint32_t RedOf(图形& surface, int x, int y) { return surface.GetMemoryPixel(x, y) & 0xFF; }
    // Blue starts at bit 16 in Rgb's packing.
    static uint32_t BlueOf(图形& surface, int x, int y) { return surface.GetMemoryPixel(x, y) >> 16; }
};

TEST_F(BrushTest, DeletingANewBrushIsAQuietFalse)
{
    // A marker that deleting never-created brushes must leave untouched.
    LastGdiPlusStatus = 7;
    SolidBrush solid;
    LinearGradientBrush line;
    EXPECT_FALSE(solid.DeleteBrush());
    EXPECT_FALSE(line.DeleteBrush());
    EXPECT_EQ(LastGdiPlusStatus, 7);
}

TEST_F(BrushTest, CreatingAgainReplacesTheBrush)
{
    SolidBrush brush;
    ASSERT_TRUE(brush.CreateSolidFill(Red));
    EXPECT_EQ(brush.GetSolidFillColor(), Red);
    ASSERT_TRUE(brush.CreateSolidFill(Blue));
    EXPECT_EQ(brush.GetSolidFillColor(), Blue);
    // The generic, brush and solid handles all name the same native brush.
    EXPECT_EQ(brush.GetNativeHandle(), brush.BrushHandle());
    EXPECT_EQ(static_cast<GpObject*>(brush.BrushHandle()), static_cast<GpObject*>(brush.SolidHandle()));
    ASSERT_TRUE(brush.SetSolidFillColor(0x80112233));
    EXPECT_EQ(brush.GetSolidFillColor(), 0x80112233u);
    EXPECT_TRUE(brush.DeleteBrush());
    EXPECT_EQ(brush.GetNativeHandle(), nullptr);
    EXPECT_EQ(brush.SolidHandle(), nullptr);
    // A deleted brush reads colour 0, and that failed read leaves status 2.
    EXPECT_EQ(brush.GetSolidFillColor(), 0u);
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST_F(BrushTest, BrushTypesAreReported)
{
    SolidBrush solid;
    LinearGradientBrush line;
    // With no brush the type also reads 0; only the status 2 tells this apart from a solid brush's
    // 0.
    EXPECT_EQ(solid.GetBrushType(), 0);
    EXPECT_EQ(LastGdiPlusStatus, 2);
    ASSERT_TRUE(solid.CreateSolidFill(Red));
    ASSERT_TRUE(line.CreateLineBrushFromRect(RectF{0, 0, 10, 10}, Red, Blue));
    EXPECT_EQ(solid.GetBrushType(), 0);
    EXPECT_EQ(line.GetBrushType(), 4);
}

TEST_F(BrushTest, RectangleGradientsRunAcrossOrDown)
{
    LinearGradientBrush across;
    ASSERT_TRUE(across.CreateLineBrushFromRect(RectF{0, 0, 100, 100}, Red, Blue));
    TestSurface horizontal(100, 100);
    ASSERT_TRUE(horizontal->FillRectangle(across, 0, 0, 100, 100));
    // Sampled at both ends of row 50: red at x 0, blue at x 99.
    EXPECT_GT(RedOf(*horizontal, 0, 50), 245u);
    EXPECT_GT(BlueOf(*horizontal, 99, 50), 245u);
    // Across the rectangle the colour depends only on x, so the top and bottom of column 50 match.
    EXPECT_EQ(horizontal->GetMemoryPixel(50, 0), horizontal->GetMemoryPixel(50, 99));

    LinearGradientBrush down;
    // With the extra argument 1 the same rectangle's gradient runs down instead.
    ASSERT_TRUE(down.CreateLineBrushFromRect(RectF{0, 0, 100, 100}, Red, Blue, 1));
    TestSurface vertical(100, 100);
    ASSERT_TRUE(vertical->FillRectangle(down, 0, 0, 100, 100));
    EXPECT_GT(RedOf(*vertical, 50, 0), 245u);
    EXPECT_GT(BlueOf(*vertical, 50, 99), 245u);
    EXPECT_EQ(vertical->GetMemoryPixel(0, 50), vertical->GetMemoryPixel(99, 50));

    EXPECT_EQ(across.GetLineRect(), (RectF{0, 0, 100, 100}));
    // Set to 1 so the failing call below is seen to write 0 to both.
    uint32_t first = 1;
    uint32_t second = 1;
    ASSERT_TRUE(across.GetLineColors(first, second));
    EXPECT_EQ(first, Red);
    EXPECT_EQ(second, Blue);
    LinearGradientBrush none;
    EXPECT_FALSE(none.GetLineColors(first, second));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 0u);
    // A zero-width rectangle is refused and the wrapper stays empty.
    EXPECT_FALSE(none.CreateLineBrushFromRect(RectF{0, 0, 0, 10}, Red, Blue));
    EXPECT_EQ(none.GetNativeHandle(), nullptr);
}

TEST_F(BrushTest, BlendsComeBackResizedToTheirCount)
{
    LinearGradientBrush brush;
    // Five factors and one position, so any resize is visible.
    std::vector<float> factors{9, 9, 9, 9, 9};
    std::vector<float> positions{9};
    // With no brush the count is 0 and the vectors keep their sizes.
    EXPECT_EQ(brush.GetLineBlend(factors, positions), 0) << "no brush, no count";
    EXPECT_EQ(factors.size(), 5u);

    ASSERT_TRUE(brush.CreateLineBrush(PointF{0, 0}, PointF{10, 0}, Red, Blue));
    ASSERT_TRUE(brush.SetLineBlend({0, 0.5f, 1}, {0, 0.2f, 1}));
    // Both vectors come back resized to the brush's count of 3.
    EXPECT_EQ(brush.GetLineBlend(factors, positions), 3);
    EXPECT_EQ(factors, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(positions, (std::vector<float>{0, 0.2f, 1}));
    // Two positions for three factors are refused and set status 2.
    EXPECT_FALSE(brush.SetLineBlend({0, 0.5f, 1}, {0, 1})) << "fewer positions than factors";
    EXPECT_EQ(LastGdiPlusStatus, 2);

    std::vector<uint32_t> colours;
    ASSERT_TRUE(brush.SetLinePresetBlend({Red, 0xFF00FF00, Blue}, {0, 0.5f, 1}));
    EXPECT_EQ(brush.GetLinePresetBlend(colours, positions), 3);
    EXPECT_EQ(colours[1], 0xFF00FF00u);

    // The linear blend peaks at the middle and falls to both ends, read back as factors 0, 1, 0.
    ASSERT_TRUE(brush.SetLineLinearBlend(0.5f, 1));
    EXPECT_EQ(brush.GetLineBlend(factors, positions), 3);
    EXPECT_EQ(factors, (std::vector<float>{0, 1, 0}));
}

TEST_F(BrushTest, PresetBlendColoursTheFill)
{
    LinearGradientBrush brush;
    ASSERT_TRUE(brush.CreateLineBrushFromRectI(Rect{0, 0, 100, 10}, Red, Blue));
    ASSERT_TRUE(brush.SetLinePresetBlend({Red, 0xFF00FF00, Blue}, {0, 0.5f, 1}));
    TestSurface surface(100, 10);
    ASSERT_TRUE(surface->FillRectangle(brush, 0, 0, 100, 10));
    // Bits 8 to 15 hold green, so the middle of the 100-wide fill takes the preset's middle
    // colour.
    EXPECT_GT((surface->GetMemoryPixel(50, 5) >> 8) & 0xFF, 240u);
}

TEST_F(BrushTest, WrapModeAndTransformAreKept)
{
    LinearGradientBrush brush;
    ASSERT_TRUE(brush.CreateLineBrushFromRectWithAngle(RectF{0, 0, 10, 10}, Red, Blue, 45));
    EXPECT_EQ(brush.GetLineWrapMode(), 0);
    ASSERT_TRUE(brush.SetLineWrapMode(3));
    EXPECT_EQ(brush.GetLineWrapMode(), 3);
    // 4 is past the last wrap mode and is refused.
    EXPECT_FALSE(brush.SetLineWrapMode(4));
    ASSERT_TRUE(brush.SetLineGammaCorrection(true));
    EXPECT_TRUE(brush.GetLineGammaCorrection());
    ASSERT_TRUE(brush.TranslateLineTransform(5, 6));
    // The transform is copied into a separate matrix. Elements 4 and 5 of a GDI+ matrix are its
    // translation, here 5 and 6.
    NativeHolder matrix = IdentityMatrix();
    ASSERT_TRUE(brush.GetLineTransform(matrix));
    float elements[6] = {};
    GdipGetMatrixElements(dynamic_cast<GpMatrix*>(matrix.GetNativeHandle()), elements);
    EXPECT_EQ(elements[4], 5.0f);
    EXPECT_EQ(elements[5], 6.0f);
    // A holder with no native matrix: its release never runs, and GetLineTransform fails with
    // status 2.
    NativeHolder empty(nullptr, [](GpObject*) {});
    EXPECT_FALSE(brush.GetLineTransform(empty));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

// Beyond its rectangle a gradient repeats; the modes that flip x mirror it, TileFlipY does not.
TEST_F(BrushTest, WrapModesRepeatOrMirrorTheGradient)
{
    // The wrap mode, and whether it mirrors x past the 50-pixel rectangle on the 100-pixel
    // surface.
    const std::pair<int32_t, bool> cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (const auto& [mode, mirrored] : cases) {
        LinearGradientBrush brush;
        ASSERT_TRUE(brush.CreateLineBrushFromRect(RectF{0, 0, 50, 10}, Red, Blue));
        ASSERT_TRUE(brush.SetLineWrapMode(mode));
        TestSurface surface(100, 10);
        ASSERT_TRUE(surface->FillRectangle(brush, 0, 0, 100, 10));
        // Just past the rectangle's end: red again when tiled, still blue when mirrored.
        if (mirrored) {
            // Mirrored, x 51 is still blue and x 99 is back to red.
            EXPECT_GT(BlueOf(*surface, 51, 5), 230u) << mode;
            EXPECT_GT(RedOf(*surface, 99, 5), 230u) << mode;
        } else {
            // Tiled, x 51 starts again at red and x 99 ends at blue.
            EXPECT_GT(RedOf(*surface, 51, 5), 230u) << mode;
            EXPECT_GT(BlueOf(*surface, 99, 5), 230u) << mode;
        }
    }
}

TEST_F(BrushTest, GammaCorrectionBlendsInLinearLight)
{
    uint32_t middle[2] = {};
    // The bool indexes middle: straight blending in 0, gamma in 1.
    for (const bool gamma : {false, true}) {
        LinearGradientBrush brush;
        ASSERT_TRUE(brush.CreateLineBrushFromRect(RectF{0, 0, 100, 10}, Red, Blue));
        ASSERT_TRUE(brush.SetLineGammaCorrection(gamma));
        TestSurface surface(100, 10);
        ASSERT_TRUE(surface->FillRectangle(brush, 0, 0, 100, 10));
        middle[gamma] = RedOf(*surface, 50, 5);
        // Either way red and blue are about equal at the midpoint.
        EXPECT_NEAR(static_cast<int>(RedOf(*surface, 50, 5)), static_cast<int>(BlueOf(*surface, 50, 5)), 8) << gamma;
    }
    EXPECT_NEAR(static_cast<int>(middle[0]), 127, 8) << "straight blending";
    // With gamma each channel gets half the light: 0.5 ^ (1/2.2) ≈ 0.73, and 0.73 × 255 ≈ 186,
    // against 127 blended straight.
    EXPECT_NEAR(static_cast<int>(middle[1]), 186, 8) << "half the light of each: 0.5 ^ (1 / 2.2)";
}

TEST_F(BrushTest, ClonesAreIndependent)
{
    SolidBrush original;
    ASSERT_TRUE(original.CreateSolidFill(Red));
    SolidBrush copy;
    ASSERT_TRUE(copy.CreateSolidFill(Blue));
    // The clone replaces copy's blue brush with a new native brush of the original's red.
    ASSERT_TRUE(original.CloneBrush(copy));
    EXPECT_NE(copy.GetNativeHandle(), original.GetNativeHandle());
    // Deleting the original leaves the clone's colour intact.
    ASSERT_TRUE(original.DeleteBrush());
    EXPECT_EQ(copy.GetSolidFillColor(), Red);

    SolidBrush target;
    // The original has been deleted, so the clone fails and the target stays empty.
    EXPECT_FALSE(original.CloneBrush(target));
    EXPECT_EQ(target.GetNativeHandle(), nullptr);
}

} // namespace
