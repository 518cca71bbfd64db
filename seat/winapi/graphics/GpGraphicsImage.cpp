/*
 * Draws images onto a graphics and manages cached bitmaps and image attributes. Every image draw
 * ends in DrawMapped, which adds an affine transform to the painter. That transform maps a pixel
 * rectangle of the picture onto a parallelogram given by three corners. DrawInRect supplies a
 * rectangle's corners, DrawPhysical sizes that rectangle from the two resolutions, and
 * DrawOnPoints takes the corners from the caller. SourcePixels first turns source rectangles given
 * in other units into pixels; cached bitmaps hold a premultiplied ARGB32 picture that is drawn
 * unscaled.
 */
#include "seat/winapi/graphics/GpGraphicsImage.h"

#include "seat/winapi/graphics/GpGraphics.h"
#include "seat/winapi/graphics/GpPainter.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/regions/GpShapes.h"

namespace {

bool ValidUnit(int32_t unit)
{
    // Accepts the GpUnit values from World to Millimeter inclusive, so it relies on those
    // enumerators being contiguous and in that order.
    return unit >= GpUnit::World && unit <= GpUnit::Millimeter;
}

// A source rectangle in the source unit as picture pixels.
QRectF SourcePixels(const GpImage& image, const QRectF& source, int32_t unit)
{
    // GpUnitPixels gives each axis' scale from the source unit to pixels, using that axis'
    // resolution. A scale of zero or less falls back to 1, which leaves that axis unchanged.
    // Example: with a scale of 2 on both axes, source (1, 1, 10, 5) becomes (2, 2, 20, 10).
    const double x = GpUnitPixels(unit, image.dpiX);
    const double y = GpUnitPixels(unit, image.dpiY);
    const double fx = x > 0 ? x : 1;
    const double fy = y > 0 ? y : 1;
    return QRectF(source.x() * fx, source.y() * fy, source.width() * fx, source.height() * fy);
}

// The source box's physical size on the graphics.
QSizeF PhysicalSize(const GpGraphics& graphics, const GpImage& image, const QSizeF& pixels)
{
    // Scales the pixel size by the ratio of graphics resolution to image resolution. Example: a
    // 100 by 50 pixel source at 96 dpi, drawn on a 192 dpi graphics, gets a 200 by 100 target.
    return QSizeF(pixels.width() * graphics.dpiX / image.dpiX, pixels.height() * graphics.dpiY / image.dpiY);
}

// Draws the source box of the picture onto the parallelogram with the corners upper-left, upper-right
// and lower-left.
GpStatus DrawMapped(GpGraphics* graphics,
                    GpImage* image,
                    const QPointF& upperLeft,
                    const QPointF& upperRight,
                    const QPointF& lowerLeft,
                    const QRectF& source)
{
    if (!graphics || !image) {
        return GpStatus::InvalidParameter;
    }
    // The source width and height are divisors in the transform below, so a zero or negative size
    // is rejected before any painting starts.
    if (source.width() <= 0 || source.height() <= 0) {
        return GpStatus::InvalidParameter;
    }
    GpPainter painter(graphics);
    if (painter.Status() != GpStatus::Ok || !painter.IsDrawing()) {
        return painter.Status();
    }
    // A picture drawn onto itself is read from a copy taken before drawing.
    const QImage picture = image == graphics->image ? image->Current().copy() : image->Current();
    // w and h are the source size in pixels. Dividing the corner offsets by them turns one source
    // pixel into one step along each parallelogram edge.
    const double w = source.width();
    const double h = source.height();
    // The transform maps (0, 0) to upperLeft, (w, 0) to upperRight and (0, h) to lowerLeft, and
    // the fourth corner follows as a parallelogram. Example: w 100, h 50, upperLeft (10, 20),
    // upperRight (210, 20) and lowerLeft (10, 120) give a scale of 2 on each axis, so (100, 0)
    // lands on (210, 20).
    const QTransform onto((upperRight.x() - upperLeft.x()) / w,
                          (upperRight.y() - upperLeft.y()) / w,
                          (lowerLeft.x() - upperLeft.x()) / h,
                          (lowerLeft.y() - upperLeft.y()) / h,
                          upperLeft.x(),
                          upperLeft.y());
    QPainter& p = painter.Painter();
    // Passing true combines the mapping with the painter's existing transform instead of replacing
    // it. The corners therefore stay in world coordinates and still pass through the world and
    // page mapping.
    p.setTransform(onto, true);
    // The picture is drawn into the rectangle (0, 0, w, h), which the transform above carries onto
    // the target parallelogram. The source rectangle picks the part of the picture that is drawn.
    p.drawImage(QRectF(0, 0, w, h), picture, source);
    return GpStatus::Ok;
}

// The rectangle's top-left, top-right and bottom-left corners define the parallelogram, so the
// source is stretched to fill the rectangle.
GpStatus DrawInRect(GpGraphics* graphics, GpImage* image, const QRectF& target, const QRectF& source)
{
    return DrawMapped(graphics, image, target.topLeft(), target.topRight(), target.bottomLeft(), source);
}

// Draws the source at its physical size with its top-left corner at the point at. The source is
// first turned into pixels, then the target size is scaled by the resolution ratio. The null and
// unit checks come first, because SourcePixels and PhysicalSize dereference image and graphics.
GpStatus DrawPhysical(
    GpGraphics* graphics, GpImage* image, const QPointF& at, const QRectF& source, int32_t unit = GpUnit::Pixel)
{
    if (!graphics || !image || !ValidUnit(unit)) {
        return GpStatus::InvalidParameter;
    }
    const QRectF pixels = SourcePixels(*image, source, unit);
    return DrawInRect(graphics, image, QRectF(at, PhysicalSize(*graphics, *image, pixels.size())), pixels);
}

QRectF WholePicture(const GpImage* image)
{
    // Returns the pixel rectangle of the image's current picture, or an empty rectangle for a null
    // image. Callers can therefore build this argument before their own null checks reject the
    // image.
    return image ? QRectF(image->Current().rect()) : QRectF();
}

template <typename Point>
GpStatus DrawOnPoints(
    GpGraphics* graphics, GpImage* image, const Point* points, int32_t count, const QRectF& source, int32_t unit)
{
    // The image must be checked here, before SourcePixels dereferences it below.
    if (!graphics || !image || !points || !ValidUnit(unit)) {
        return GpStatus::InvalidParameter;
    }
    // Three points, the upper-left, upper-right and lower-left corners, are the only count that
    // draws.
    if (count != 3) {
        return count == 4 ? GpStatus::NotImplemented : GpStatus::InvalidParameter;
    }
    return DrawMapped(
        graphics, image, ToQ(points[0]), ToQ(points[1]), ToQ(points[2]), SourcePixels(*image, source, unit));
}

GpStatus Enumerate(GpGraphics* graphics, const GpImage* metafile, EnumerateMetafileProc callback)
{
    // A null graphics, metafile or callback gives InvalidParameter. Each metafile entry point
    // below forwards only these three arguments.
    if (!graphics || !metafile || !callback) {
        return GpStatus::InvalidParameter;
    }
    return GpStatus::NotImplemented;
}

} // namespace

GpStatus GdipCreateCachedBitmap(GpImage* bitmap, GpGraphics* graphics, GpCachedBitmap** cached)
{
    // cached is checked first and then cleared, so on any later failure the caller's pointer is
    // left null rather than stale.
    if (!cached) {
        return GpStatus::InvalidParameter;
    }
    *cached = nullptr;
    if (!bitmap || !graphics) {
        return GpStatus::InvalidParameter;
    }
    // The new object belongs to the caller until GdipDeleteCachedBitmap frees it; graphics is only
    // checked for null.
    auto* created = new GpCachedBitmap;
    // The cache keeps the bitmap's current picture converted to premultiplied ARGB32, which
    // GdipDrawCachedBitmap later draws without scaling.
    created->picture = bitmap->Current().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    *cached = created;
    return GpStatus::Ok;
}

GpStatus GdipDeleteCachedBitmap(GpCachedBitmap* cached)
{
    if (!cached) {
        return GpStatus::InvalidParameter;
    }
    // The caller's pointer no longer refers to a live object after this call.
    delete cached;
    return GpStatus::Ok;
}

// Allocates attributes that the caller must release with GdipDisposeImageAttributes.
GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes)
{
    if (!attributes) {
        return GpStatus::InvalidParameter;
    }
    *attributes = new GpImageAttributes;
    return GpStatus::Ok;
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes)
{
    if (!attributes) {
        return GpStatus::InvalidParameter;
    }
    delete attributes;
    return GpStatus::Ok;
}

// Draws the whole picture at physical size with its top-left corner at (x, y). The picture is
// scaled whenever the image and graphics resolutions differ.
GpStatus GdipDrawImage(GpGraphics* graphics, GpImage* image, float x, float y)
{
    return DrawPhysical(graphics, image, QPointF(x, y), WholePicture(image));
}

GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, int32_t x, int32_t y)
{
    return GdipDrawImage(graphics, image, static_cast<float>(x), static_cast<float>(y));
}

// Draws the cached picture pixel for pixel at (x, y), offset by the device translation. The
// drawing below keeps nothing but that translation, so a device transform with scale, rotation,
// shear or projection gives WrongState. Example: a device translation of (5, 7) puts x 10, y 20 at
// (15, 27).
GpStatus GdipDrawCachedBitmap(GpGraphics* graphics, GpCachedBitmap* cached, int32_t x, int32_t y)
{
    if (!graphics || !cached) {
        return GpStatus::InvalidParameter;
    }
    const QTransform device = GpDeviceTransform(*graphics);
    if (device.type() > QTransform::TxTranslate) {
        return GpStatus::WrongState;
    }
    GpPainter painter(graphics);
    if (painter.Status() == GpStatus::Ok && painter.IsDrawing()) {
        QPainter& p = painter.Painter();
        // The painter transform is cleared so the picture is drawn in device pixels; only the
        // device translation survives, added to the point.
        p.resetTransform();
        p.drawImage(QPointF(x + device.dx(), y + device.dy()), cached->picture);
    }
    return painter.Status();
}

// Stretches the whole picture into the rectangle.
GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, float x, float y, float width, float height)
{
    return DrawInRect(graphics, image, QRectF(x, y, width, height), WholePicture(image));
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return GdipDrawImageRect(graphics, image, x, y, width, height);
}

// Maps the whole picture onto the parallelogram formed by the three given points.
GpStatus GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const GpPointF* points, int32_t count)
{
    return DrawOnPoints(graphics, image, points, count, WholePicture(image), GpUnit::Pixel);
}

GpStatus GdipDrawImagePointsI(GpGraphics* graphics, GpImage* image, const GpPoint* points, int32_t count)
{
    return DrawOnPoints(graphics, image, points, count, WholePicture(image), GpUnit::Pixel);
}

// Draws the source rectangle, given in sourceUnit, at its physical size with its top-left corner
// at (x, y).
GpStatus GdipDrawImagePointRect(GpGraphics* graphics,
                                GpImage* image,
                                float x,
                                float y,
                                float sourceX,
                                float sourceY,
                                float sourceWidth,
                                float sourceHeight,
                                int32_t sourceUnit)
{
    return DrawPhysical(
        graphics, image, QPointF(x, y), QRectF(sourceX, sourceY, sourceWidth, sourceHeight), sourceUnit);
}

GpStatus GdipDrawImagePointRectI(GpGraphics* graphics,
                                 GpImage* image,
                                 int32_t x,
                                 int32_t y,
                                 int32_t sourceX,
                                 int32_t sourceY,
                                 int32_t sourceWidth,
                                 int32_t sourceHeight,
                                 int32_t sourceUnit)
{
    return GdipDrawImagePointRect(graphics, image, x, y, sourceX, sourceY, sourceWidth, sourceHeight, sourceUnit);
}

GpStatus GdipDrawImageRectRect(GpGraphics* graphics,
                               GpImage* image,
                               float x,
                               float y,
                               float width,
                               float height,
                               float sourceX,
                               float sourceY,
                               float sourceWidth,
                               float sourceHeight,
                               int32_t sourceUnit,
                               const GpImageAttributes*,
                               DrawImageAbort,
                               void*)
{
    // These checks must come first, because SourcePixels dereferences image while DrawInRect's
    // arguments are built.
    if (!graphics || !image || !ValidUnit(sourceUnit)) {
        return GpStatus::InvalidParameter;
    }
    return DrawInRect(graphics,
                      image,
                      QRectF(x, y, width, height),
                      SourcePixels(*image, QRectF(sourceX, sourceY, sourceWidth, sourceHeight), sourceUnit));
}

GpStatus GdipDrawImageRectRectI(GpGraphics* graphics,
                                GpImage* image,
                                int32_t x,
                                int32_t y,
                                int32_t width,
                                int32_t height,
                                int32_t sourceX,
                                int32_t sourceY,
                                int32_t sourceWidth,
                                int32_t sourceHeight,
                                int32_t sourceUnit,
                                const GpImageAttributes* attributes,
                                DrawImageAbort callback,
                                void* callbackData)
{
    return GdipDrawImageRectRect(graphics,
                                 image,
                                 x,
                                 y,
                                 width,
                                 height,
                                 sourceX,
                                 sourceY,
                                 sourceWidth,
                                 sourceHeight,
                                 sourceUnit,
                                 attributes,
                                 callback,
                                 callbackData);
}

// The source rectangle is in sourceUnit and is mapped onto the parallelogram formed by the three
// points.
GpStatus GdipDrawImagePointsRect(GpGraphics* graphics,
                                 GpImage* image,
                                 const GpPointF* points,
                                 int32_t count,
                                 float sourceX,
                                 float sourceY,
                                 float sourceWidth,
                                 float sourceHeight,
                                 int32_t sourceUnit,
                                 const GpImageAttributes*,
                                 DrawImageAbort,
                                 void*)
{
    return DrawOnPoints(
        graphics, image, points, count, QRectF(sourceX, sourceY, sourceWidth, sourceHeight), sourceUnit);
}

GpStatus GdipDrawImagePointsRectI(GpGraphics* graphics,
                                  GpImage* image,
                                  const GpPoint* points,
                                  int32_t count,
                                  int32_t sourceX,
                                  int32_t sourceY,
                                  int32_t sourceWidth,
                                  int32_t sourceHeight,
                                  int32_t sourceUnit,
                                  const GpImageAttributes*,
                                  DrawImageAbort,
                                  void*)
{
    return DrawOnPoints(
        graphics, image, points, count, QRectF(sourceX, sourceY, sourceWidth, sourceHeight), sourceUnit);
}

GpStatus GdipEnumerateMetafileDestPoint(GpGraphics* graphics,
                                        const GpImage* metafile,
                                        const GpPointF*,
                                        EnumerateMetafileProc callback,
                                        void*,
                                        const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileDestPointI(GpGraphics* graphics,
                                         const GpImage* metafile,
                                         const GpPoint*,
                                         EnumerateMetafileProc callback,
                                         void*,
                                         const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileDestPoints(GpGraphics* graphics,
                                         const GpImage* metafile,
                                         const GpPointF*,
                                         int32_t,
                                         EnumerateMetafileProc callback,
                                         void*,
                                         const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileDestPointsI(GpGraphics* graphics,
                                          const GpImage* metafile,
                                          const GpPoint*,
                                          int32_t,
                                          EnumerateMetafileProc callback,
                                          void*,
                                          const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileDestRect(GpGraphics* graphics,
                                       const GpImage* metafile,
                                       const GpRectF*,
                                       EnumerateMetafileProc callback,
                                       void*,
                                       const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileDestRectI(GpGraphics* graphics,
                                        const GpImage* metafile,
                                        const GpRect*,
                                        EnumerateMetafileProc callback,
                                        void*,
                                        const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileSrcRectDestPoint(GpGraphics* graphics,
                                               const GpImage* metafile,
                                               const GpPointF*,
                                               const GpRectF*,
                                               int32_t,
                                               EnumerateMetafileProc callback,
                                               void*,
                                               const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileSrcRectDestPointI(GpGraphics* graphics,
                                                const GpImage* metafile,
                                                const GpPoint*,
                                                const GpRect*,
                                                int32_t,
                                                EnumerateMetafileProc callback,
                                                void*,
                                                const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileSrcRectDestPoints(GpGraphics* graphics,
                                                const GpImage* metafile,
                                                const GpPointF*,
                                                int32_t,
                                                const GpRectF*,
                                                int32_t,
                                                EnumerateMetafileProc callback,
                                                void*,
                                                const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileSrcRectDestPointsI(GpGraphics* graphics,
                                                 const GpImage* metafile,
                                                 const GpPoint*,
                                                 int32_t,
                                                 const GpRect*,
                                                 int32_t,
                                                 EnumerateMetafileProc callback,
                                                 void*,
                                                 const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileSrcRectDestRect(GpGraphics* graphics,
                                              const GpImage* metafile,
                                              const GpRectF*,
                                              const GpRectF*,
                                              int32_t,
                                              EnumerateMetafileProc callback,
                                              void*,
                                              const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}

GpStatus GdipEnumerateMetafileSrcRectDestRectI(GpGraphics* graphics,
                                               const GpImage* metafile,
                                               const GpRect*,
                                               const GpRect*,
                                               int32_t,
                                               EnumerateMetafileProc callback,
                                               void*,
                                               const GpImageAttributes*)
{
    return Enumerate(graphics, metafile, callback);
}
