/*
 * Implements regions as a QPainterPath plus an infinite flag, where an infinite region keeps an
 * empty path and RegionArea substitutes the large square whenever geometry is needed. All set
 * operations run through Combine, which the rect, path and region entry points feed. Emptiness,
 * equality, bounds, rectangle visibility and scans all rest on RegionScanRects, so an area counts
 * only if it yields scan rectangles. Serialization is handed to the RegionData helpers.
 */
#include "seat/winapi/regions/GpRegion.h"

#include <cmath>
#include <memory>

#include "seat/winapi/regions/GpPath.h"
#include "seat/winapi/regions/RegionData.h"
#include "seat/winapi/regions/RegionScans.h"

namespace {

// With the size added, the square runs from -4194304 to 4194304 on each axis.
constexpr float InfiniteOrigin = -4194304.0f;
constexpr float InfiniteSize = 8388608.0f;
// Half-open hit tests: a point is probed a hair inside its pixel, so right and bottom edges are outside.
constexpr qreal HitOffset = 1.0 / 4096;

// normalized() flips a negative width or height, so the rectangle (10, 0, -4, 5) covers x from 6
// to 10.
QPainterPath RectPath(qreal x, qreal y, qreal width, qreal height)
{
    QPainterPath path;
    path.addRect(QRectF(x, y, width, height).normalized());
    return path;
}

// A path is empty when it has no elements, when its bounds have no width or height, or when the
// scan finds no rectangles; the last case catches paths with positive bounds that enclose nothing
// the scan counts.
bool IsEmptyArea(const QPainterPath& path)
{
    if (path.isEmpty()) {
        return true;
    }
    const QRectF bounds = path.boundingRect();
    return bounds.width() <= 0 || bounds.height() <= 0 || RegionScanRects(path).isEmpty();
}

// a is this region's area and b the other's, with an infinite operand replaced by the square.
// Replace, Intersect and Union keep the infinite flag exact. Xor, Exclude and Complement compute
// on the square, so their result is always finite; excluding a rectangle from an infinite region
// gives the square minus that rectangle.
GpStatus Combine(GpRegion* region, const QPainterPath& other, bool otherInfinite, int32_t mode)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    const QPainterPath infinite = RectPath(InfiniteOrigin, InfiniteOrigin, InfiniteSize, InfiniteSize);
    const QPainterPath a = RegionArea(*region);
    const QPainterPath b = otherInfinite ? infinite : other;
    switch (mode) {
    case GpCombineMode::Replace:
        // An infinite result is stored as the flag with an empty path, never as the square.
        region->path = otherInfinite ? QPainterPath() : other;
        region->infinite = otherInfinite;
        return GpStatus::Ok;
    case GpCombineMode::Intersect:
        // Infinite intersected with X is X. When both are infinite, the region stays infinite with
        // an empty path.
        if (region->infinite) {
            region->path = otherInfinite ? QPainterPath() : other;
            region->infinite = otherInfinite;
        } else if (!otherInfinite) {
            // Both operands are finite here. When only the other is infinite, the region is
            // already the intersection and is left unchanged.
            region->path = a.intersected(b);
        }
        return GpStatus::Ok;
    case GpCombineMode::Union:
        if (region->infinite || otherInfinite) {
            region->path = QPainterPath();
            region->infinite = true;
        } else {
            region->path = a.united(b);
        }
        return GpStatus::Ok;
    case GpCombineMode::Xor:
        // The symmetric difference, built as the union minus the intersection.
        region->path = a.united(b).subtracted(a.intersected(b));
        region->infinite = false;
        return GpStatus::Ok;
    case GpCombineMode::Exclude:
        region->path = a.subtracted(b);
        region->infinite = false;
        return GpStatus::Ok;
    case GpCombineMode::Complement:
        // The other area minus this one; against an infinite other, this is the square minus the
        // region.
        region->path = b.subtracted(a);
        region->infinite = false;
        return GpStatus::Ok;
    // Any other mode value leaves the region untouched.
    default:
        return GpStatus::InvalidParameter;
    }
}

// The common last step of the create functions: the caller owns the new region and frees it with
// GdipDeleteRegion.
GpStatus HandOut(GpRegion* created, GpRegion** region)
{
    *region = created;
    return GpStatus::Ok;
}

// The probe at (x + 1/4096, y + 1/4096) keeps left and top edges inside and right and bottom edges
// outside. For the rectangle (0, 0, 10, 10), (0, 0) is probed at 0.00024 and hits, while (10, 10)
// is probed just past 10 and misses.
bool Contains(const GpRegion& region, qreal x, qreal y)
{
    return region.infinite || region.path.contains(QPointF(x + HitOffset, y + HitOffset));
}

bool Meets(const GpRegion& region, qreal x, qreal y, qreal width, qreal height)
{
    // A rectangle with no width or height meets nothing, even in an infinite region.
    if (width <= 0 || height <= 0) {
        return false;
    }
    // An overlap with no scan area, such as two rectangles that only share an edge, does not count
    // as meeting.
    return region.infinite || !IsEmptyArea(region.path.intersected(RectPath(x, y, width, height)));
}

// Shared by the float and integer scan queries. The whole list is built first. If it does not fit
// in *count, InsufficientBuffer is returned and neither rects nor count is written. rects may be
// null only when the list is empty. An infinite region gives the single square, which the matrix
// does not transform.
template <typename Rect, typename Convert>
GpStatus Scans(const GpRegion* region, Rect* rects, int32_t* count, const GpMatrix* matrix, Convert convert)
{
    if (!region || !count || !matrix || *count < 0) {
        return GpStatus::InvalidParameter;
    }
    const QList<QRectF> found = region->infinite ? QList<QRectF>{RegionArea(*region).boundingRect()}
                                                 : RegionScanRects(matrix->transform.map(region->path));
    if (*count < found.size()) {
        return GpStatus::InsufficientBuffer;
    }
    if (!found.isEmpty() && !rects) {
        return GpStatus::InvalidParameter;
    }
    for (qsizetype i = 0; i < found.size(); ++i) {
        rects[i] = convert(found[i]);
    }
    *count = static_cast<int32_t>(found.size());
    return GpStatus::Ok;
}

} // namespace

GpRectF InfiniteRegionRect()
{
    return GpRectF{InfiniteOrigin, InfiniteOrigin, InfiniteSize, InfiniteSize};
}

// An infinite region's stored path is empty, so callers that need its geometry must go through
// this function.
QPainterPath RegionArea(const GpRegion& region)
{
    if (!region.infinite) {
        return region.path;
    }
    return RectPath(InfiniteOrigin, InfiniteOrigin, InfiniteSize, InfiniteSize);
}

GpStatus GdipCreateRegion(GpRegion** region)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpRegion;
    // A new region starts infinite, with an empty path.
    created->infinite = true;
    return HandOut(created, region);
}

GpStatus GdipCreateRegionRect(const GpRectF* rect, GpRegion** region)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    *region = nullptr;
    // *region is already cleared, so a failure never leaves a stale pointer behind.
    if (!rect) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpRegion;
    created->path = RectPath(rect->X, rect->Y, rect->Width, rect->Height);
    return HandOut(created, region);
}

GpStatus GdipCreateRegionRectI(const GpRect* rect, GpRegion** region)
{
    if (!rect) {
        // A null rect clears *region when the out-pointer exists. With a valid rect, a null region
        // is rejected by GdipCreateRegionRect.
        return region ? (*region = nullptr, GpStatus::InvalidParameter) : GpStatus::InvalidParameter;
    }
    const GpRectF r{float(rect->X), float(rect->Y), float(rect->Width), float(rect->Height)};
    return GdipCreateRegionRect(&r, region);
}

GpStatus GdipCreateRegionPath(const GpPath* path, GpRegion** region)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    *region = nullptr;
    if (!path) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpRegion;
    // The QPainterPath is copied with its fill rule, so later changes to the GpPath do not reach
    // the region.
    created->path = path->path;
    return HandOut(created, region);
}

GpStatus GdipCreateRegionRgnData(const uint8_t* data, int32_t size, GpRegion** region)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    *region = nullptr;
    if (!data || size < 0) {
        return GpStatus::InvalidParameter;
    }
    // The unique_ptr frees the region if ReadRegionData rejects the bytes. The earlier check keeps
    // a negative size from wrapping in the cast to uint32_t.
    auto created = std::make_unique<GpRegion>();
    if (!ReadRegionData(data, static_cast<uint32_t>(size), *created)) {
        return GpStatus::InvalidParameter;
    }
    return HandOut(created.release(), region);
}

GpStatus GdipCloneRegion(const GpRegion* region, GpRegion** clone)
{
    if (!clone) {
        return GpStatus::InvalidParameter;
    }
    *clone = nullptr;
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    // The copy takes both the path and the infinite flag.
    return HandOut(new GpRegion(*region), clone);
}

GpStatus GdipDeleteRegion(GpRegion* region)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    delete region;
    return GpStatus::Ok;
}

GpStatus GdipSetInfinite(GpRegion* region)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    // Clearing the path keeps an infinite region free of old geometry; RegionArea supplies its
    // square.
    region->path = QPainterPath();
    region->infinite = true;
    return GpStatus::Ok;
}

GpStatus GdipSetEmpty(GpRegion* region)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    region->path = QPainterPath();
    region->infinite = false;
    return GpStatus::Ok;
}

GpStatus GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, int32_t mode)
{
    if (!rect) {
        return GpStatus::InvalidParameter;
    }
    return Combine(region, RectPath(rect->X, rect->Y, rect->Width, rect->Height), false, mode);
}

GpStatus GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, int32_t mode)
{
    if (!rect) {
        return GpStatus::InvalidParameter;
    }
    return Combine(region, RectPath(rect->X, rect->Y, rect->Width, rect->Height), false, mode);
}

GpStatus GdipCombineRegionPath(GpRegion* region, const GpPath* path, int32_t mode)
{
    if (!path) {
        return GpStatus::InvalidParameter;
    }
    return Combine(region, path->path, false, mode);
}

GpStatus GdipCombineRegionRegion(GpRegion* region, const GpRegion* other, int32_t mode)
{
    if (!other) {
        return GpStatus::InvalidParameter;
    }
    // Copied first: a region may be combined with itself.
    const GpRegion source = *other;
    return Combine(region, source.path, source.infinite, mode);
}

GpStatus GdipTranslateRegion(GpRegion* region, float dx, float dy)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    // Only the stored path moves, so an infinite region, whose path is empty, stays the same.
    region->path.translate(dx, dy);
    return GpStatus::Ok;
}

GpStatus GdipTranslateRegionI(GpRegion* region, int32_t dx, int32_t dy)
{
    return GdipTranslateRegion(region, static_cast<float>(dx), static_cast<float>(dy));
}

GpStatus GdipTransformRegion(GpRegion* region, const GpMatrix* matrix)
{
    if (!region || !matrix) {
        return GpStatus::InvalidParameter;
    }
    // As with translation, only the stored path is mapped, so an infinite region is unchanged.
    region->path = matrix->transform.map(region->path);
    return GpStatus::Ok;
}

GpStatus GdipGetRegionBounds(const GpRegion* region, const GpGraphics* graphics, GpRectF* rect)
{
    if (!region || !graphics || !rect) {
        return GpStatus::InvalidParameter;
    }
    if (region->infinite) {
        *rect = InfiniteRegionRect();
        return GpStatus::Ok;
    }
    // An empty area reports (0, 0, 0, 0) rather than the bounding box of a path that covers
    // nothing.
    const QRectF bounds = IsEmptyArea(region->path) ? QRectF() : region->path.boundingRect();
    *rect = GpRectF{float(bounds.x()), float(bounds.y()), float(bounds.width()), float(bounds.height())};
    return GpStatus::Ok;
}

GpStatus GdipGetRegionBoundsI(const GpRegion* region, const GpGraphics* graphics, GpRect* rect)
{
    if (!rect) {
        return GpStatus::InvalidParameter;
    }
    GpRectF bounds;
    const GpStatus status = GdipGetRegionBounds(region, graphics, &bounds);
    if (status == GpStatus::Ok) {
        // The smallest integer rectangle that holds the bounds.
        const auto left = static_cast<int32_t>(std::floor(bounds.X));
        const auto top = static_cast<int32_t>(std::floor(bounds.Y));
        // The sums are taken in double so the far edge is not rounded in float first. Bounds (0.5,
        // 1.2, 2.0, 3.0) give left 0, top 1, right ceil(2.5) = 3 and bottom ceil(4.2) = 5, so the
        // result is (0, 1, 3, 4).
        const auto right = static_cast<int32_t>(std::ceil(double(bounds.X) + bounds.Width));
        const auto bottom = static_cast<int32_t>(std::ceil(double(bounds.Y) + bounds.Height));
        *rect = GpRect{left, top, right - left, bottom - top};
    }
    return status;
}

GpStatus GdipGetRegionDataSize(const GpRegion* region, uint32_t* size)
{
    if (!region || !size) {
        return GpStatus::InvalidParameter;
    }
    *size = RegionDataSize(*region);
    return GpStatus::Ok;
}

GpStatus GdipGetRegionData(const GpRegion* region, uint8_t* buffer, uint32_t size, uint32_t* filled)
{
    if (!region || !buffer) {
        return GpStatus::InvalidParameter;
    }
    const uint32_t needed = RegionDataSize(*region);
    // The size is checked before writing, so WriteRegionData always gets at least RegionDataSize
    // bytes.
    if (size < needed) {
        return GpStatus::InsufficientBuffer;
    }
    WriteRegionData(*region, buffer);
    if (filled) {
        *filled = needed;
    }
    return GpStatus::Ok;
}

GpStatus GdipIsEmptyRegion(const GpRegion* region, const GpGraphics* graphics, int32_t* result)
{
    // An infinite region is never empty; a finite one is empty exactly when IsEmptyArea says so.
    if (!region || !graphics || !result) {
        return GpStatus::InvalidParameter;
    }
    *result = !region->infinite && IsEmptyArea(region->path);
    return GpStatus::Ok;
}

GpStatus GdipIsInfiniteRegion(const GpRegion* region, const GpGraphics* graphics, int32_t* result)
{
    if (!region || !graphics || !result) {
        return GpStatus::InvalidParameter;
    }
    *result = region->infinite;
    return GpStatus::Ok;
}

GpStatus GdipIsEqualRegion(const GpRegion* region, const GpRegion* other, const GpGraphics* graphics, int32_t* result)
{
    if (!region || !other || !graphics || !result) {
        return GpStatus::InvalidParameter;
    }
    // If either region is infinite, the two are equal only when both are, with no geometric
    // comparison against the square.
    if (region->infinite || other->infinite) {
        *result = region->infinite == other->infinite;
        return GpStatus::Ok;
    }
    const QPainterPath& a = region->path;
    const QPainterPath& b = other->path;
    *result = IsEmptyArea(a.subtracted(b)) && IsEmptyArea(b.subtracted(a));
    return GpStatus::Ok;
}

GpStatus GdipIsVisibleRegionPoint(const GpRegion* region, float x, float y, const GpGraphics*, int32_t* result)
{
    if (!region || !result) {
        return GpStatus::InvalidParameter;
    }
    *result = Contains(*region, x, y);
    return GpStatus::Ok;
}

GpStatus GdipIsVisibleRegionPointI(const GpRegion* region, int32_t x, int32_t y, const GpGraphics*, int32_t* result)
{
    if (!region || !result) {
        return GpStatus::InvalidParameter;
    }
    *result = Contains(*region, x, y);
    return GpStatus::Ok;
}

GpStatus GdipIsVisibleRegionRect(
    const GpRegion* region, float x, float y, float width, float height, const GpGraphics*, int32_t* result)
{
    if (!region || !result) {
        return GpStatus::InvalidParameter;
    }
    *result = Meets(*region, x, y, width, height);
    return GpStatus::Ok;
}

GpStatus GdipIsVisibleRegionRectI(
    const GpRegion* region, int32_t x, int32_t y, int32_t width, int32_t height, const GpGraphics*, int32_t* result)
{
    if (!region || !result) {
        return GpStatus::InvalidParameter;
    }
    *result = Meets(*region, x, y, width, height);
    return GpStatus::Ok;
}

GpStatus GdipGetRegionScansCount(const GpRegion* region, uint32_t* count, const GpMatrix* matrix)
{
    // An infinite region counts as one rectangle, matching what Scans writes for it. Otherwise the
    // transformed path is counted, so the number matches GdipGetRegionScans for the same matrix.
    if (!region || !count || !matrix) {
        return GpStatus::InvalidParameter;
    }
    *count = region->infinite ? 1 : static_cast<uint32_t>(RegionScanRects(matrix->transform.map(region->path)).size());
    return GpStatus::Ok;
}

GpStatus GdipGetRegionScans(const GpRegion* region, GpRectF* rects, int32_t* count, const GpMatrix* matrix)
{
    return Scans(region, rects, count, matrix, [](const QRectF& r) {
        return GpRectF{float(r.x()), float(r.y()), float(r.width()), float(r.height())};
    });
}

GpStatus GdipGetRegionScansI(const GpRegion* region, GpRect* rects, int32_t* count, const GpMatrix* matrix)
{
    return Scans(region, rects, count, matrix, [](const QRectF& r) {
        // Each edge is rounded before the size is taken, so (0.4, 0.6, 2.2, 1.0) gives left 0, top
        // 1, right round(2.6) = 3 and bottom round(1.6) = 2, which is (0, 1, 3, 1).
        const QRect rounded = QRectF(QPointF(std::round(r.left()), std::round(r.top())),
                                     QPointF(std::round(r.right()), std::round(r.bottom())))
                                  .toRect();
        return GpRect{rounded.x(), rounded.y(), rounded.width(), rounded.height()};
    });
}
