/*
 * Fills areas with a brush. Each entry point checks its arguments, builds one QPainterPath and
 * sets the fill rule where the caller chooses one. It then passes the path to Fill, which opens a
 * GpPainter on the graphics and fills with the brush converted by GpQBrush. GdipGraphicsClear
 * alone bypasses Fill and paints the whole device with a plain colour.
 */
#include "seat/winapi/graphics/GpBrush.h"
#include "seat/winapi/graphics/GpGraphicsDraw.h"
#include "seat/winapi/graphics/GpPainter.h"
#include "seat/winapi/regions/GpPath.h"
#include "seat/winapi/regions/GpRegion.h"
#include "seat/winapi/regions/GpShapes.h"

namespace {

// The tension for GdipFillClosedCurve and its integer form, which take none from the caller.
constexpr float DefaultTension = 0.5f;

// A null graphics or brush gives InvalidParameter. The path is filled only when the painter opened
// with Ok and is drawing; otherwise nothing is drawn. Either way the painter's status is returned.
GpStatus Fill(GpGraphics* graphics, const GpBrush* brush, const QPainterPath& area)
{
    if (!graphics || !brush) {
        return GpStatus::InvalidParameter;
    }
    GpPainter painter(graphics);
    if (painter.Status() == GpStatus::Ok && painter.IsDrawing()) {
        painter.Painter().fillPath(area, GpQBrush(*brush));
    }
    return painter.Status();
}

// Maps GDI+ fill mode 1 to winding and any other value to odd-even. Callers that accept a mode
// from the caller reject values other than 0 and 1 before calling this.
Qt::FillRule Rule(int32_t fillMode)
{
    return fillMode == 1 ? Qt::WindingFill : Qt::OddEvenFill;
}

template <typename Rect>
GpStatus FillRects(GpGraphics* graphics, const GpBrush* brush, const Rect* rects, int32_t count)
{
    if (!graphics || !brush || !rects || count <= 0) {
        return GpStatus::InvalidParameter;
    }
    // All the rectangles share one path and one fill, using QPainterPath's default fill rule.
    QPainterPath area;
    for (int32_t i = 0; i < count; ++i) {
        area.addRect(ToQ(rects[i]));
    }
    return Fill(graphics, brush, area);
}

template <typename Point>
GpStatus FillPolygonOf(GpGraphics* graphics, const GpBrush* brush, const Point* points, int32_t count, int32_t mode)
{
    // A single point passes this check.
    if (!graphics || !brush || !points || count < 1 || (mode != 0 && mode != 1)) {
        return GpStatus::InvalidParameter;
    }
    QPainterPath area;
    area.addPolygon(QPolygonF(QtPoints(points, count)));
    // closeSubpath joins the last point back to the first, so the outline is closed before the
    // fill rule is applied.
    area.closeSubpath();
    area.setFillRule(Rule(mode));
    return Fill(graphics, brush, area);
}

template <typename Point>
GpStatus
FillCurve(GpGraphics* graphics, const GpBrush* brush, const Point* points, int32_t count, float tension, int32_t mode)
{
    // Three points are the fewest a closed curve accepts, the same minimum as
    // GdipDrawClosedCurve2.
    if (!graphics || !brush || !points || count < 3 || (mode != 0 && mode != 1)) {
        return GpStatus::InvalidParameter;
    }
    QPainterPath area = CurveShape(QtPoints(points, count), tension, true);
    area.setFillRule(Rule(mode));
    return Fill(graphics, brush, area);
}

} // namespace

GpStatus GdipGraphicsClear(GpGraphics* graphics, uint32_t colour)
{
    GpPainter painter(graphics);
    if (painter.Status() == GpStatus::Ok && painter.IsDrawing()) {
        QPainter& p = painter.Painter();
        // Source mode replaces the target pixels with the colour, alpha included, instead of
        // blending over them. Resetting the transform makes the rectangle below cover the device's
        // full pixel size, whatever the world transform is.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.resetTransform();
        // QColor::fromRgba reads the value as 0xAARRGGBB.
        p.fillRect(QRect(0, 0, p.device()->width(), p.device()->height()), QColor::fromRgba(colour));
    }
    return painter.Status();
}

GpStatus GdipFillRectangle(GpGraphics* graphics, const GpBrush* brush, float x, float y, float width, float height)
{
    const GpRectF rect{x, y, width, height};
    return FillRects(graphics, brush, &rect, 1);
}

GpStatus
GdipFillRectangleI(GpGraphics* graphics, const GpBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const GpRect rect{x, y, width, height};
    return FillRects(graphics, brush, &rect, 1);
}

GpStatus GdipFillRectangles(GpGraphics* graphics, const GpBrush* brush, const GpRectF* rects, int32_t count)
{
    return FillRects(graphics, brush, rects, count);
}

GpStatus GdipFillRectanglesI(GpGraphics* graphics, const GpBrush* brush, const GpRect* rects, int32_t count)
{
    return FillRects(graphics, brush, rects, count);
}

GpStatus
GdipFillPolygon(GpGraphics* graphics, const GpBrush* brush, const GpPointF* points, int32_t count, int32_t fillMode)
{
    return FillPolygonOf(graphics, brush, points, count, fillMode);
}

GpStatus
GdipFillPolygonI(GpGraphics* graphics, const GpBrush* brush, const GpPoint* points, int32_t count, int32_t fillMode)
{
    return FillPolygonOf(graphics, brush, points, count, fillMode);
}

GpStatus GdipFillEllipse(GpGraphics* graphics, const GpBrush* brush, float x, float y, float width, float height)
{
    QPainterPath area;
    area.addEllipse(QRectF(x, y, width, height));
    return Fill(graphics, brush, area);
}

GpStatus
GdipFillEllipseI(GpGraphics* graphics, const GpBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return GdipFillEllipse(graphics, brush, x, y, width, height);
}

GpStatus GdipFillPie(
    GpGraphics* graphics, const GpBrush* brush, float x, float y, float width, float height, float start, float sweep)
{
    return Fill(graphics, brush, ArcShape(QRectF(x, y, width, height), start, sweep, true));
}

GpStatus GdipFillPieI(GpGraphics* graphics,
                      const GpBrush* brush,
                      int32_t x,
                      int32_t y,
                      int32_t width,
                      int32_t height,
                      float start,
                      float sweep)
{
    return GdipFillPie(graphics, brush, x, y, width, height, start, sweep);
}

GpStatus GdipFillPath(GpGraphics* graphics, const GpBrush* brush, const GpPath* path)
{
    // The path must be checked here, because path->path is read before Fill runs its own checks.
    if (!path) {
        return GpStatus::InvalidParameter;
    }
    return Fill(graphics, brush, path->path);
}

GpStatus GdipFillClosedCurve(GpGraphics* graphics, const GpBrush* brush, const GpPointF* points, int32_t count)
{
    // Fill mode 0 becomes odd-even in Rule.
    return FillCurve(graphics, brush, points, count, DefaultTension, 0);
}

GpStatus GdipFillClosedCurveI(GpGraphics* graphics, const GpBrush* brush, const GpPoint* points, int32_t count)
{
    return FillCurve(graphics, brush, points, count, DefaultTension, 0);
}

GpStatus GdipFillClosedCurve2(
    GpGraphics* graphics, const GpBrush* brush, const GpPointF* points, int32_t count, float tension, int32_t fillMode)
{
    return FillCurve(graphics, brush, points, count, tension, fillMode);
}

GpStatus GdipFillClosedCurve2I(
    GpGraphics* graphics, const GpBrush* brush, const GpPoint* points, int32_t count, float tension, int32_t fillMode)
{
    return FillCurve(graphics, brush, points, count, tension, fillMode);
}

GpStatus GdipFillRegion(GpGraphics* graphics, const GpBrush* brush, const GpRegion* region)
{
    // RegionArea dereferences the region while Fill's argument is built, so the region is checked
    // before Fill runs.
    if (!region) {
        return GpStatus::InvalidParameter;
    }
    return Fill(graphics, brush, RegionArea(*region));
}
