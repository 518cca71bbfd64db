/*
 * Keeps a graphics' clip in device pixels, answers clip and visibility queries in world
 * coordinates, and keeps the save and restore stack. Setting a clip maps a world-space area
 * through GpDeviceTransform and combines it with the stored clip using region combination, writing
 * the result back only on success. Queries take the stored clip, or the infinite-region rectangle
 * when it is unbounded, optionally cut to the target's pixels, and map back through the inverse
 * device transform. Saves and containers share one stack of whole-state copies keyed by increasing
 * tokens. The file also converts between GDI regions and GDI+ regions.
 */
#include "seat/winapi/graphics/GpGraphics.h"

#include <algorithm>
#include <cmath>

#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/regions/GpPath.h"
#include "seat/winapi/regions/GpRegion.h"
#include "seat/winapi/regions/RegionScans.h"

namespace {

// Wraps the state's clip as a region so the region functions can work on it; StoreClip is its
// inverse.
GpRegion ClipRegion(const GpGraphicsState& state)
{
    GpRegion region;
    region.infinite = state.clipInfinite;
    region.path = state.clip;
    return region;
}

void StoreClip(GpGraphicsState& state, const GpRegion& region)
{
    state.clipInfinite = region.infinite;
    // An infinite clip keeps an empty path, so no stale area lingers behind the flag.
    state.clip = region.infinite ? QPainterPath() : region.path;
}

// Combines the clip with an area given in device pixels (or with the whole plane).
GpStatus CombineDevice(GpGraphics* graphics, const QPainterPath& area, bool infinite, int32_t mode)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    // Combines into a copy, so a failing mode or combination leaves the stored clip as it was.
    GpRegion clip = ClipRegion(graphics->state);
    GpRegion other;
    other.infinite = infinite;
    other.path = area;
    const GpStatus status = GdipCombineRegionRegion(&clip, &other, mode);
    if (status == GpStatus::Ok) {
        StoreClip(graphics->state, clip);
    }
    return status;
}

GpStatus CombineWorld(GpGraphics* graphics, const QPainterPath& area, int32_t mode)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    // World-space areas are mapped into device pixels first. This keeps the stored clip in one
    // space whatever the transform later becomes.
    return CombineDevice(graphics, GpDeviceTransform(*graphics).map(area), false, mode);
}

QPainterPath RectPath(double x, double y, double width, double height)
{
    QPainterPath path;
    // Normalizing turns a negative width or height into a rectangle on the other side of the
    // origin. Example: x 10 with width -4 covers 6 to 10.
    path.addRect(QRectF(x, y, width, height).normalized());
    return path;
}

// The device pixels the graphics can draw on.
QRectF DeviceBounds(GpGraphics* graphics)
{
    // For an image graphics this is the current frame's rectangle. Otherwise it is the picture
    // behind the device context, or an empty rectangle when there is none, which makes every
    // visible-only query empty.
    if (graphics->image) {
        return QRectF(graphics->image->Current().rect());
    }
    const QImage* image = DcImage(graphics->dc);
    return image ? QRectF(image->rect()) : QRectF();
}

// The clip (or what of it meets the target) in device pixels.
QPainterPath DeviceArea(GpGraphics* graphics, bool visibleOnly)
{
    QPainterPath area;
    if (graphics->state.clipInfinite) {
        // An unbounded clip is stood in for by the large rectangle the region code uses for
        // infinite regions, so it can be intersected and bounded like any path.
        const GpRectF infinite = InfiniteRegionRect();
        area.addRect(QRectF(infinite.X, infinite.Y, infinite.Width, infinite.Height));
    } else {
        area = graphics->state.clip;
    }
    if (visibleOnly) {
        QPainterPath bounds;
        bounds.addRect(DeviceBounds(graphics));
        area = area.intersected(bounds);
    }
    return area;
}

bool IsEmptyArea(GpGraphics* graphics, const QPainterPath& area)
{
    GpRegion region;
    region.path = area;
    // The call's status is not read. Because empty starts at 1, a call that writes nothing counts
    // as empty.
    int32_t empty = 1;
    GdipIsEmptyRegion(&region, graphics, &empty);
    return empty != 0;
}

GpStatus WorldBounds(GpGraphics* graphics, bool visibleOnly, GpRectF* rect)
{
    if (!graphics || !rect) {
        return GpStatus::InvalidParameter;
    }
    const QPainterPath area = DeviceArea(graphics, visibleOnly);
    QRectF bounds;
    // An empty area reports the zero rectangle instead of mapping a path with no points.
    if (!IsEmptyArea(graphics, area)) {
        // Bounds are taken after mapping back to world space. Under a rotation they enclose the
        // rotated outline and so grow beyond the clip itself.
        bounds = GpDeviceTransform(*graphics).inverted().map(area).boundingRect();
    }
    *rect = GpRectF{static_cast<float>(bounds.x()),
                    static_cast<float>(bounds.y()),
                    static_cast<float>(bounds.width()),
                    static_cast<float>(bounds.height())};
    return GpStatus::Ok;
}

// Rounds outward to whole units. Example: X 1.5 with width 2 gives left 1, right ceil(3.5) = 4,
// and width 3.
GpRect Whole(const GpRectF& rect)
{
    const int32_t left = static_cast<int32_t>(std::floor(rect.X));
    const int32_t top = static_cast<int32_t>(std::floor(rect.Y));
    const int32_t right = static_cast<int32_t>(std::ceil(rect.X + rect.Width));
    const int32_t bottom = static_cast<int32_t>(std::ceil(rect.Y + rect.Height));
    return GpRect{left, top, right - left, bottom - top};
}

GpStatus VisibleArea(GpGraphics* graphics, const QPainterPath& worldArea, int32_t* result)
{
    if (!graphics || !result) {
        return GpStatus::InvalidParameter;
    }
    // The world area goes to device pixels and is cut to the visible clip; any overlap that
    // remains means visible.
    const QPainterPath area = GpDeviceTransform(*graphics).map(worldArea).intersected(DeviceArea(graphics, true));
    *result = IsEmptyArea(graphics, area) ? 0 : 1;
    return GpStatus::Ok;
}

// A point covers the pixel it falls in: the area probed is a hair's square just inside it.
QPainterPath PointProbe(GpGraphics* graphics, double x, double y)
{
    // The probe is built in device pixels and mapped back to world, because VisibleArea maps it
    // forward again. Example: device point (3,4) gives a square from 3.015625 to 3.046875 across
    // and from 4.015625 to 4.046875 down, inside pixel (3,4).
    const QPointF device = GpDeviceTransform(*graphics).map(QPointF(x, y));
    const QTransform back = GpDeviceTransform(*graphics).inverted();
    return back.map(RectPath(device.x() + 1.0 / 64, device.y() + 1.0 / 64, 1.0 / 32, 1.0 / 32));
}

void Push(GpGraphics* graphics, uint32_t* state)
{
    // Tokens start at 1 and only grow, so a later save never reuses a token already dropped.
    const uint32_t token = graphics->nextToken++;
    // The whole state is copied, clip and world transform included.
    graphics->saved.push_back(GpGraphics::Saved{token, graphics->state});
    *state = token;
}

GpStatus Pop(GpGraphics* graphics, uint32_t state)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    auto& saved = graphics->saved;
    const auto found =
        std::find_if(saved.begin(), saved.end(), [state](const GpGraphics::Saved& s) { return s.token == state; });
    // Example: saves return 1, 2 and 3. Restoring 2 brings back the state saved as 2 and leaves
    // only 1 on the stack, so restoring 3 afterwards changes nothing.
    if (found != saved.end()) {
        graphics->state = found->state;
        saved.erase(found, saved.end());
    }
    return GpStatus::Ok;
}

} // namespace

GpStatus GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* source, int32_t mode)
{
    if (!source) {
        return GpStatus::InvalidParameter;
    }
    // The source's clip is already in device pixels, so it is combined as stored, with neither
    // graphics' transform applied. A null graphics is reported by CombineDevice.
    return CombineDevice(graphics, source->state.clip, source->state.clipInfinite, mode);
}

GpStatus GdipSetClipPath(GpGraphics* graphics, const GpPath* path, int32_t mode)
{
    if (!path) {
        return GpStatus::InvalidParameter;
    }
    return CombineWorld(graphics, path->path, mode);
}

GpStatus GdipSetClipRect(GpGraphics* graphics, float x, float y, float width, float height, int32_t mode)
{
    return CombineWorld(graphics, RectPath(x, y, width, height), mode);
}

GpStatus GdipSetClipRectI(GpGraphics* graphics, int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode)
{
    return CombineWorld(graphics, RectPath(x, y, width, height), mode);
}

GpStatus GdipSetClipRegion(GpGraphics* graphics, const GpRegion* region, int32_t mode)
{
    if (!graphics || !region) {
        return GpStatus::InvalidParameter;
    }
    if (region->infinite) {
        // An infinite region combines as the whole plane, with no path to transform.
        return CombineDevice(graphics, QPainterPath(), true, mode);
    }
    // A bounded region's path is taken as world coordinates.
    return CombineWorld(graphics, region->path, mode);
}

GpStatus GdipSetClipHrgn(GpGraphics* graphics, const GdiRgn* region, int32_t mode)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    QPainterPath area;
    // A GDI region is already in device pixels, so it skips the world-to-device mapping.
    area.addRegion(region->region);
    return CombineDevice(graphics, area, false, mode);
}

GpStatus GdipResetClip(GpGraphics* graphics)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    graphics->state.clipInfinite = true;
    graphics->state.clip = QPainterPath();
    return GpStatus::Ok;
}

GpStatus GdipTranslateClip(GpGraphics* graphics, float dx, float dy)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    if (!graphics->state.clipInfinite) {
        const QTransform device = GpDeviceTransform(*graphics);
        // Conjugates the offset by the device transform, so dx and dy are world units. Example:
        // with the world scaled by 2, dx 5 moves the clip 10 device pixels. An infinite clip stays
        // as it is.
        graphics->state.clip =
            (device.inverted() * QTransform::fromTranslate(dx, dy) * device).map(graphics->state.clip);
    }
    return GpStatus::Ok;
}

GpStatus GdipTranslateClipI(GpGraphics* graphics, int32_t dx, int32_t dy)
{
    return GdipTranslateClip(graphics, static_cast<float>(dx), static_cast<float>(dy));
}

GpStatus GdipGetClip(GpGraphics* graphics, GpRegion* region)
{
    if (!graphics || !region) {
        return GpStatus::InvalidParameter;
    }
    region->infinite = graphics->state.clipInfinite;
    // Mapped back to world space with the current transform, so the same stored clip reads
    // differently after the world transform changes.
    region->path =
        region->infinite ? QPainterPath() : GpDeviceTransform(*graphics).inverted().map(graphics->state.clip);
    return GpStatus::Ok;
}

GpStatus GdipGetClipBounds(GpGraphics* graphics, GpRectF* rect)
{
    return WorldBounds(graphics, false, rect);
}

GpStatus GdipGetClipBoundsI(GpGraphics* graphics, GpRect* rect)
{
    GpRectF bounds;
    // rect is checked here because WorldBounds is handed the local bounds instead.
    const GpStatus status = rect ? WorldBounds(graphics, false, &bounds) : GpStatus::InvalidParameter;
    if (status == GpStatus::Ok) {
        *rect = Whole(bounds);
    }
    return status;
}

GpStatus GdipGetVisibleClipBounds(GpGraphics* graphics, GpRectF* rect)
{
    return WorldBounds(graphics, true, rect);
}

GpStatus GdipGetVisibleClipBoundsI(GpGraphics* graphics, GpRect* rect)
{
    GpRectF bounds;
    const GpStatus status = rect ? WorldBounds(graphics, true, &bounds) : GpStatus::InvalidParameter;
    if (status == GpStatus::Ok) {
        *rect = Whole(bounds);
    }
    return status;
}

// Tests the whole clip, not only the part over the target; an infinite clip tests the
// infinite-region rectangle.
GpStatus GdipIsClipEmpty(GpGraphics* graphics, int32_t* result)
{
    if (!graphics || !result) {
        return GpStatus::InvalidParameter;
    }
    *result = IsEmptyArea(graphics, DeviceArea(graphics, false)) ? 1 : 0;
    return GpStatus::Ok;
}

// Applies the same test after cutting the clip to the target's pixels, so a graphics with no
// picture reports empty.
GpStatus GdipIsVisibleClipEmpty(GpGraphics* graphics, int32_t* result)
{
    if (!graphics || !result) {
        return GpStatus::InvalidParameter;
    }
    *result = IsEmptyArea(graphics, DeviceArea(graphics, true)) ? 1 : 0;
    return GpStatus::Ok;
}

GpStatus GdipIsVisiblePoint(GpGraphics* graphics, float x, float y, int32_t* result)
{
    // Checked here because PointProbe dereferences graphics before VisibleArea gets to check it.
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    return VisibleArea(graphics, PointProbe(graphics, x, y), result);
}

GpStatus GdipIsVisiblePointI(GpGraphics* graphics, int32_t x, int32_t y, int32_t* result)
{
    return GdipIsVisiblePoint(graphics, static_cast<float>(x), static_cast<float>(y), result);
}

GpStatus GdipIsVisibleRect(GpGraphics* graphics, float x, float y, float width, float height, int32_t* result)
{
    return VisibleArea(graphics, RectPath(x, y, width, height), result);
}

GpStatus GdipIsVisibleRectI(GpGraphics* graphics, int32_t x, int32_t y, int32_t width, int32_t height, int32_t* result)
{
    return VisibleArea(graphics, RectPath(x, y, width, height), result);
}

GpStatus GdipSaveGraphics(GpGraphics* graphics, uint32_t* state)
{
    if (!graphics || !state) {
        return GpStatus::InvalidParameter;
    }
    Push(graphics, state);
    return GpStatus::Ok;
}

GpStatus GdipRestoreGraphics(GpGraphics* graphics, uint32_t state)
{
    return Pop(graphics, state);
}

GpStatus GdipBeginContainer(
    GpGraphics* graphics, const GpRectF* destination, const GpRectF* source, int32_t unit, uint32_t* state)
{
    // Unlike the page unit, World is accepted here; the source box is then in world units at one
    // pixel per unit.
    if (!graphics || !destination || !source || !state || unit < GpUnit::World || unit > GpUnit::Millimeter) {
        return GpStatus::InvalidParameter;
    }
    const double pixelsX = unit == GpUnit::World ? 1 : GpUnitPixels(unit, graphics->dpiX);
    const double pixelsY = unit == GpUnit::World ? 1 : GpUnitPixels(unit, graphics->dpiY);
    const double sourceWidth = source->Width * pixelsX;
    const double sourceHeight = source->Height * pixelsY;
    // Checked before Push, so a zero-size source leaves both the stack and the transform as they
    // were.
    if (sourceWidth == 0 || sourceHeight == 0) {
        return GpStatus::InvalidParameter;
    }
    Push(graphics, state);
    // Points pass through the three factors left to right: the source origin moves to zero, the
    // result is scaled, then moved to the destination origin. Example with unit World, destination
    // (0,0,200,100) and source (10,10,50,50): (10,10) lands at (0,0) and (60,60) lands at
    // (200,100).
    const QTransform container = QTransform::fromTranslate(-source->X, -source->Y) *
                                 QTransform::fromScale(pixelsX * destination->Width / sourceWidth,
                                                       pixelsY * destination->Height / sourceHeight) *
                                 QTransform::fromTranslate(destination->X, destination->Y);
    // Prepended, so container coordinates pass through it before the world transform in force at
    // the begin. The pushed copy restores that transform when the container ends.
    graphics->state.world = container * graphics->state.world;
    return GpStatus::Ok;
}

GpStatus GdipBeginContainerI(
    GpGraphics* graphics, const GpRect* destination, const GpRect* source, int32_t unit, uint32_t* state)
{
    // The rectangles are checked for null before they are read; every other check happens in
    // GdipBeginContainer.
    if (!destination || !source) {
        return GpStatus::InvalidParameter;
    }
    const GpRectF to{static_cast<float>(destination->X),
                     static_cast<float>(destination->Y),
                     static_cast<float>(destination->Width),
                     static_cast<float>(destination->Height)};
    const GpRectF from{static_cast<float>(source->X),
                       static_cast<float>(source->Y),
                       static_cast<float>(source->Width),
                       static_cast<float>(source->Height)};
    return GdipBeginContainer(graphics, &to, &from, unit, state);
}

GpStatus GdipBeginContainer2(GpGraphics* graphics, uint32_t* state)
{
    // A plain container is only a save and shares its token sequence with GdipSaveGraphics, so
    // either kind of token can be ended by EndContainer or by RestoreGraphics.
    return GdipSaveGraphics(graphics, state);
}

GpStatus GdipEndContainer(GpGraphics* graphics, uint32_t state)
{
    return Pop(graphics, state);
}

GpStatus GdipComment(GpGraphics* graphics, uint32_t size, const uint8_t* data)
{
    // Null data is allowed only with size 0; the data is neither read nor kept.
    if (!graphics || (size > 0 && !data)) {
        return GpStatus::InvalidParameter;
    }
    return GpStatus::Ok;
}

GpStatus GdipCreateRegionHrgn(GdiRgn* hrgn, GpRegion** region)
{
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    *region = nullptr;
    // *region has already been cleared, so a null hrgn still leaves the caller a null pointer.
    if (!hrgn) {
        return GpStatus::InvalidParameter;
    }
    // The caller owns the new region.
    auto* created = new GpRegion;
    created->path.addRegion(hrgn->region);
    // Simplifying merges the rectangles added from the GDI region into outlines without overlaps.
    created->path = created->path.simplified();
    *region = created;
    return GpStatus::Ok;
}

GpStatus GdipGetRegionHRgn(const GpRegion* region, const GpGraphics* graphics, GdiRgn** hrgn)
{
    if (!region || !graphics || !hrgn) {
        return GpStatus::InvalidParameter;
    }
    *hrgn = nullptr;
    if (region->infinite) {
        // An infinite region gives Ok with *hrgn left null rather than a region.
        return GpStatus::Ok;
    }
    // The caller owns the returned GDI region.
    auto* created = new GdiRgn;
    // The path is mapped to device pixels and split into rectangles, each rounded to whole pixels.
    // Example: edges 2.4 and 5.6 become 2 and 6. Edges 2.6 and 3.4 both become 3, so that
    // rectangle is dropped.
    for (const QRectF& rect : RegionScanRects(GpDeviceTransform(*graphics).map(region->path))) {
        const QPoint topLeft(static_cast<int>(std::lround(rect.left())), static_cast<int>(std::lround(rect.top())));
        const QPoint end(static_cast<int>(std::lround(rect.right())), static_cast<int>(std::lround(rect.bottom())));
        if (end.x() > topLeft.x() && end.y() > topLeft.y()) {
            created->region += QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
        }
    }
    *hrgn = created;
    return GpStatus::Ok;
}
