/*
 * Declares the flat GDI+ calls that put pictures on a graphics, together with the two objects they
 * take: a cached bitmap that carries a QImage, and an image-attributes object that carries nothing
 * of its own. Most drawing calls come in pairs: a float form and an "I" form taking int32_t
 * coordinates. They grow from a bare position, through a destination rectangle or corner points,
 * to an explicit source rectangle with its unit, attributes and abort hook. Cached bitmaps and
 * attributes each have their own create and release call. The enumeration calls share one callback
 * type and offer the same destination shapes as the drawing calls, with or without a source
 * rectangle.
 */
#pragma once

#include <QImage>

#include "seat/winapi/GpTypes.h"

// GDI+ pictures on a graphics. A picture drawn without a size takes its physical size (its pixels
// scaled by the graphics' resolution over the picture's). Source rectangles are in the source unit
// (pixel 2; point, inch, document and millimetre convert at the picture's resolution). Three points
// give the destination's upper-left, upper-right and lower-left corners. Image attributes are accepted
// and change nothing: none can be set here. A metafile is loaded as the picture it draws (see
// WmfPicture): libwmf plays a whole file, not single records, so enumerating records is NotImplemented.

struct GpCachedBitmap : GpObject
{
    // A cached bitmap's only field beyond GpObject is this QImage, so it holds no pointer back to
    // the GpImage it was made from.
    QImage picture;
};

// Nothing beyond GpObject: it gives callers a handle to create, pass to the draw and enumerate
// calls, and dispose.
struct GpImageAttributes : GpObject
{
};

// Called once per metafile record; returns non-zero to go on.
using EnumerateMetafileProc =
    int32_t (*)(int32_t recordType, uint32_t flags, uint32_t dataSize, const uint8_t* data, void* callbackData);
// Called while a picture is drawn; non-zero aborts. Not called here.
using DrawImageAbort = int32_t (*)(void* callbackData);

// Builds a cached bitmap from bitmap for this graphics and hands it back through cached; release
// it with GdipDeleteCachedBitmap.
GpStatus GdipCreateCachedBitmap(GpImage* bitmap, GpGraphics* graphics, GpCachedBitmap** cached);
// Counterpart of GdipCreateCachedBitmap for the object it returned.
GpStatus GdipDeleteCachedBitmap(GpCachedBitmap* cached);
// Hands back a new attributes object through attributes; release it with
// GdipDisposeImageAttributes.
GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes);
// Counterpart of GdipCreateImageAttributes.
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes);

// Only the upper-left corner is given, so the drawn size follows from the two resolutions: for
// example, 100 pixels in a 96-dpi picture on a 192-dpi graphics cover 100 × 192 / 96 = 200 pixels.
GpStatus GdipDrawImage(GpGraphics* graphics, GpImage* image, float x, float y);
// Integer-coordinate form of GdipDrawImage.
GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, int32_t x, int32_t y);
// Draws at device pixel (x, y) moved by the world transform's translation; WrongState when the
// transform does more than move.
GpStatus GdipDrawCachedBitmap(GpGraphics* graphics, GpCachedBitmap* cached, int32_t x, int32_t y);
// The whole picture is stretched to width by height at (x, y), replacing the physical size
// GdipDrawImage would use.
GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, float x, float y, float width, float height);
// Integer-coordinate form of GdipDrawImageRect.
GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, int32_t x, int32_t y, int32_t width, int32_t height);
// points holds count corners, given as upper-left, upper-right, lower-left; the fourth corner
// follows as upper-right plus lower-left minus upper-left, e.g. (0,0), (100,0), (20,50) give
// (120,50), so the picture can be sheared as well as scaled.
GpStatus GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const GpPointF* points, int32_t count);
// Integer-coordinate form of GdipDrawImagePoints.
GpStatus GdipDrawImagePointsI(GpGraphics* graphics, GpImage* image, const GpPoint* points, int32_t count);
// Draws only the source rectangle of the picture, with its upper-left corner at (x, y); with
// sourceUnit in inches on a 96-dpi picture, a 0.5 by 1 source covers 48 by 96 pixels.
GpStatus GdipDrawImagePointRect(GpGraphics* graphics,
                                GpImage* image,
                                float x,
                                float y,
                                float sourceX,
                                float sourceY,
                                float sourceWidth,
                                float sourceHeight,
                                int32_t sourceUnit);
// Integer-coordinate form of GdipDrawImagePointRect.
GpStatus GdipDrawImagePointRectI(GpGraphics* graphics,
                                 GpImage* image,
                                 int32_t x,
                                 int32_t y,
                                 int32_t sourceX,
                                 int32_t sourceY,
                                 int32_t sourceWidth,
                                 int32_t sourceHeight,
                                 int32_t sourceUnit);
// Maps the source rectangle, measured in sourceUnit, onto the destination rectangle at (x, y) with
// size width by height; attributes, callback and callbackData are the attributes object and abort
// hook declared above.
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
                               const GpImageAttributes* attributes,
                               DrawImageAbort callback,
                               void* callbackData);
// Integer-coordinate form of GdipDrawImageRectRect.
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
                                void* callbackData);
// Like GdipDrawImageRectRect, but the destination is the parallelogram set by points, as in
// GdipDrawImagePoints.
GpStatus GdipDrawImagePointsRect(GpGraphics* graphics,
                                 GpImage* image,
                                 const GpPointF* points,
                                 int32_t count,
                                 float sourceX,
                                 float sourceY,
                                 float sourceWidth,
                                 float sourceHeight,
                                 int32_t sourceUnit,
                                 const GpImageAttributes* attributes,
                                 DrawImageAbort callback,
                                 void* callbackData);
// Integer-coordinate form of GdipDrawImagePointsRect.
GpStatus GdipDrawImagePointsRectI(GpGraphics* graphics,
                                  GpImage* image,
                                  const GpPoint* points,
                                  int32_t count,
                                  int32_t sourceX,
                                  int32_t sourceY,
                                  int32_t sourceWidth,
                                  int32_t sourceHeight,
                                  int32_t sourceUnit,
                                  const GpImageAttributes* attributes,
                                  DrawImageAbort callback,
                                  void* callbackData);

// Metafile enumeration: InvalidParameter for a null graphics, image or callback, else NotImplemented.
GpStatus GdipEnumerateMetafileDestPoint(GpGraphics* graphics,
                                        const GpImage* metafile,
                                        const GpPointF* destination,
                                        EnumerateMetafileProc callback,
                                        void* callbackData,
                                        const GpImageAttributes* attributes);
// Integer-coordinate form of GdipEnumerateMetafileDestPoint.
GpStatus GdipEnumerateMetafileDestPointI(GpGraphics* graphics,
                                         const GpImage* metafile,
                                         const GpPoint* destination,
                                         EnumerateMetafileProc callback,
                                         void* callbackData,
                                         const GpImageAttributes* attributes);
// Takes count destination points, in the corner order the drawing calls use.
GpStatus GdipEnumerateMetafileDestPoints(GpGraphics* graphics,
                                         const GpImage* metafile,
                                         const GpPointF* destination,
                                         int32_t count,
                                         EnumerateMetafileProc callback,
                                         void* callbackData,
                                         const GpImageAttributes* attributes);
// Integer-coordinate form of GdipEnumerateMetafileDestPoints.
GpStatus GdipEnumerateMetafileDestPointsI(GpGraphics* graphics,
                                          const GpImage* metafile,
                                          const GpPoint* destination,
                                          int32_t count,
                                          EnumerateMetafileProc callback,
                                          void* callbackData,
                                          const GpImageAttributes* attributes);
// The destination is a rectangle rather than a point.
GpStatus GdipEnumerateMetafileDestRect(GpGraphics* graphics,
                                       const GpImage* metafile,
                                       const GpRectF* destination,
                                       EnumerateMetafileProc callback,
                                       void* callbackData,
                                       const GpImageAttributes* attributes);
// Integer-coordinate form of GdipEnumerateMetafileDestRect.
GpStatus GdipEnumerateMetafileDestRectI(GpGraphics* graphics,
                                        const GpImage* metafile,
                                        const GpRect* destination,
                                        EnumerateMetafileProc callback,
                                        void* callbackData,
                                        const GpImageAttributes* attributes);
// Adds a source rectangle in sourceUnit to the single-point destination.
GpStatus GdipEnumerateMetafileSrcRectDestPoint(GpGraphics* graphics,
                                               const GpImage* metafile,
                                               const GpPointF* destination,
                                               const GpRectF* source,
                                               int32_t sourceUnit,
                                               EnumerateMetafileProc callback,
                                               void* callbackData,
                                               const GpImageAttributes* attributes);
// Integer-coordinate form of GdipEnumerateMetafileSrcRectDestPoint.
GpStatus GdipEnumerateMetafileSrcRectDestPointI(GpGraphics* graphics,
                                                const GpImage* metafile,
                                                const GpPoint* destination,
                                                const GpRect* source,
                                                int32_t sourceUnit,
                                                EnumerateMetafileProc callback,
                                                void* callbackData,
                                                const GpImageAttributes* attributes);
// Source rectangle with count destination points.
GpStatus GdipEnumerateMetafileSrcRectDestPoints(GpGraphics* graphics,
                                                const GpImage* metafile,
                                                const GpPointF* destination,
                                                int32_t count,
                                                const GpRectF* source,
                                                int32_t sourceUnit,
                                                EnumerateMetafileProc callback,
                                                void* callbackData,
                                                const GpImageAttributes* attributes);
// Integer-coordinate form of GdipEnumerateMetafileSrcRectDestPoints.
GpStatus GdipEnumerateMetafileSrcRectDestPointsI(GpGraphics* graphics,
                                                 const GpImage* metafile,
                                                 const GpPoint* destination,
                                                 int32_t count,
                                                 const GpRect* source,
                                                 int32_t sourceUnit,
                                                 EnumerateMetafileProc callback,
                                                 void* callbackData,
                                                 const GpImageAttributes* attributes);
// Source rectangle mapped onto a destination rectangle.
GpStatus GdipEnumerateMetafileSrcRectDestRect(GpGraphics* graphics,
                                              const GpImage* metafile,
                                              const GpRectF* destination,
                                              const GpRectF* source,
                                              int32_t sourceUnit,
                                              EnumerateMetafileProc callback,
                                              void* callbackData,
                                              const GpImageAttributes* attributes);
// Integer-coordinate form of GdipEnumerateMetafileSrcRectDestRect.
GpStatus GdipEnumerateMetafileSrcRectDestRectI(GpGraphics* graphics,
                                               const GpImage* metafile,
                                               const GpRect* destination,
                                               const GpRect* source,
                                               int32_t sourceUnit,
                                               EnumerateMetafileProc callback,
                                               void* callbackData,
                                               const GpImageAttributes* attributes);
