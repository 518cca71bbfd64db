/*
 * Plays a metafile record by record through a caller's callback for the methods of 图形. There is
 * one method for each way of placing it: at a point, on a list of points or in a rectangle, with
 * or without a source rectangle in a given unit, and each in a float and an integer form. Every
 * method converts the wrapper's records to GDI+ structures with Native or Packed, and takes the
 * metafile and optional attribute handles through HandleOf. It then hands the GDI+ status to
 * Stored and returns Stored's bool. The converted values are locals that last only until the GDI+
 * call returns.
 */
#include "seat/graphics/surface/Surface.h"

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/graphics/surface/SurfacePacking.h"
#include "seat/winapi/imaging/images/GpImage.h"

namespace {

// The Native overloads copy the wrapper's points and rectangles field by field into the GDI+
// layout, with X, Y, Width and Height in that order. Float forms stay float and integer forms stay
// integer, so no rounding happens on the way in.
GpPointF Native(const PointF& p)
{
    return GpPointF{p.X, p.Y};
}

GpPoint Native(const Point& p)
{
    return GpPoint{p.X, p.Y};
}

GpRectF Native(const RectF& r)
{
    return GpRectF{r.X, r.Y, r.Width, r.Height};
}

GpRect Native(const Rect& r)
{
    return GpRect{r.X, r.Y, r.Width, r.Height};
}

// Looks up the GDI+ image handle behind a metafile wrapper. The metafile is taken by reference, so
// a wrapper object must always exist.
const GpImage* MetafileOf(const GdiPlusObject& metafile)
{
    return HandleOf<GpImage>(&metafile);
}

// Attributes are optional, so the pointer is handed to HandleOf exactly as the caller gave it,
// null included.
const GpImageAttributes* AttributesOf(const GdiPlusObject* attributes)
{
    return HandleOf<GpImageAttributes>(attributes);
}

} // namespace

// GDI+ walks the metafile records and calls callback for each one, passing data through untouched.
// The metafile is placed with its upper-left corner at destination.
bool 图形::EnumerateMetafileDestPoint(const GdiPlusObject& metafile,
                                      const PointF& destination,
                                      EnumerateMetafileProc callback,
                                      void* data,
                                      const GdiPlusObject* attributes)
{
    // point is a local whose address stays valid for the whole enumeration, because the callbacks
    // all run inside this one call.
    const GpPointF point = Native(destination);
    return Stored(GdipEnumerateMetafileDestPoint(
        m_graphics, MetafileOf(metafile), &point, callback, data, AttributesOf(attributes)));
}

// Integer form of EnumerateMetafileDestPoint: destination is converted to a GpPoint rather than a
// GpPointF, with the same callback and data flow.
bool 图形::EnumerateMetafileDestPointI(const GdiPlusObject& metafile,
                                       const Point& destination,
                                       EnumerateMetafileProc callback,
                                       void* data,
                                       const GdiPlusObject* attributes)
{
    const GpPoint point = Native(destination);
    return Stored(GdipEnumerateMetafileDestPointI(
        m_graphics, MetafileOf(metafile), &point, callback, data, AttributesOf(attributes)));
}

// Takes the destination as a list of points. Packed turns the list into one contiguous GpPointF
// block with its count as int32_t, and an empty list reaches GDI+ as a null pointer with count 0.
bool 图形::EnumerateMetafileDestPoints(const GdiPlusObject& metafile,
                                       const std::vector<PointF>& destination,
                                       EnumerateMetafileProc callback,
                                       void* data,
                                       const GdiPlusObject* attributes)
{
    // block must stay alive through the call because GDI+ reads Data() during it. For example, a
    // list of 3 points gives Count() 3.
    const Packed<GpPointF> block(destination);
    return Stored(GdipEnumerateMetafileDestPoints(
        m_graphics, MetafileOf(metafile), block.Data(), block.Count(), callback, data, AttributesOf(attributes)));
}

// Same flow as EnumerateMetafileDestPoints, but Packed builds GpPoint entries from the integer
// points.
bool 图形::EnumerateMetafileDestPointsI(const GdiPlusObject& metafile,
                                        const std::vector<Point>& destination,
                                        EnumerateMetafileProc callback,
                                        void* data,
                                        const GdiPlusObject* attributes)
{
    const Packed<GpPoint> block(destination);
    return Stored(GdipEnumerateMetafileDestPointsI(
        m_graphics, MetafileOf(metafile), block.Data(), block.Count(), callback, data, AttributesOf(attributes)));
}

// The metafile is fitted into the destination rectangle rather than anchored at a point.
bool 图形::EnumerateMetafileDestRect(const GdiPlusObject& metafile,
                                     const RectF& destination,
                                     EnumerateMetafileProc callback,
                                     void* data,
                                     const GdiPlusObject* attributes)
{
    const GpRectF rect = Native(destination);
    return Stored(GdipEnumerateMetafileDestRect(
        m_graphics, MetafileOf(metafile), &rect, callback, data, AttributesOf(attributes)));
}

bool 图形::EnumerateMetafileDestRectI(const GdiPlusObject& metafile,
                                      const Rect& destination,
                                      EnumerateMetafileProc callback,
                                      void* data,
                                      const GdiPlusObject* attributes)
{
    const GpRect rect = Native(destination);
    return Stored(GdipEnumerateMetafileDestRectI(
        m_graphics, MetafileOf(metafile), &rect, callback, data, AttributesOf(attributes)));
}

// Only the part of the metafile inside source, measured in sourceUnit, is enumerated and placed at
// destination. sourceUnit is passed through as a raw int32_t, so its accepted range is whatever
// GDI+ accepts.
bool 图形::EnumerateMetafileSrcRectDestPoint(const GdiPlusObject& metafile,
                                             const PointF& destination,
                                             const RectF& source,
                                             int32_t sourceUnit,
                                             EnumerateMetafileProc callback,
                                             void* data,
                                             const GdiPlusObject* attributes)
{
    // Both structures are converted before the call so that both addresses stay valid for the
    // whole enumeration.
    const GpPointF point = Native(destination);
    const GpRectF rect = Native(source);
    return Stored(GdipEnumerateMetafileSrcRectDestPoint(
        m_graphics, MetafileOf(metafile), &point, &rect, sourceUnit, callback, data, AttributesOf(attributes)));
}

bool 图形::EnumerateMetafileSrcRectDestPointI(const GdiPlusObject& metafile,
                                              const Point& destination,
                                              const Rect& source,
                                              int32_t sourceUnit,
                                              EnumerateMetafileProc callback,
                                              void* data,
                                              const GdiPlusObject* attributes)
{
    const GpPoint point = Native(destination);
    const GpRect rect = Native(source);
    return Stored(GdipEnumerateMetafileSrcRectDestPointI(
        m_graphics, MetafileOf(metafile), &point, &rect, sourceUnit, callback, data, AttributesOf(attributes)));
}

// Combines the packed destination list with a source rectangle. The point count comes from Packed,
// and the source rectangle is a single local.
bool 图形::EnumerateMetafileSrcRectDestPoints(const GdiPlusObject& metafile,
                                              const std::vector<PointF>& destination,
                                              const RectF& source,
                                              int32_t sourceUnit,
                                              EnumerateMetafileProc callback,
                                              void* data,
                                              const GdiPlusObject* attributes)
{
    const Packed<GpPointF> block(destination);
    const GpRectF rect = Native(source);
    return Stored(GdipEnumerateMetafileSrcRectDestPoints(m_graphics,
                                                         MetafileOf(metafile),
                                                         block.Data(),
                                                         block.Count(),
                                                         &rect,
                                                         sourceUnit,
                                                         callback,
                                                         data,
                                                         AttributesOf(attributes)));
}

// Integer form of EnumerateMetafileSrcRectDestPoints, using a GpPoint block and a GpRect source.
bool 图形::EnumerateMetafileSrcRectDestPointsI(const GdiPlusObject& metafile,
                                               const std::vector<Point>& destination,
                                               const Rect& source,
                                               int32_t sourceUnit,
                                               EnumerateMetafileProc callback,
                                               void* data,
                                               const GdiPlusObject* attributes)
{
    const Packed<GpPoint> block(destination);
    const GpRect rect = Native(source);
    return Stored(GdipEnumerateMetafileSrcRectDestPointsI(m_graphics,
                                                          MetafileOf(metafile),
                                                          block.Data(),
                                                          block.Count(),
                                                          &rect,
                                                          sourceUnit,
                                                          callback,
                                                          data,
                                                          AttributesOf(attributes)));
}

// Maps source onto destination. For example, when sourceUnit matches the page unit, a 100 by 50
// source drawn into a 200 by 100 destination scales every record by 2 on both axes.
bool 图形::EnumerateMetafileSrcRectDestRect(const GdiPlusObject& metafile,
                                            const RectF& destination,
                                            const RectF& source,
                                            int32_t sourceUnit,
                                            EnumerateMetafileProc callback,
                                            void* data,
                                            const GdiPlusObject* attributes)
{
    const GpRectF to = Native(destination);
    const GpRectF from = Native(source);
    return Stored(GdipEnumerateMetafileSrcRectDestRect(
        m_graphics, MetafileOf(metafile), &to, &from, sourceUnit, callback, data, AttributesOf(attributes)));
}

// Integer form of EnumerateMetafileSrcRectDestRect; to and from are locals that live until GDI+
// returns.
bool 图形::EnumerateMetafileSrcRectDestRectI(const GdiPlusObject& metafile,
                                             const Rect& destination,
                                             const Rect& source,
                                             int32_t sourceUnit,
                                             EnumerateMetafileProc callback,
                                             void* data,
                                             const GdiPlusObject* attributes)
{
    const GpRect to = Native(destination);
    const GpRect from = Native(source);
    return Stored(GdipEnumerateMetafileSrcRectDestRectI(
        m_graphics, MetafileOf(metafile), &to, &from, sourceUnit, callback, data, AttributesOf(attributes)));
}
