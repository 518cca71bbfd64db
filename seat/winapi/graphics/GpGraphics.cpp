/*
 * Creates graphics objects over a bitmap or a device context and keeps their drawing state: mode
 * numbers, rendering origin, world transform, page unit and scale. Each setter checks its
 * arguments before writing into graphics->state, so a refused call leaves the state as it was. A
 * point reaches device pixels through the world transform and then the page transform, which
 * GpDeviceTransform composes. Point mapping between coordinate spaces and the clip code build on
 * that composition. Mode setters and getters share two member-pointer templates that differ only
 * in the field and the allowed range.
 */
#include "seat/winapi/graphics/GpGraphics.h"

#include <cmath>

#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/regions/GpPath.h"

namespace {

// Writes value into the state field named by the member pointer only if it lies in the inclusive
// range low..high. Example: the smoothing range 0..5 takes 5 but refuses 6 and -1 with
// InvalidParameter, leaving the field unchanged.
template <typename Value>
GpStatus SetMode(GpGraphics* graphics, Value GpGraphicsState::*field, int32_t value, int32_t low, int32_t high)
{
    if (!graphics || value < low || value > high) {
        return GpStatus::InvalidParameter;
    }
    graphics->state.*field = value;
    return GpStatus::Ok;
}

// Copies the named state field out. Value is deduced from both the member pointer and the output
// pointer, so they must agree in type: int32_t for modes, float for the page scale.
template <typename Value> GpStatus GetMode(GpGraphics* graphics, Value GpGraphicsState::*field, Value* value)
{
    if (!graphics || !value) {
        return GpStatus::InvalidParameter;
    }
    *value = graphics->state.*field;
    return GpStatus::Ok;
}

// Applies an operation to the world transform in the given order; the result must stay invertible.
GpStatus Combine(GpGraphics* graphics, const QTransform& operation, int32_t order)
{
    // Order may only be 0 or 1, and a singular operation is refused before world is touched.
    if (!graphics || (order != 0 && order != 1) || !operation.isInvertible()) {
        return GpStatus::InvalidParameter;
    }
    QTransform& world = graphics->state.world;
    // Qt applies the left factor of a product first, so order 0 runs the operation before the
    // existing world transform and order 1 runs it after. Example: world scales by 2 and the
    // operation translates by (10,0); point (1,0) becomes (22,0) with order 0 and (12,0) with
    // order 1.
    world = order == 0 ? operation * world : world * operation;
    return GpStatus::Ok;
}

bool ValidSpace(int32_t space)
{
    // Accepts World, Page and Device, the three consecutive values 0 to 2.
    return space >= GpCoordinateSpace::World && space <= GpCoordinateSpace::Device;
}

// Returns the transform from the given space to device pixels. World goes through both world and
// page, page goes through page only, and device needs nothing.
QTransform ToDevice(const GpGraphics& graphics, int32_t space)
{
    switch (space) {
    case GpCoordinateSpace::World:
        return GpDeviceTransform(graphics);
    case GpCoordinateSpace::Page:
        return GpPageTransform(graphics);
    default:
        return QTransform();
    }
}

// Maps each point from the source space into device pixels and then out to the destination space
// with the inverse of the destination's transform. Example: from World to Page the product is
// world times page times inverse page, which is just the world transform.
template <typename Point, typename Map>
GpStatus Transform(GpGraphics* graphics, int32_t destination, int32_t source, Point* points, int32_t count, Map map)
{
    if (!graphics || !points || count <= 0 || !ValidSpace(destination) || !ValidSpace(source)) {
        return GpStatus::InvalidParameter;
    }
    bool invertible = false;
    // The inverse is taken before any point is touched, so a singular destination transform
    // returns InvalidParameter with the array unchanged.
    const QTransform fromDevice = ToDevice(*graphics, destination).inverted(&invertible);
    if (!invertible) {
        return GpStatus::InvalidParameter;
    }
    const QTransform transform = ToDevice(*graphics, source) * fromDevice;
    // Points are rewritten in place; count must be positive or nothing is mapped.
    for (int32_t i = 0; i < count; ++i) {
        map(points[i], transform);
    }
    return GpStatus::Ok;
}

} // namespace

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    *graphics = nullptr;
    // These checks come after *graphics is cleared, so every failure past the first still leaves
    // the caller a null pointer.
    if (!image || IsIndexedFrame(image->Current())) {
        return GpStatus::InvalidParameter;
    }
    // The caller owns the new graphics and frees it with GdipDeleteGraphics. The image is held by
    // plain pointer only, so it has to outlive the graphics.
    auto* created = new GpGraphics;
    created->image = image;
    *graphics = created;
    return GpStatus::Ok;
}

GpStatus GdipCreateFromHDC(GdiDc* dc, GpGraphics** graphics)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    *graphics = nullptr;
    if (!dc) {
        return GpStatus::OutOfMemory; // what GDI+ reports for a null device context
    }
    // The device context is held by plain pointer, not owned, and must outlive the graphics.
    auto* created = new GpGraphics;
    created->dc = dc;
    *graphics = created;
    return GpStatus::Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    // Frees the graphics and its saved states; the image or device context it points at is not
    // freed.
    delete graphics;
    return GpStatus::Ok;
}

// Gives pixels per unit. At 96 dpi a point is 96/72, about 1.333 pixels; a document unit is 0.32;
// a millimetre is about 3.78. Display and Pixel map one to one whatever the dpi.
double GpUnitPixels(int32_t unit, double dpi)
{
    switch (unit) {
    case GpUnit::Display:
    case GpUnit::Pixel:
        return 1;
    case GpUnit::Point:
        return dpi / 72.0;
    case GpUnit::Inch:
        return dpi;
    case GpUnit::Document:
        return dpi / 300.0;
    case GpUnit::Millimeter:
        return dpi / 25.4;
    default:
        // Any other value, World included, gives 0, which would make a page transform built from
        // it singular.
        return 0;
    }
}

QTransform GpPageTransform(const GpGraphics& graphics)
{
    const double scale = graphics.state.pageScale;
    // X and Y scale separately, each with its own resolution. Example: unit Millimeter, scale 2
    // and 96 dpi give about 7.56 device pixels per page unit on each axis.
    return QTransform::fromScale(scale * GpUnitPixels(graphics.state.pageUnit, graphics.dpiX),
                                 scale * GpUnitPixels(graphics.state.pageUnit, graphics.dpiY));
}

QTransform GpDeviceTransform(const GpGraphics& graphics)
{
    // By Qt's left-to-right product order, world is applied first and page second.
    return graphics.state.world * GpPageTransform(graphics);
}

GpStatus GdipSetCompositingMode(GpGraphics* graphics, int32_t mode)
{
    return SetMode(graphics, &GpGraphicsState::compositingMode, mode, 0, 1);
}

GpStatus GdipGetCompositingMode(GpGraphics* graphics, int32_t* mode)
{
    return GetMode(graphics, &GpGraphicsState::compositingMode, mode);
}

GpStatus GdipSetRenderingOrigin(GpGraphics* graphics, int32_t x, int32_t y)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    // Any integer is stored; no range is checked.
    graphics->state.renderingOrigin = QPoint(x, y);
    return GpStatus::Ok;
}

GpStatus GdipGetRenderingOrigin(GpGraphics* graphics, int32_t* x, int32_t* y)
{
    if (!graphics || !x || !y) {
        return GpStatus::InvalidParameter;
    }
    *x = graphics->state.renderingOrigin.x();
    *y = graphics->state.renderingOrigin.y();
    return GpStatus::Ok;
}

GpStatus GdipSetCompositingQuality(GpGraphics* graphics, int32_t quality)
{
    return SetMode(graphics, &GpGraphicsState::compositingQuality, quality, 0, 4);
}

GpStatus GdipGetCompositingQuality(GpGraphics* graphics, int32_t* quality)
{
    return GetMode(graphics, &GpGraphicsState::compositingQuality, quality);
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, int32_t mode)
{
    return SetMode(graphics, &GpGraphicsState::smoothingMode, mode, 0, 5);
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, int32_t* mode)
{
    return GetMode(graphics, &GpGraphicsState::smoothingMode, mode);
}

GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, int32_t hint)
{
    return SetMode(graphics, &GpGraphicsState::textRenderingHint, hint, 0, 5);
}

GpStatus GdipGetTextRenderingHint(GpGraphics* graphics, int32_t* hint)
{
    return GetMode(graphics, &GpGraphicsState::textRenderingHint, hint);
}

GpStatus GdipSetInterpolationMode(GpGraphics* graphics, int32_t mode)
{
    // Interpolation modes run from 0 to 7; the state starts at 3.
    return SetMode(graphics, &GpGraphicsState::interpolationMode, mode, 0, 7);
}

GpStatus GdipGetInterpolationMode(GpGraphics* graphics, int32_t* mode)
{
    return GetMode(graphics, &GpGraphicsState::interpolationMode, mode);
}

GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, int32_t mode)
{
    return SetMode(graphics, &GpGraphicsState::pixelOffsetMode, mode, 0, 4);
}

GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, int32_t* mode)
{
    return GetMode(graphics, &GpGraphicsState::pixelOffsetMode, mode);
}

GpStatus GdipSetWorldTransform(GpGraphics* graphics, const GpMatrix* matrix)
{
    // A singular matrix is refused so that world stays invertible, which point mapping and clip
    // queries rely on when they invert the device transform.
    if (!graphics || !matrix || !matrix->transform.isInvertible()) {
        return GpStatus::InvalidParameter;
    }
    graphics->state.world = matrix->transform;
    return GpStatus::Ok;
}

GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix)
{
    if (!graphics || !matrix) {
        return GpStatus::InvalidParameter;
    }
    matrix->transform = graphics->state.world;
    return GpStatus::Ok;
}

GpStatus GdipResetWorldTransform(GpGraphics* graphics)
{
    if (!graphics) {
        return GpStatus::InvalidParameter;
    }
    graphics->state.world.reset();
    return GpStatus::Ok;
}

GpStatus GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, int32_t order)
{
    // Checked here because Combine takes the matrix by reference; a null graphics is reported by
    // Combine itself.
    if (!matrix) {
        return GpStatus::InvalidParameter;
    }
    return Combine(graphics, matrix->transform, order);
}

GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, float dx, float dy, int32_t order)
{
    return Combine(graphics, QTransform::fromTranslate(dx, dy), order);
}

GpStatus GdipScaleWorldTransform(GpGraphics* graphics, float sx, float sy, int32_t order)
{
    return Combine(graphics, QTransform::fromScale(sx, sy), order);
}

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, float angle, int32_t order)
{
    // Qt rotates by degrees; with y pointing down, a positive angle turns clockwise on screen.
    return Combine(graphics, QTransform().rotate(angle), order);
}

GpStatus GdipSetPageUnit(GpGraphics* graphics, int32_t unit)
{
    // The range starts at Display, so World cannot become the page unit and GpUnitPixels never
    // gives the page transform a zero factor.
    return SetMode(graphics, &GpGraphicsState::pageUnit, unit, GpUnit::Display, GpUnit::Millimeter);
}

GpStatus GdipGetPageUnit(GpGraphics* graphics, int32_t* unit)
{
    return GetMode(graphics, &GpGraphicsState::pageUnit, unit);
}

GpStatus GdipSetPageScale(GpGraphics* graphics, float scale)
{
    // The negated comparison also refuses NaN, since NaN > 0 is false. The other tests refuse
    // infinity and scales above 1e9, keeping the page transform finite and invertible.
    if (!graphics || !(scale > 0) || !std::isfinite(scale) || scale > 1e9f) {
        return GpStatus::InvalidParameter;
    }
    graphics->state.pageScale = scale;
    return GpStatus::Ok;
}

GpStatus GdipGetPageScale(GpGraphics* graphics, float* scale)
{
    return GetMode(graphics, &GpGraphicsState::pageScale, scale);
}

GpStatus GdipGetDpiX(GpGraphics* graphics, float* dpi)
{
    if (!graphics || !dpi) {
        return GpStatus::InvalidParameter;
    }
    *dpi = graphics->dpiX;
    return GpStatus::Ok;
}

GpStatus GdipGetDpiY(GpGraphics* graphics, float* dpi)
{
    if (!graphics || !dpi) {
        return GpStatus::InvalidParameter;
    }
    *dpi = graphics->dpiY;
    return GpStatus::Ok;
}

GpStatus GdipTransformPoints(GpGraphics* graphics, int32_t destination, int32_t source, GpPointF* points, int32_t count)
{
    return Transform(graphics, destination, source, points, count, [](GpPointF& point, const QTransform& transform) {
        const QPointF mapped = transform.map(QPointF(point.X, point.Y));
        point = GpPointF{static_cast<float>(mapped.x()), static_cast<float>(mapped.y())};
    });
}

GpStatus GdipTransformPointsI(GpGraphics* graphics, int32_t destination, int32_t source, GpPoint* points, int32_t count)
{
    return Transform(graphics, destination, source, points, count, [](GpPoint& point, const QTransform& transform) {
        const QPointF mapped = transform.map(QPointF(point.X, point.Y));
        // lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        point = GpPoint{static_cast<int32_t>(std::lround(mapped.x())), static_cast<int32_t>(std::lround(mapped.y()))};
    });
}

GpStatus GdipGetNearestColor(GpGraphics* graphics, uint32_t* argb)
{
    // Only the arguments are checked; *argb keeps the colour passed in.
    return graphics && argb ? GpStatus::Ok : GpStatus::InvalidParameter;
}
