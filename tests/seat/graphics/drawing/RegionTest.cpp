/*
 * Checks the Region wrapper by building regions from rectangles, paths, serialized data and
 * window-system regions, then probing them with point and rectangle hit tests, bounds, scans and
 * equality. Bounds, emptiness and equality queries need a TestGraphics, and scans need a matrix
 * holder. Failing calls are checked twice, by their return value and by the status they leave in
 * LastGdiPlusStatus, so each status expectation has to follow directly the call that set it.
 */
#include <gtest/gtest.h>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/drawing/Region.h"
#include "seat/winapi/gdi/GdiObjects.h"
#include "seat/winapi/regions/GpPath.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"

namespace {

// Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's fatal assertions only compile in
// functions returning void.
Region RectRegion(float x, float y, float width, float height)
{
    Region region;
    EXPECT_TRUE(region.CreateRegionRect(RectF{x, y, width, height}));
    return region;
}

TEST(RegionTest, InfiniteAndEmptyRegions)
{
    TestGraphics graphics;
    Region region;
    ASSERT_TRUE(region.CreateRegion());
    EXPECT_TRUE(region.IsInfiniteRegion(graphics));
    EXPECT_FALSE(region.IsEmptyRegion(graphics));
    // A fresh region is the whole plane, reported as a square centred on the origin: -4194304 +
    // 8388608 = 4194304 on both axes.
    EXPECT_EQ(region.GetRegionBounds(graphics), (RectF{-4194304, -4194304, 8388608, 8388608}));
    EXPECT_TRUE(region.IsVisibleRegionPoint(PointF{1e6f, -1e6f}));
    ASSERT_TRUE(region.SetEmpty());
    EXPECT_TRUE(region.IsEmptyRegion(graphics));
    EXPECT_FALSE(region.IsInfiniteRegion(graphics));
    EXPECT_EQ(region.GetRegionBounds(graphics), RectF());
    ASSERT_TRUE(region.SetInfinite());
    EXPECT_TRUE(region.IsInfiniteRegion(graphics));
}

TEST(RegionTest, CombiningWithoutAModeIntersects)
{
    TestGraphics graphics;
    Region region = RectRegion(0, 0, 10, 10);
    // Without a mode CombineRect intersects: (0,0,10,10) with (5,5,10,10) keeps x and y from 5 to
    // 10, giving (5,5,5,5); the disjoint (20,20,5,5) then leaves nothing.
    ASSERT_TRUE(region.CombineRect(RectF{5, 5, 10, 10}));
    EXPECT_EQ(region.GetRegionBounds(graphics), (RectF{5, 5, 5, 5}));
    EXPECT_EQ(region.GetRegionBoundsI(graphics), (Rect{5, 5, 5, 5}));
    ASSERT_TRUE(region.CombineRectI(Rect{20, 20, 5, 5}));
    EXPECT_TRUE(region.IsEmptyRegion(graphics));
}

TEST(RegionTest, PointsAreInsideOnTheLeftAndTopEdgesOnly)
{
    Region region = RectRegion(0, 0, 10, 10);
    // Left and top edges count as inside, right and bottom edges do not: (0,0) is in, (10,5) and
    // (5,10) are out, and (9.5,9.5) still lies before the right and bottom edges.
    const std::pair<PointF, bool> cases[] = {{{5, 5}, true},
                                             {{0, 0}, true},
                                             {{9.5f, 9.5f}, true},
                                             {{10, 10}, false},
                                             {{10, 5}, false},
                                             {{5, 10}, false},
                                             {{-0.5f, 5}, false}};
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(region.IsVisibleRegionPoint(point), inside) << point.X << "," << point.Y;
    }
    EXPECT_TRUE(region.IsVisibleRegionPointI(Point{9, 9}));
    EXPECT_FALSE(region.IsVisibleRegionPointI(Point{10, 0}));
    // Rectangles need only overlap: (8,8,5,5) shares 8 to 10 on both axes, (10,0,5,5) and
    // (0,10,5,5) touch only the excluded edges, and (-5,-5,6,6) reaches up to 1 and so covers the
    // corner (0,0).
    EXPECT_TRUE(region.IsVisibleRegionRect(RectF{8, 8, 5, 5}));
    EXPECT_FALSE(region.IsVisibleRegionRect(RectF{10, 0, 5, 5}));
    EXPECT_FALSE(region.IsVisibleRegionRectI(Rect{0, 10, 5, 5}));
    EXPECT_TRUE(region.IsVisibleRegionRectI(Rect{-5, -5, 6, 6}));
}

TEST(RegionTest, EveryCombineModeGivesItsArea)
{
    // (0, 0, 10, 10) combined with (5, 0, 10, 10), probed left, middle and right.
    struct Case
    {
        int32_t mode;
        bool left, middle, right;
    };
    // With left = (2,5) in the first rectangle only, middle = (7,5) in both and right = (12,5) in
    // the second only: 0 leaves the second rectangle, 1 the overlap, 2 both, 3 both without the
    // overlap, 4 the first without the second and 5 the second without the first.
    const Case cases[] = {
        {0, false, true, true},
        {1, false, true, false},
        {2, true, true, true},
        {3, true, false, true},
        {4, true, false, false},
        {5, false, false, true},
    };
    for (const Case& c : cases) {
        Region region = RectRegion(0, 0, 10, 10);
        Region other = RectRegion(5, 0, 10, 10);
        ASSERT_TRUE(region.CombineRegion(other, c.mode));
        EXPECT_EQ(region.IsVisibleRegionPoint(PointF{2, 5}), c.left) << c.mode;
        EXPECT_EQ(region.IsVisibleRegionPoint(PointF{7, 5}), c.middle) << c.mode;
        EXPECT_EQ(region.IsVisibleRegionPoint(PointF{12, 5}), c.right) << c.mode;
    }
    Region region = RectRegion(0, 0, 10, 10);
    // Mode 6 lies outside the six modes above and makes CombineRect fail with status 2.
    EXPECT_FALSE(region.CombineRect(RectF{0, 0, 1, 1}, 6));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST(RegionTest, InfiniteRegionsCombine)
{
    TestGraphics graphics;
    Region infinite;
    infinite.CreateRegion();
    Region region;
    region.CreateRegion();
    // CreateRegion starts infinite, so the first default intersect simply yields the rectangle.
    // Mode 2 with the infinite region then restores the whole plane, and mode 4 cuts a hole where
    // (5,5) was.
    ASSERT_TRUE(region.CombineRect(RectF{0, 0, 10, 10}));
    EXPECT_FALSE(region.IsInfiniteRegion(graphics));
    EXPECT_EQ(region.GetRegionBounds(graphics), (RectF{0, 0, 10, 10}));
    ASSERT_TRUE(region.CombineRegion(infinite, 2));
    EXPECT_TRUE(region.IsInfiniteRegion(graphics));
    ASSERT_TRUE(region.CombineRect(RectF{0, 0, 10, 10}, 4));
    EXPECT_FALSE(region.IsVisibleRegionPoint(PointF{5, 5}));
    EXPECT_TRUE(region.IsVisibleRegionPoint(PointF{50, 5}));
}

TEST(RegionTest, ScansCutTheRegionIntoRectangles)
{
    NativeHolder identity = IdentityMatrix();
    Region region = RectRegion(1, 2, 10, 20);
    std::vector<RectF> scans;
    ASSERT_EQ(region.GetRegionScans(identity, scans), 1);
    EXPECT_EQ(scans, std::vector<RectF>{(RectF{1, 2, 10, 20})});

    // An L: the top band is wider than the bottom one.
    region.CombineRect(RectF{1, 2, 30, 5}, 2);
    // After the union with (1,2,30,5) the area splits into horizontal bands: y 2 to 7 spans 30
    // wide and y 7 to 22 only the original 10, so the scans are (1,2,30,5) and (1,7,10,15).
    std::vector<Rect> scansI;
    ASSERT_EQ(region.GetRegionScansI(identity, scansI), 2);
    EXPECT_EQ(scansI, (std::vector<Rect>{{1, 2, 30, 5}, {1, 7, 10, 15}}));
    EXPECT_EQ(region.GetRegionScansCount(identity), 2);

    Region none;
    // A holder around a null pointer with a deleter that does nothing makes scans fail with 0 and
    // status 2, and the output vector keeps its one old entry.
    NativeHolder noMatrix(nullptr, [](GpObject*) {});
    std::vector<RectF> untouched{RectF{9, 9, 9, 9}};
    EXPECT_EQ(region.GetRegionScans(noMatrix, untouched), 0);
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(untouched.size(), 1u);
    EXPECT_EQ(none.GetRegionScans(identity, untouched), 0);
}

TEST(RegionTest, ScansFollowTheMatrix)
{
    GpMatrix* matrix = nullptr;
    // The matrix scales both axes by 2 and moves x by 5, so (0,0,10,10) scans as (5,0,20,20). The
    // scan only transforms its output; TransformRegion below changes the region itself.
    GdipCreateMatrix2(2, 0, 0, 2, 5, 0, &matrix);
    NativeHolder scale(matrix, [](GpObject* o) { GdipDeleteMatrix(dynamic_cast<GpMatrix*>(o)); });
    Region region = RectRegion(0, 0, 10, 10);
    std::vector<Rect> scans;
    ASSERT_EQ(region.GetRegionScansI(scale, scans), 1);
    EXPECT_EQ(scans[0], (Rect{5, 0, 20, 20}));
    ASSERT_TRUE(region.TransformRegion(scale));
    EXPECT_TRUE(region.IsVisibleRegionPoint(PointF{24, 19}));
    ASSERT_TRUE(region.TranslateRegion(-5, 0));
    ASSERT_TRUE(region.TranslateRegionI(0, 1));
    // Moving by (-5,0) and then (0,1) gives (0,1,20,20): (0,1) is its top-left corner and counts,
    // while (0,0) lies above it.
    EXPECT_TRUE(region.IsVisibleRegionPoint(PointF{0, 1}));
    EXPECT_FALSE(region.IsVisibleRegionPoint(PointF{0, 0}));
}

TEST(RegionTest, RegionDataRoundTrips)
{
    TestGraphics graphics;
    Region region = RectRegion(0, 0, 10, 10);
    region.CombineRect(RectF{20, 0, 5, 5}, 2);
    const int32_t size = region.GetRegionDataSize();
    ASSERT_GT(size, 0);
    int32_t filled = -1;
    const QByteArray data = region.GetRegionData(size, &filled);
    EXPECT_EQ(filled, size);
    EXPECT_EQ(data.size(), size);

    Region copy;
    ASSERT_TRUE(copy.CreateRegionRgnData(data, size));
    EXPECT_TRUE(copy.IsEqualRegion(region, graphics));
    EXPECT_TRUE(copy.IsVisibleRegionPoint(PointF{22, 2}));

    filled = -1;
    // A buffer one byte short still comes back at the requested length, but the call fails with
    // status 5 and leaves filled unchanged.
    EXPECT_EQ(region.GetRegionData(size - 1, &filled).size(), size - 1);
    EXPECT_EQ(LastGdiPlusStatus, 5);
    EXPECT_EQ(filled, -1);
    // Claiming more bytes than the data holds fails with status 2, and copy ends with no native
    // handle even though it held a region before.
    EXPECT_FALSE(copy.CreateRegionRgnData(data, size + 1));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(copy.GetNativeHandle(), nullptr);
    EXPECT_FALSE(copy.CreateRegionRgnData("garbage that is no region data", 30));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST(RegionTest, EqualityComparesAreasNotHowTheyWereBuilt)
{
    TestGraphics graphics;
    // Two halves joined by union cover the same area as one 10 x 10 rectangle, so equality holds
    // although the regions were built differently.
    Region whole = RectRegion(0, 0, 10, 10);
    Region halves = RectRegion(0, 0, 5, 10);
    halves.CombineRect(RectF{5, 0, 5, 10}, 2);
    EXPECT_TRUE(whole.IsEqualRegion(halves, graphics));
    Region clone;
    ASSERT_TRUE(whole.CloneRegion(clone));
    EXPECT_TRUE(clone.IsEqualRegion(whole, graphics));
    clone.CombineRect(RectF{0, 0, 9, 10});
    EXPECT_FALSE(clone.IsEqualRegion(whole, graphics));
}

TEST(RegionTest, PathsMakeRegions)
{
    NativeHolder path = RectanglePath(10, 10, 5, 5);
    Region region;
    ASSERT_TRUE(region.CreateRegionPath(path));
    EXPECT_TRUE(region.IsVisibleRegionPoint(PointF{12, 12}));
    // Mode 4 removes (0,0,11,11) from the path's square (10,10,5,5), so the strip up to 11 goes,
    // (10.5,10.5) with it, while (12,12) stays.
    ASSERT_TRUE(region.CombinePath(RectanglePath(0, 0, 11, 11), 4));
    EXPECT_FALSE(region.IsVisibleRegionPoint(PointF{10.5f, 10.5f}));
    EXPECT_TRUE(region.IsVisibleRegionPoint(PointF{12, 12}));
    Region none;
    NativeHolder noPath(nullptr, [](GpObject*) {});
    EXPECT_FALSE(none.CreateRegionPath(noPath));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST(RegionTest, WindowSystemRegionsConvertBothWays)
{
    GdiRgn* native = CreateRectRgn(0, 0, 10, 10);
    native->region += QRect(20, 0, 5, 5);
    Region region;
    ASSERT_TRUE(region.CreateRegionHrgn(native));
    DeleteObject(native);
    EXPECT_TRUE(region.IsVisibleRegionPointI(Point{9, 9}));
    EXPECT_TRUE(region.IsVisibleRegionPointI(Point{22, 2}));
    EXPECT_FALSE(region.IsVisibleRegionPointI(Point{15, 2})) << "the gap between the two boxes stays out";
    EXPECT_FALSE(region.IsVisibleRegionPointI(Point{22, 7}));

    TestGraphics graphics;
    ASSERT_TRUE(region.CombineRect(RectF{5, 5, 20, 20}, 2)); // union
    GdiRgn* back = region.GetRegionHrgn(graphics);
    ASSERT_NE(back, nullptr);
    QRegion expected = QRegion(0, 0, 10, 10) + QRegion(20, 0, 5, 5) + QRegion(5, 5, 20, 20);
    EXPECT_EQ(back->region, expected);
    DeleteObject(back);

    Region infinite;
    ASSERT_TRUE(infinite.CreateRegion());
    // The whole plane has no native form: the result is null while the status stays 0, so a null
    // here is not an error.
    EXPECT_EQ(infinite.GetRegionHrgn(graphics), nullptr) << "the whole plane has no window-system region";
    EXPECT_EQ(LastGdiPlusStatus, 0);
}

TEST(RegionTest, WhatNeedsAGraphicsOrANativeRegionFails)
{
    Region region = RectRegion(0, 0, 10, 10);
    // A Region passed where a graphics object is expected makes each graphics-based query fail
    // with status 2 and return a zero or null result.
    Region notAGraphics;
    EXPECT_EQ(region.GetRegionBounds(notAGraphics), RectF());
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_FALSE(region.IsEmptyRegion(notAGraphics));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(region.GetRegionHrgn(notAGraphics), nullptr);
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_FALSE(region.CreateRegionHrgn(nullptr));
    EXPECT_EQ(LastGdiPlusStatus, 2);

    Region empty;
    EXPECT_FALSE(empty.CombineRect(RectF{0, 0, 1, 1}));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_FALSE(empty.IsVisibleRegionPoint(PointF{0, 0}));
    EXPECT_EQ(empty.GetRegionDataSize(), 0);
}

} // namespace
