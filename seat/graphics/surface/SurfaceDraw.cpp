#include "seat/graphics/surface/Surface.h"

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/graphics/surface/SurfacePacking.h"
#include "seat/winapi/graphics/GpBrush.h"
#include "seat/winapi/graphics/GpGraphicsDraw.h"
#include "seat/winapi/graphics/GpPen.h"
#include "seat/winapi/regions/GpPath.h"
#include "seat/winapi/regions/GpRegion.h"

namespace {

// Turns a pen wrapper into the GpPen handle the GDI+ calls expect.
GpPen* PenOf(const GdiPlusObject& pen)
{
    return HandleOf<GpPen>(&pen);
}

// Turns a brush wrapper into the GpBrush handle the fill calls expect.
GpBrush* BrushOf(const GdiPlusObject& brush)
{
    return HandleOf<GpBrush>(&brush);
}

} // namespace

// Draws a single segment from (x1, y1) to (x2, y2) with the pen.
bool 图形::DrawLine(const GdiPlusObject& pen, float x1, float y1, float x2, float y2)
{
    return Stored(GdipDrawLine(m_graphics, PenOf(pen), x1, y1, x2, y2));
}

bool 图形::DrawLineI(const GdiPlusObject& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return Stored(GdipDrawLineI(m_graphics, PenOf(pen), x1, y1, x2, y2));
}

// Joins consecutive points into connected segments; the list is not closed.
bool 图形::DrawLines(const GdiPlusObject& pen, const std::vector<PointF>& points)
{
    // The packed block lives until the function returns, so the pointer from Data stays valid
    // through the whole GDI+ call, and Count gives the element count GDI+ reads.
    const Packed<GpPointF> block(points);
    return Stored(GdipDrawLines(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

bool 图形::DrawLinesI(const GdiPlusObject& pen, const std::vector<Point>& points)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipDrawLinesI(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

// start and sweep are angles in degrees, measured clockwise from the x axis along the ellipse that
// fills the given rectangle.
bool 图形::DrawArc(const GdiPlusObject& pen, float x, float y, float width, float height, float start, float sweep)
{
    return Stored(GdipDrawArc(m_graphics, PenOf(pen), x, y, width, height, start, sweep));
}

bool 图形::DrawArcI(
    const GdiPlusObject& pen, int32_t x, int32_t y, int32_t width, int32_t height, float start, float sweep)
{
    return Stored(GdipDrawArcI(m_graphics, PenOf(pen), x, y, width, height, start, sweep));
}

// Four points in order: start, first control point, second control point, end.
bool 图形::DrawBezier(
    const GdiPlusObject& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    return Stored(GdipDrawBezier(m_graphics, PenOf(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

bool 图形::DrawBezierI(const GdiPlusObject& pen,
                       int32_t x1,
                       int32_t y1,
                       int32_t x2,
                       int32_t y2,
                       int32_t x3,
                       int32_t y3,
                       int32_t x4,
                       int32_t y4)
{
    return Stored(GdipDrawBezierI(m_graphics, PenOf(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

// GDI+ reads the list as a start point followed by groups of three (two control points and an
// end), so it needs 3n + 1 points, for example 4 or 7.
bool 图形::DrawBeziers(const GdiPlusObject& pen, const std::vector<PointF>& points)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipDrawBeziers(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

bool 图形::DrawBeziersI(const GdiPlusObject& pen, const std::vector<Point>& points)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipDrawBeziersI(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

// Outlines the rectangle at x, y with the given width and height, not right and bottom edges.
bool 图形::DrawRectangle(const GdiPlusObject& pen, float x, float y, float width, float height)
{
    return Stored(GdipDrawRectangle(m_graphics, PenOf(pen), x, y, width, height));
}

bool 图形::DrawRectangleI(const GdiPlusObject& pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Stored(GdipDrawRectangleI(m_graphics, PenOf(pen), x, y, width, height));
}

// Every rectangle in the list is drawn with the same pen in one call.
bool 图形::DrawRectangles(const GdiPlusObject& pen, const std::vector<RectF>& rects)
{
    const Packed<GpRectF> block(rects);
    return Stored(GdipDrawRectangles(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

bool 图形::DrawRectanglesI(const GdiPlusObject& pen, const std::vector<Rect>& rects)
{
    const Packed<GpRect> block(rects);
    return Stored(GdipDrawRectanglesI(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

// Outlines the ellipse that fills the rectangle at x, y with width and height.
bool 图形::DrawEllipse(const GdiPlusObject& pen, float x, float y, float width, float height)
{
    return Stored(GdipDrawEllipse(m_graphics, PenOf(pen), x, y, width, height));
}

bool 图形::DrawEllipseI(const GdiPlusObject& pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Stored(GdipDrawEllipseI(m_graphics, PenOf(pen), x, y, width, height));
}

// Draws the arc given by start and sweep plus the two radii from the centre that close it.
bool 图形::DrawPie(const GdiPlusObject& pen, float x, float y, float width, float height, float start, float sweep)
{
    return Stored(GdipDrawPie(m_graphics, PenOf(pen), x, y, width, height, start, sweep));
}

bool 图形::DrawPieI(
    const GdiPlusObject& pen, int32_t x, int32_t y, int32_t width, int32_t height, float start, float sweep)
{
    return Stored(GdipDrawPieI(m_graphics, PenOf(pen), x, y, width, height, start, sweep));
}

// The last point is joined back to the first, so the outline is always closed.
bool 图形::DrawPolygon(const GdiPlusObject& pen, const std::vector<PointF>& points)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipDrawPolygon(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

bool 图形::DrawPolygonI(const GdiPlusObject& pen, const std::vector<Point>& points)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipDrawPolygonI(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

// The path handle is read from its wrapper in the same way as pens.
bool 图形::DrawPath(const GdiPlusObject& pen, const GdiPlusObject& path)
{
    return Stored(GdipDrawPath(m_graphics, PenOf(pen), HandleOf<GpPath>(&path)));
}

// Draws a cardinal spline through every point with the default tension.
bool 图形::DrawCurve(const GdiPlusObject& pen, const std::vector<PointF>& points)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipDrawCurve(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

bool 图形::DrawCurveI(const GdiPlusObject& pen, const std::vector<Point>& points)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipDrawCurveI(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

// A tension of 0 gives straight segments between the points; larger values bend the curve more.
bool 图形::DrawCurve2(const GdiPlusObject& pen, const std::vector<PointF>& points, float tension)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipDrawCurve2(m_graphics, PenOf(pen), block.Data(), block.Count(), tension));
}

bool 图形::DrawCurve2I(const GdiPlusObject& pen, const std::vector<Point>& points, float tension)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipDrawCurve2I(m_graphics, PenOf(pen), block.Data(), block.Count(), tension));
}

// offset is the index of the first point drawn and segments the number of spline segments after
// it; the neighbouring points still shape the curve.
bool 图形::DrawCurve3(
    const GdiPlusObject& pen, const std::vector<PointF>& points, int32_t offset, int32_t segments, float tension)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipDrawCurve3(m_graphics, PenOf(pen), block.Data(), block.Count(), offset, segments, tension));
}

bool 图形::DrawCurve3I(
    const GdiPlusObject& pen, const std::vector<Point>& points, int32_t offset, int32_t segments, float tension)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipDrawCurve3I(m_graphics, PenOf(pen), block.Data(), block.Count(), offset, segments, tension));
}

// Closed cardinal spline: the curve runs from the last point back to the first.
bool 图形::DrawClosedCurve(const GdiPlusObject& pen, const std::vector<PointF>& points)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipDrawClosedCurve(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

bool 图形::DrawClosedCurveI(const GdiPlusObject& pen, const std::vector<Point>& points)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipDrawClosedCurveI(m_graphics, PenOf(pen), block.Data(), block.Count()));
}

bool 图形::DrawClosedCurve2(const GdiPlusObject& pen, const std::vector<PointF>& points, float tension)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipDrawClosedCurve2(m_graphics, PenOf(pen), block.Data(), block.Count(), tension));
}

bool 图形::DrawClosedCurve2I(const GdiPlusObject& pen, const std::vector<Point>& points, float tension)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipDrawClosedCurve2I(m_graphics, PenOf(pen), block.Data(), block.Count(), tension));
}

// Fills the whole drawing area with one ARGB colour, ignoring any pen or brush.
bool 图形::GraphicsClear(uint32_t colour)
{
    return Stored(GdipGraphicsClear(m_graphics, colour));
}

// Fills the inside of the rectangle at x, y with the given width and height.
bool 图形::FillRectangle(const GdiPlusObject& brush, float x, float y, float width, float height)
{
    return Stored(GdipFillRectangle(m_graphics, BrushOf(brush), x, y, width, height));
}

// Unpacks the rectangle into the same float GDI+ call FillRectangle uses.
bool 图形::FillRectangleRect(const GdiPlusObject& brush, const RectF& rect)
{
    return Stored(GdipFillRectangle(m_graphics, BrushOf(brush), rect.X, rect.Y, rect.Width, rect.Height));
}

bool 图形::FillRectangleI(const GdiPlusObject& brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Stored(GdipFillRectangleI(m_graphics, BrushOf(brush), x, y, width, height));
}

// Fills every rectangle in the list with the same brush in one call.
bool 图形::FillRectangles(const GdiPlusObject& brush, const std::vector<RectF>& rects)
{
    const Packed<GpRectF> block(rects);
    return Stored(GdipFillRectangles(m_graphics, BrushOf(brush), block.Data(), block.Count()));
}

bool 图形::FillRectanglesI(const GdiPlusObject& brush, const std::vector<Rect>& rects)
{
    const Packed<GpRect> block(rects);
    return Stored(GdipFillRectanglesI(m_graphics, BrushOf(brush), block.Data(), block.Count()));
}

// fillMode chooses between alternate and winding filling, which matters where the outline crosses
// itself.
bool 图形::FillPolygon(const GdiPlusObject& brush, const std::vector<PointF>& points, int32_t fillMode)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipFillPolygon(m_graphics, BrushOf(brush), block.Data(), block.Count(), fillMode));
}

bool 图形::FillPolygonI(const GdiPlusObject& brush, const std::vector<Point>& points, int32_t fillMode)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipFillPolygonI(m_graphics, BrushOf(brush), block.Data(), block.Count(), fillMode));
}

bool 图形::FillEllipse(const GdiPlusObject& brush, float x, float y, float width, float height)
{
    return Stored(GdipFillEllipse(m_graphics, BrushOf(brush), x, y, width, height));
}

bool 图形::FillEllipseI(const GdiPlusObject& brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Stored(GdipFillEllipseI(m_graphics, BrushOf(brush), x, y, width, height));
}

// Fills the wedge between the two radii and the arc given by start and sweep.
bool 图形::FillPie(const GdiPlusObject& brush, float x, float y, float width, float height, float start, float sweep)
{
    return Stored(GdipFillPie(m_graphics, BrushOf(brush), x, y, width, height, start, sweep));
}

bool 图形::FillPieI(
    const GdiPlusObject& brush, int32_t x, int32_t y, int32_t width, int32_t height, float start, float sweep)
{
    return Stored(GdipFillPieI(m_graphics, BrushOf(brush), x, y, width, height, start, sweep));
}

// Fills the area the path encloses, using the path's own fill mode.
bool 图形::FillPath(const GdiPlusObject& brush, const GdiPlusObject& path)
{
    return Stored(GdipFillPath(m_graphics, BrushOf(brush), HandleOf<GpPath>(&path)));
}

bool 图形::FillClosedCurve(const GdiPlusObject& brush, const std::vector<PointF>& points)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipFillClosedCurve(m_graphics, BrushOf(brush), block.Data(), block.Count()));
}

// The same closed spline as the outline forms, filled using fillMode.
bool 图形::FillClosedCurve2(const GdiPlusObject& brush,
                            const std::vector<PointF>& points,
                            float tension,
                            int32_t fillMode)
{
    const Packed<GpPointF> block(points);
    return Stored(GdipFillClosedCurve2(m_graphics, BrushOf(brush), block.Data(), block.Count(), tension, fillMode));
}

bool 图形::FillClosedCurveI(const GdiPlusObject& brush, const std::vector<Point>& points)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipFillClosedCurveI(m_graphics, BrushOf(brush), block.Data(), block.Count()));
}

bool 图形::FillClosedCurve2I(const GdiPlusObject& brush,
                             const std::vector<Point>& points,
                             float tension,
                             int32_t fillMode)
{
    const Packed<GpPoint> block(points);
    return Stored(GdipFillClosedCurve2I(m_graphics, BrushOf(brush), block.Data(), block.Count(), tension, fillMode));
}

// Fills the region through its GpRegion handle.
bool 图形::FillRegion(const GdiPlusObject& brush, const GdiPlusObject& region)
{
    return Stored(GdipFillRegion(m_graphics, BrushOf(brush), HandleOf<GpRegion>(&region)));
}
