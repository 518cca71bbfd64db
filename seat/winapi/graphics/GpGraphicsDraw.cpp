/*
 * Turns each GDI+ draw call into a QPainterPath and strokes it with the pen through one shared
 * routine, Stroke. The public entry points only build geometry: straight segments, Bezier runs,
 * rectangles, ellipses, arcs, pies, cardinal curves or a caller's path. StrokePoints or Curve3
 * first check the length of any point list. Stroke opens a GpPainter on the graphics and converts
 * the pen with GpQPen. It then either strokes the path with Qt or, for pens that GpPenDrawnAsArea
 * reports as areas, fills the outline that GpPenArea builds. Integer variants either convert to
 * float and call the float entry point or share its template.
 */
#include "seat/winapi/graphics/GpGraphicsDraw.h"

#include "seat/winapi/graphics/GpPainter.h"
#include "seat/winapi/graphics/GpPen.h"
#include "seat/winapi/graphics/GpPenCaps.h"
#include "seat/winapi/regions/GpPath.h"
#include "seat/winapi/regions/GpShapes.h"

namespace {

// The tension for GdipDrawCurve, GdipDrawClosedCurve and their integer forms, which take none from
// the caller.
constexpr float DefaultTension = 0.5f;

// Every draw call here ends in this routine. A null graphics or pen gives InvalidParameter. If the
// painter fails to open or is not drawing, the routine returns whatever status the painter holds
// and never touches the path. Otherwise it picks one of three ways to put the pen on the target
// and returns the painter status afterwards.
GpStatus Stroke(GpGraphics* graphics, const GpPen* pen, const QPainterPath& path)
{
    if (!graphics || !pen) {
        return GpStatus::InvalidParameter;
    }
    GpPainter painter(graphics);
    if (painter.Status() != GpStatus::Ok || !painter.IsDrawing()) {
        return painter.Status();
    }
    const QPen qpen = GpQPen(*pen, *graphics);
    QPainter& target = painter.Painter();
    // Qt's own stroker is used when the pen is not to be drawn as an area or has no positive
    // width. A zero width in Qt is a one-pixel cosmetic line, so zero-width pens never reach
    // GpPenArea.
    if (!GpPenDrawnAsArea(*pen) || qpen.widthF() <= 0) {
        target.strokePath(path, qpen);
    } else if (qpen.isCosmetic()) {
        // The width is in device pixels: the area is worked out there.
        const QTransform toDevice = target.transform();
        // The brush transform is composed with the world transform. Once the painter transform is
        // reset below, the brush pattern still lands where it would have under the world
        // transform.
        QBrush brush = qpen.brush();
        brush.setTransform(brush.transform() * toDevice);
        target.save();
        // The outline is already mapped to device space, so the painter transform is reset to keep
        // it from being transformed a second time. The save and restore calls put the world
        // transform back for later drawing on this painter.
        target.resetTransform();
        target.fillPath(GpPenArea(*pen, qpen, toDevice.map(path)), brush);
        target.restore();
    } else {
        // A non-cosmetic width is in world units, so the outline is built from the untransformed
        // path and the painter transform maps it with everything else.
        target.fillPath(GpPenArea(*pen, qpen, path), qpen.brush());
    }
    return painter.Status();
}

// A point list of at least minimum points (and, with step, of minimum + a multiple of step), made into
// a path by build.
template <typename Point, typename Build>
GpStatus StrokePoints(GpGraphics* graphics,
                      const GpPen* pen,
                      const Point* points,
                      int32_t count,
                      int32_t minimum,
                      int32_t step,
                      Build build)
{
    // Example for Beziers (minimum 4, step 3): count 7 passes because (7 - 4) % 3 is 0, and count
    // 6 fails with 2 left over. A step of 1 switches the modulo test off, so any count at or above
    // minimum passes. A null points is rejected before QtPoints reads it.
    if (!graphics || !pen || !points || count < minimum || (step > 1 && (count - minimum) % step != 0)) {
        return GpStatus::InvalidParameter;
    }
    // build receives the points already converted by QtPoints, so one builder serves both GpPointF
    // and GpPoint lists.
    return Stroke(graphics, pen, build(QtPoints(points, count)));
}

// Joins the points in order with straight segments and closes back to the first point when closed
// is set. points[0] is read unconditionally, so at least one point is required; StrokePoints
// guarantees two.
QPainterPath Lines(const QVector<QPointF>& points, bool closed)
{
    QPainterPath path;
    path.moveTo(points[0]);
    for (qsizetype i = 1; i < points.size(); ++i) {
        path.lineTo(points[i]);
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

// Reads a start point followed by groups of three: two control points, then an end point. Each
// group is one cubic that starts where the previous one ended. With 7 points, i takes 1 and then
// 4, giving cubics through points 1 to 3 and 4 to 6. A trailing group of fewer than three points
// fails the i + 2 test and is dropped.
QPainterPath Beziers(const QVector<QPointF>& points)
{
    QPainterPath path;
    path.moveTo(points[0]);
    for (qsizetype i = 1; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    return path;
}

// Each rectangle becomes its own closed subpath, so the pen outlines every rectangle separately,
// even where rectangles overlap.
QPainterPath Rectangles(const QVector<QRectF>& rects)
{
    QPainterPath path;
    for (const QRectF& rect : rects) {
        path.addRect(rect);
    }
    return path;
}

// Rejects a null graphics, pen or rects, and a count of zero or less. Each rectangle is converted
// with ToQ, and all of them are stroked as one path in a single Stroke call.
template <typename Rect> GpStatus StrokeRects(GpGraphics* graphics, const GpPen* pen, const Rect* rects, int32_t count)
{
    if (!graphics || !pen || !rects || count <= 0) {
        return GpStatus::InvalidParameter;
    }
    QVector<QRectF> converted;
    for (int32_t i = 0; i < count; ++i) {
        converted.append(ToQ(rects[i]));
    }
    return Stroke(graphics, pen, Rectangles(converted));
}

// Passes the whole point list, the tension, the closed flag, offset and segments straight to
// CurveShape and strokes the result. Nothing is checked here, so callers must validate first.
GpStatus Curve(GpGraphics* graphics,
               const GpPen* pen,
               const QVector<QPointF>& points,
               double tension,
               bool closed,
               int offset = 0,
               int segments = -1)
{
    return Stroke(graphics, pen, CurveShape(points, tension, closed, offset, segments));
}

template <typename Point>
GpStatus Curve3(GpGraphics* graphics,
                const GpPen* pen,
                const Point* points,
                int32_t count,
                int32_t offset,
                int32_t numberOfSegments,
                float tension)
{
    // count points make count - 1 segments, and the chosen run must fit inside them. Example:
    // count 5 gives 4 segments. Offset 1 with 3 segments ends at 4 and passes; offset 2 with 3
    // segments ends at 5 and fails.
    if (!graphics || !pen || !points || count < 2 || offset < 0 || numberOfSegments < 1 ||
        offset + numberOfSegments > count - 1) {
        return GpStatus::InvalidParameter;
    }
    // The full point list is handed on, not just the chosen run, and the curve is left open.
    return Curve(graphics, pen, QtPoints(points, count), tension, false, offset, numberOfSegments);
}

} // namespace

// A single straight segment from (x1, y1) to (x2, y2). Stroke does all the checking, so equal end
// points still reach the pen.
GpStatus GdipDrawLine(GpGraphics* graphics, const GpPen* pen, float x1, float y1, float x2, float y2)
{
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    return Stroke(graphics, pen, path);
}

// The integer coordinates convert implicitly to float, so this behaves exactly like GdipDrawLine.
GpStatus GdipDrawLineI(GpGraphics* graphics, const GpPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return GdipDrawLine(graphics, pen, x1, y1, x2, y2);
}

// An open polyline; fewer than two points is InvalidParameter.
GpStatus GdipDrawLines(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count)
{
    return StrokePoints(graphics, pen, points, count, 2, 1, [](const auto& p) { return Lines(p, false); });
}

// Same as GdipDrawLines for integer points, with QtPoints doing the conversion.
GpStatus GdipDrawLinesI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count)
{
    return StrokePoints(graphics, pen, points, count, 2, 1, [](const auto& p) { return Lines(p, false); });
}

// The start and sweep angles go to ArcShape unchanged, with its last flag false. GdipDrawPie
// differs only in passing true.
GpStatus GdipDrawArc(
    GpGraphics* graphics, const GpPen* pen, float x, float y, float width, float height, float start, float sweep)
{
    return Stroke(graphics, pen, ArcShape(QRectF(x, y, width, height), start, sweep, false));
}

GpStatus GdipDrawArcI(GpGraphics* graphics,
                      const GpPen* pen,
                      int32_t x,
                      int32_t y,
                      int32_t width,
                      int32_t height,
                      float start,
                      float sweep)
{
    return GdipDrawArc(graphics, pen, x, y, width, height, start, sweep);
}

GpStatus GdipDrawBezier(GpGraphics* graphics,
                        const GpPen* pen,
                        float x1,
                        float y1,
                        float x2,
                        float y2,
                        float x3,
                        float y3,
                        float x4,
                        float y4)
{
    // The four points go through GdipDrawBeziers, so a single curve gets the same checks and
    // builder as a run of curves. Four is the smallest count that Beziers accepts.
    const GpPointF points[] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    return GdipDrawBeziers(graphics, pen, points, 4);
}

GpStatus GdipDrawBezierI(GpGraphics* graphics,
                         const GpPen* pen,
                         int32_t x1,
                         int32_t y1,
                         int32_t x2,
                         int32_t y2,
                         int32_t x3,
                         int32_t y3,
                         int32_t x4,
                         int32_t y4)
{
    const GpPoint points[] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    return GdipDrawBeziersI(graphics, pen, points, 4);
}

GpStatus GdipDrawBeziers(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count)
{
    return StrokePoints(graphics, pen, points, count, 4, 3, Beziers);
}

GpStatus GdipDrawBeziersI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count)
{
    return StrokePoints(graphics, pen, points, count, 4, 3, Beziers);
}

// A single rectangle goes through StrokeRects with a count of 1, so it is checked and built
// exactly like a batch.
GpStatus GdipDrawRectangle(GpGraphics* graphics, const GpPen* pen, float x, float y, float width, float height)
{
    const GpRectF rect{x, y, width, height};
    return StrokeRects(graphics, pen, &rect, 1);
}

GpStatus GdipDrawRectangleI(GpGraphics* graphics, const GpPen* pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const GpRect rect{x, y, width, height};
    return StrokeRects(graphics, pen, &rect, 1);
}

GpStatus GdipDrawRectangles(GpGraphics* graphics, const GpPen* pen, const GpRectF* rects, int32_t count)
{
    return StrokeRects(graphics, pen, rects, count);
}

GpStatus GdipDrawRectanglesI(GpGraphics* graphics, const GpPen* pen, const GpRect* rects, int32_t count)
{
    return StrokeRects(graphics, pen, rects, count);
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, const GpPen* pen, float x, float y, float width, float height)
{
    // The rectangle is handed to QPainterPath::addEllipse as the ellipse's bounding box.
    QPainterPath path;
    path.addEllipse(QRectF(x, y, width, height));
    return Stroke(graphics, pen, path);
}

GpStatus GdipDrawEllipseI(GpGraphics* graphics, const GpPen* pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return GdipDrawEllipse(graphics, pen, x, y, width, height);
}

GpStatus GdipDrawPie(
    GpGraphics* graphics, const GpPen* pen, float x, float y, float width, float height, float start, float sweep)
{
    return Stroke(graphics, pen, ArcShape(QRectF(x, y, width, height), start, sweep, true));
}

GpStatus GdipDrawPieI(GpGraphics* graphics,
                      const GpPen* pen,
                      int32_t x,
                      int32_t y,
                      int32_t width,
                      int32_t height,
                      float start,
                      float sweep)
{
    return GdipDrawPie(graphics, pen, x, y, width, height, start, sweep);
}

// Same minimum as GdipDrawLines, but Lines closes the subpath so the last point joins the first.
// Three points give a triangle; two points give a line drawn out and back.
GpStatus GdipDrawPolygon(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count)
{
    return StrokePoints(graphics, pen, points, count, 2, 1, [](const auto& p) { return Lines(p, true); });
}

GpStatus GdipDrawPolygonI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count)
{
    return StrokePoints(graphics, pen, points, count, 2, 1, [](const auto& p) { return Lines(p, true); });
}

GpStatus GdipDrawPath(GpGraphics* graphics, const GpPen* pen, const GpPath* path)
{
    // The path must be checked here, because path->path is read to build Stroke's argument before
    // Stroke's own null checks run.
    if (!path) {
        return GpStatus::InvalidParameter;
    }
    return Stroke(graphics, pen, path->path);
}

// Uses DefaultTension and otherwise behaves exactly like GdipDrawCurve2.
GpStatus GdipDrawCurve(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count)
{
    return GdipDrawCurve2(graphics, pen, points, count, DefaultTension);
}

GpStatus GdipDrawCurveI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count)
{
    return GdipDrawCurve2I(graphics, pen, points, count, DefaultTension);
}

// An open cardinal curve through every point; two points are enough.
GpStatus GdipDrawCurve2(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count, float tension)
{
    return StrokePoints(
        graphics, pen, points, count, 2, 1, [tension](const auto& p) { return CurveShape(p, tension, false); });
}

GpStatus GdipDrawCurve2I(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count, float tension)
{
    return StrokePoints(
        graphics, pen, points, count, 2, 1, [tension](const auto& p) { return CurveShape(p, tension, false); });
}

// All checks and the segment range come from Curve3; this function only picks the float point
// type.
GpStatus GdipDrawCurve3(GpGraphics* graphics,
                        const GpPen* pen,
                        const GpPointF* points,
                        int32_t count,
                        int32_t offset,
                        int32_t numberOfSegments,
                        float tension)
{
    return Curve3(graphics, pen, points, count, offset, numberOfSegments, tension);
}

GpStatus GdipDrawCurve3I(GpGraphics* graphics,
                         const GpPen* pen,
                         const GpPoint* points,
                         int32_t count,
                         int32_t offset,
                         int32_t numberOfSegments,
                         float tension)
{
    return Curve3(graphics, pen, points, count, offset, numberOfSegments, tension);
}

GpStatus GdipDrawClosedCurve(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count)
{
    return GdipDrawClosedCurve2(graphics, pen, points, count, DefaultTension);
}

GpStatus GdipDrawClosedCurveI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count)
{
    return GdipDrawClosedCurve2I(graphics, pen, points, count, DefaultTension);
}

// A closed curve needs at least three points, one more than the open form in GdipDrawCurve2.
GpStatus
GdipDrawClosedCurve2(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count, float tension)
{
    return StrokePoints(
        graphics, pen, points, count, 3, 1, [tension](const auto& p) { return CurveShape(p, tension, true); });
}

GpStatus
GdipDrawClosedCurve2I(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count, float tension)
{
    return StrokePoints(
        graphics, pen, points, count, 3, 1, [tension](const auto& p) { return CurveShape(p, tension, true); });
}
