/*
 * Tests the state-keeping methods of 图形: rendering modes, world and page transforms, clipping,
 * saved states, containers and comments. Results are read back through getters or by mapping
 * points with TransformPoints. SetUp resets LastGdiPlusStatus, so a refused call shows as the
 * status 2 it leaves.
 */
#include <gtest/gtest.h>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/drawing/Region.h"
#include "seat/winapi/regions/GpPath.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"
#include "tests/seat/graphics/SurfaceTestSupport.h"

namespace {

// Space arguments for TransformPoints, which takes the destination space first and the source
// space second.
constexpr int32_t World = 0;
constexpr int32_t Device = 2;

class SurfaceStateTest : public ::testing::Test
{
protected:
    void SetUp() override { LastGdiPlusStatus = 0; }

    // Where a world point lands in device pixels.
    static PointF ToDevice(图形& surface, PointF point)
    {
        std::vector<PointF> points{point};
        // An EXPECT rather than an ASSERT, because a helper that returns a value cannot use
        // ASSERT; on failure the unmapped point comes back.
        EXPECT_TRUE(surface.TransformPoints(Device, World, points));
        return points[0];
    }
};

TEST_F(SurfaceStateTest, SurfaceWithoutGraphicsReportsInvalidParameter)
{
    图形 surface;
    // A never-created surface refuses setters with status 2, and its getters return zero, an empty
    // clip box and scale 0.
    EXPECT_FALSE(surface.SetSmoothingMode(4));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(surface.GetSmoothingMode(), 0);
    EXPECT_EQ(surface.GetClipBounds(), RectF());
    EXPECT_EQ(surface.GetPageScale(), 0.0f);
    // With no graphics, the nearest colour is the input unchanged.
    EXPECT_EQ(surface.GetNearestColor(0x12345678), 0x12345678u);
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST_F(SurfaceStateTest, ModesAreKeptAndCheckedForRange)
{
    TestSurface surface(4, 4);
    // Each case pairs a setter and getter with one accepted value and one out-of-range value; the
    // refused set must leave the accepted value in place.
    struct Case
    {
        bool (图形::*set)(int32_t);
        int32_t (图形::*get)();
        int32_t value;
        int32_t invalid;
    };
    const Case cases[] = {
        {&图形::SetSmoothingMode, &图形::GetSmoothingMode, 4, 6},
        {&图形::SetCompositingMode, &图形::GetCompositingMode, 1, 2},
        {&图形::SetCompositingQuality, &图形::GetCompositingQuality, 3, -1},
        {&图形::SetTextRenderingHint, &图形::GetTextRenderingHint, 5, 6},
        {&图形::SetInterpolationMode, &图形::GetInterpolationMode, 7, 8},
        {&图形::SetPixelOffsetMode, &图形::GetPixelOffsetMode, 4, 5},
        {&图形::SetPageUnit, &图形::GetPageUnit, 6, 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(((*surface).*c.set)(c.value));
        EXPECT_EQ(((*surface).*c.get)(), c.value);
        EXPECT_FALSE(((*surface).*c.set)(c.invalid));
        EXPECT_EQ(LastGdiPlusStatus, 2);
        EXPECT_EQ(((*surface).*c.get)(), c.value);
    }
    int32_t x = 0;
    int32_t y = 0;
    // Negative origins are accepted.
    ASSERT_TRUE(surface->SetRenderingOrigin(3, -4));
    ASSERT_TRUE(surface->GetRenderingOrigin(x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -4);
    EXPECT_EQ(surface->GetDpiX(), 96.0f);
}

TEST_F(SurfaceStateTest, TransformsPrependWithoutAnOrder)
{
    TestSurface surface(4, 4);
    // Without an order argument each operation is prepended, so the scale acts first: (1,1)
    // becomes (2,2) and then (12,2).
    ASSERT_TRUE(surface->TranslateWorldTransform(10, 0));
    ASSERT_TRUE(surface->ScaleWorldTransform(2, 2));
    EXPECT_EQ(ToDevice(*surface, PointF{1, 1}), (PointF{12, 2})) << "scaled first, then moved";

    ASSERT_TRUE(surface->ResetWorldTransform());
    ASSERT_TRUE(surface->TranslateWorldTransform(10, 0));
    // An order argument of 1 applies the scale after the translation: (1,1) becomes (11,1) and
    // then (22,2).
    ASSERT_TRUE(surface->ScaleWorldTransform(2, 2, 1));
    EXPECT_EQ(ToDevice(*surface, PointF{1, 1}), (PointF{22, 2})) << "moved first, then scaled";

    ASSERT_TRUE(surface->ResetWorldTransform());
    // Turning 90 degrees takes (1,0) to (0,1); with y running downwards this is clockwise.
    ASSERT_TRUE(surface->RotateWorldTransform(90));
    const PointF turned = ToDevice(*surface, PointF{1, 0});
    EXPECT_NEAR(turned.X, 0, 1e-5);
    EXPECT_NEAR(turned.Y, 1, 1e-5) << "positive angles turn clockwise on screen";
}

TEST_F(SurfaceStateTest, PageScaleDoublesTransformedPoints)
{
    TestSurface surface(4, 4);
    // Unit 2 with scale 2 doubles world points in device space: (3,4) becomes (6,8) and (-5,0.5)
    // becomes (-10,1).
    ASSERT_TRUE(surface->SetPageUnit(2));
    ASSERT_TRUE(surface->SetPageScale(2));
    std::vector<PointF> points{{3, 4}, {-5, 0.5f}};
    ASSERT_TRUE(surface->TransformPoints(Device, World, points));
    EXPECT_EQ(points, (std::vector<PointF>{{6, 8}, {-10, 1}}));
    std::vector<Point> whole{{3, 4}};
    // Device to world halves the point: (3,4) gives (1.5,2), which rounds to (2,2).
    ASSERT_TRUE(surface->TransformPointsI(World, Device, whole));
    EXPECT_EQ(whole[0], (Point{2, 2})) << "back from device space, rounded";

    std::vector<PointF> none;
    // An empty point list is refused with status 2.
    EXPECT_FALSE(surface->TransformPoints(Device, World, none));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST_F(SurfaceStateTest, ClipsReplaceUnlessAModeIsGiven)
{
    TestSurface surface(40, 40);
    // A new surface's clip is unbounded, so it is not empty.
    EXPECT_FALSE(surface->IsClipEmpty());
    ASSERT_TRUE(surface->SetClipRect(0, 0, 10, 10));
    // Without a mode the second clip replaces the first. Its right and bottom edges are exclusive,
    // so (20, 20) is visible and (25, 25) is not, and a rect reaching (20, 20) overlaps it.
    ASSERT_TRUE(surface->SetClipRect(20, 20, 5, 5));
    EXPECT_EQ(surface->GetClipBounds(), (RectF{20, 20, 5, 5}));
    EXPECT_TRUE(surface->IsVisiblePoint(20, 20));
    EXPECT_FALSE(surface->IsVisiblePointI(25, 25));
    EXPECT_TRUE(surface->IsVisibleRectI(0, 0, 21, 21));

    // Mode 1 combines 0..10 with the current 20..25 clip and leaves nothing.
    ASSERT_TRUE(surface->SetClipRectI(0, 0, 10, 10, 1));
    EXPECT_TRUE(surface->IsClipEmpty());

    ASSERT_TRUE(surface->ResetClip());
    EXPECT_EQ(surface->GetVisibleClipBoundsI(), (Rect{0, 0, 40, 40}));
    ASSERT_TRUE(surface->SetClipRect(0, 0, 10, 10));
    // Translating moves the 0,0,10,10 clip to start at (5, 5).
    ASSERT_TRUE(surface->TranslateClip(5, 5));
    EXPECT_EQ(surface->GetClipBoundsI(), (Rect{5, 5, 10, 10}));

    Region region;
    ASSERT_TRUE(region.CreateRegion());
    // The clip is copied into an existing region, which must already be created.
    ASSERT_TRUE(surface->GetClip(region));
    EXPECT_TRUE(region.IsVisibleRegionPoint(PointF{6, 6}));
    EXPECT_FALSE(region.IsVisibleRegionPoint(PointF{1, 1}));

    GdiRgn* device = CreateRectRgn(0, 0, 2, 2);
    // With mode 2, (1, 1) is visible even though the previous clip began at (5, 5).
    ASSERT_TRUE(surface->SetClipHrgn(device, 2));
    EXPECT_TRUE(surface->IsVisiblePoint(1, 1));
    DeleteObject(device);
}

TEST_F(SurfaceStateTest, WorldTransformGoesIntoTheCallersMatrix)
{
    TestSurface surface(4, 4);
    ASSERT_TRUE(surface->TranslateWorldTransform(3, 4));
    // A holder with no native matrix is refused with status 2 and stays null.
    NativeHolder empty(nullptr, [](GpObject*) {});
    EXPECT_FALSE(surface->GetWorldTransform(empty));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(empty.GetNativeHandle(), nullptr);

    NativeHolder matrix = IdentityMatrix();
    GpObject* handle = matrix.GetNativeHandle();
    // The transform is written into the caller's own matrix: the handle is unchanged, and elements
    // 4 and 5, the translation, read 3 and 4.
    ASSERT_TRUE(surface->GetWorldTransform(matrix));
    EXPECT_EQ(matrix.GetNativeHandle(), handle);
    float elements[6] = {};
    GdipGetMatrixElements(dynamic_cast<GpMatrix*>(handle), elements);
    EXPECT_EQ(elements[4], 3.0f);
    EXPECT_EQ(elements[5], 4.0f);

    ASSERT_TRUE(surface->ResetWorldTransform());
    // Multiplying an identity transform by the read-back matrix restores the translation, so the
    // origin maps to (3, 4).
    ASSERT_TRUE(surface->MultiplyWorldTransform(matrix));
    EXPECT_EQ(ToDevice(*surface, PointF{0, 0}), (PointF{3, 4}));
}

TEST_F(SurfaceStateTest, SavedStatesAndContainersComeBack)
{
    TestSurface surface(4, 4);
    ASSERT_TRUE(surface->SetSmoothingMode(2));
    // A zero result would mean no saved state. Restoring brings back smoothing mode 2 and the
    // unclipped 4x4 state set after saving.
    const uint32_t saved = surface->SaveGraphics();
    ASSERT_NE(saved, 0u);
    ASSERT_TRUE(surface->SetSmoothingMode(4));
    ASSERT_TRUE(surface->SetClipRect(0, 0, 1, 1));
    ASSERT_TRUE(surface->RestoreGraphics(saved));
    EXPECT_EQ(surface->GetSmoothingMode(), 2);
    EXPECT_FALSE(surface->IsClipEmpty());
    EXPECT_EQ(surface->GetVisibleClipBoundsI(), (Rect{0, 0, 4, 4}));

    // Source 0,0,10,10 maps onto destination 10,10,20,20: scale 2 and offset 10, so (5,5) goes to
    // (20,20). EndContainer restores the identity.
    const uint32_t container = surface->BeginContainer(RectF{10, 10, 20, 20}, RectF{0, 0, 10, 10});
    ASSERT_NE(container, 0u);
    EXPECT_EQ(ToDevice(*surface, PointF{5, 5}), (PointF{20, 20})) << "the source box maps onto the destination";
    ASSERT_TRUE(surface->EndContainer(container));
    EXPECT_EQ(ToDevice(*surface, PointF{5, 5}), (PointF{5, 5}));
    EXPECT_NE(surface->BeginContainer2(), 0u);
}

TEST_F(SurfaceStateTest, EmptyCommentPassesNoBytes)
{
    TestSurface surface(4, 4);
    // An empty comment succeeds; a surface with no graphics refuses a comment with status 2.
    EXPECT_TRUE(surface->Comment(QByteArray()));
    EXPECT_TRUE(surface->Comment(QByteArray("note")));
    图形 none;
    EXPECT_FALSE(none.Comment(QByteArray("note")));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

} // namespace
