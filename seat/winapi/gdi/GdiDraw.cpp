/*
 * Turns GDI drawing calls into QPainter work on the picture a device context draws on, or into
 * path recording while a path is open. Each shape builds two Qt paths from its box: an outline one
 * pixel smaller on the right and bottom for the pen, and the full area for the brush. Shape then
 * either appends the outline to the device context's path or hands both paths to Paint, which
 * draws without anti-aliasing and reports the change. BeginPath, EndPath and then FillPath or
 * StrokePath must come in that order, and each render uses up the closed path.
 */
#include "seat/winapi/gdi/GdiDraw.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QPainter>
#include <QPen>

namespace {

// The two shapes of a box: the outline runs through its outermost pixels, the area covers all of them.
QRectF OutlineBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // For left 0 and right 10 the box spans 0 to 10 and the outline 0 to 9, so the pen runs
    // through pixel columns 0 and 9, the last ones inside a box whose right edge is outside;
    // normalized() lets the corners come in either order.
    const QRectF box = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    return box.adjusted(0, 0, -1, -1);
}

QRectF AreaBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The area keeps the far edges, so for left 0 and right 10 a fill covers the ten columns 0 to
    // 9.
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

// Draws onto the device context's picture; false when it has none to draw on.
bool Paint(GdiDc* dc, const std::function<void(QPainter&)>& draw)
{
    QImage* image = DcImage(dc);
    if (!image) {
        return false;
    }
    // A null picture (a bitmap with a zero side) draws nothing, yet the call still succeeds and
    // still reports a change.
    if (!image->isNull()) {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(painter);
    }
    // Tells the device context its picture changed, which for a window shows its frame again.
    DcChanged(dc);
    return true;
}

// A shape with its outline (drawn with the pen) and its area (filled with the brush); while a path is
// being recorded, the outline goes into the path instead.
bool Shape(GdiDc* dc, const QPainterPath& outline, const QPainterPath& area, bool filled)
{
    if (!dc) {
        return false;
    }
    // While recording, only the outline is kept; the area is dropped, and the pen and brush used
    // are the ones selected when FillPath or StrokePath runs.
    if (dc->pathOpen) {
        dc->path.addPath(outline);
        return true;
    }
    return Paint(dc, [&](QPainter& painter) {
        // A null brush or pen skips its half, so a hollow brush gives an outline only and a null
        // pen a fill only; the fill comes first so the outline lies on top.
        if (filled && dc->brush->style != GdiBrushStyle::Null) {
            painter.fillPath(area, GdiQBrush(dc->brush));
        }
        if (dc->pen->style != GdiPenStyle::Null) {
            painter.strokePath(outline, GdiQPen(dc->pen));
        }
    });
}

QPainterPath Path(const QRectF& box, const std::function<void(QPainterPath&, const QRectF&)>& build)
{
    QPainterPath path;
    build(path, box);
    return path;
}

// The direction of a point seen from the box's centre, as an angle on the box's ellipse (degrees,
// counter-clockwise from three o'clock).
double RadialAngle(const QRectF& box, int32_t x, int32_t y)
{
    const QPointF centre = box.center();
    // Dividing by the half-axes maps the ellipse onto a circle, so the angle is the ellipse's own
    // parameter; the floor of 1e-9 keeps a zero-width or zero-height box from dividing by zero.
    const double a = std::max(box.width() / 2, 1e-9);
    const double b = std::max(box.height() / 2, 1e-9);
    // y is negated because picture rows grow downward. For the box 0,0 to 10,10 (centre 5,5) the
    // point 10,5 gives 0 degrees and the point 5,0 gives 90.
    return std::atan2(-(y - centre.y()) / b, (x - centre.x()) / a) * 180.0 / M_PI;
}

struct Sweep
{
    double start = 0;
    double length = 360;
};

Sweep ArcSweep(const QRectF& box, int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd)
{
    Sweep sweep;
    sweep.start = RadialAngle(box, xStart, yStart);
    double length = RadialAngle(box, xEnd, yEnd) - sweep.start;
    // The sweep runs counter-clockwise from start to end: start 90 and end 0 give -90, raised to
    // 270. Equal start and end directions give 0, raised to a full 360, so the whole ellipse is
    // drawn.
    while (length <= 0) {
        length += 360;
    }
    sweep.length = length;
    return sweep;
}

enum class ArcKind { Open, Chord, Pie };

QPainterPath ArcPath(const QRectF& box, const Sweep& sweep, ArcKind kind)
{
    QPainterPath path;
    // A pie starts at the centre, so arcTo first draws the radius out to the arc's start, and
    // closing draws the other radius back.
    if (kind == ArcKind::Pie) {
        path.moveTo(box.center());
        path.arcTo(box, sweep.start, sweep.length);
        path.closeSubpath();
        return path;
    }
    // arcMoveTo starts the path on the arc itself, so no line leads into it; closing a chord joins
    // the arc's two ends with a straight line.
    path.arcMoveTo(box, sweep.start);
    path.arcTo(box, sweep.start, sweep.length);
    if (kind == ArcKind::Chord) {
        path.closeSubpath();
    }
    return path;
}

bool DrawArc(GdiDc* dc,
             int32_t left,
             int32_t top,
             int32_t right,
             int32_t bottom,
             int32_t xStart,
             int32_t yStart,
             int32_t xEnd,
             int32_t yEnd,
             ArcKind kind)
{
    // The outline box is a pixel smaller, so its centre lies half a pixel off the area's; each box
    // gets its own sweep, measured from its own centre.
    const QRectF outline = OutlineBox(left, top, right, bottom);
    const QRectF area = AreaBox(left, top, right, bottom);
    return Shape(dc,
                 ArcPath(outline, ArcSweep(outline, xStart, yStart, xEnd, yEnd), kind),
                 ArcPath(area, ArcSweep(area, xStart, yStart, xEnd, yEnd), kind),
                 kind != ArcKind::Open);
}

QPainterPath PointsPath(const QPoint* points, int32_t count, bool closed)
{
    QPainterPath path;
    // points[0] is read without a check; both callers make sure count is at least 2.
    path.moveTo(points[0]);
    for (int32_t i = 1; i < count; ++i) {
        path.lineTo(points[i]);
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

} // namespace

QPen GdiQPen(const GdiPen* pen)
{
    if (!pen || pen->style == GdiPenStyle::Null) {
        return QPen(Qt::NoPen);
    }
    QPen qpen(ColorRefToQColor(pen->colour));
    // Width 0 is drawn one pixel wide.
    qpen.setWidth(std::max(1, pen->width));
    // Wide pens have round ends and joins, as geometric GDI pens do by default.
    qpen.setCapStyle(pen->width > 1 ? Qt::RoundCap : Qt::SquareCap);
    qpen.setJoinStyle(pen->width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    // Solid and InsideFrame fall through to Qt's default solid line.
    switch (pen->style) {
    case GdiPenStyle::Dash:
        qpen.setStyle(Qt::DashLine);
        break;
    case GdiPenStyle::Dot:
        qpen.setStyle(Qt::DotLine);
        break;
    case GdiPenStyle::DashDot:
        qpen.setStyle(Qt::DashDotLine);
        break;
    case GdiPenStyle::DashDotDot:
        qpen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    return qpen;
}

QBrush GdiQBrush(const GdiBrush* brush)
{
    if (!brush || brush->style == GdiBrushStyle::Null) {
        return QBrush(Qt::NoBrush);
    }
    if (brush->style == GdiBrushStyle::Hatched) {
        // Indexed by hatch number 0 to 5; the clamp keeps an out-of-range hatch inside the
        // six-entry table.
        static const Qt::BrushStyle patterns[] = {
            Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(ColorRefToQColor(brush->colour), patterns[std::clamp(brush->hatch, 0, 5)]);
    }
    return QBrush(ColorRefToQColor(brush->colour));
}

bool Rectangle(GdiDc* dc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const auto rect = [](QPainterPath& path, const QRectF& box) { path.addRect(box); };
    return Shape(
        dc, Path(OutlineBox(left, top, right, bottom), rect), Path(AreaBox(left, top, right, bottom), rect), true);
}

bool Ellipse(GdiDc* dc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const auto ellipse = [](QPainterPath& path, const QRectF& box) { path.addEllipse(box); };
    return Shape(dc,
                 Path(OutlineBox(left, top, right, bottom), ellipse),
                 Path(AreaBox(left, top, right, bottom), ellipse),
                 true);
}

bool RoundRect(GdiDc* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height)
{
    const auto rounded = [width, height](QPainterPath& path, const QRectF& box) {
        // GDI gives the size of the corner ellipse and Qt takes its radii, hence the halving;
        // width 20 and height 10 give radii 10 and 5, and negative sizes give the same corners as
        // positive ones.
        path.addRoundedRect(box, std::abs(width) / 2.0, std::abs(height) / 2.0);
    };
    return Shape(dc,
                 Path(OutlineBox(left, top, right, bottom), rounded),
                 Path(AreaBox(left, top, right, bottom), rounded),
                 true);
}

bool Arc(GdiDc* dc,
         int32_t left,
         int32_t top,
         int32_t right,
         int32_t bottom,
         int32_t xStart,
         int32_t yStart,
         int32_t xEnd,
         int32_t yEnd)
{
    return DrawArc(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Open);
}

bool Chord(GdiDc* dc,
           int32_t left,
           int32_t top,
           int32_t right,
           int32_t bottom,
           int32_t xStart,
           int32_t yStart,
           int32_t xEnd,
           int32_t yEnd)
{
    return DrawArc(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Chord);
}

bool Pie(GdiDc* dc,
         int32_t left,
         int32_t top,
         int32_t right,
         int32_t bottom,
         int32_t xStart,
         int32_t yStart,
         int32_t xEnd,
         int32_t yEnd)
{
    return DrawArc(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, ArcKind::Pie);
}

bool MoveToEx(GdiDc* dc, int32_t x, int32_t y, QPoint* previous)
{
    if (!dc) {
        return false;
    }
    if (previous) {
        *previous = dc->position;
    }
    // In path mode the move also starts a new subpath, so the next LineTo does not join the
    // previous figure.
    dc->position = QPoint(x, y);
    if (dc->pathOpen) {
        dc->path.moveTo(dc->position);
    }
    return true;
}

bool LineTo(GdiDc* dc, int32_t x, int32_t y)
{
    if (!dc) {
        return false;
    }
    QPainterPath line;
    line.moveTo(dc->position);
    line.lineTo(x, y);
    bool ok = true;
    if (dc->pathOpen) {
        // The line joins the recorded path only when the path already ends at the current
        // position; otherwise, as after a shape was appended in between, a new subpath starts
        // there.
        if (dc->path.elementCount() == 0 || dc->path.currentPosition() != QPointF(dc->position)) {
            dc->path.moveTo(dc->position);
        }
        dc->path.lineTo(x, y);
    } else {
        // A line has no area, so it is passed as both paths with filling off.
        ok = Shape(dc, line, line, false);
    }
    // The current position moves only when the line was drawn or recorded; on a device context
    // without a picture it stays put.
    if (ok) {
        dc->position = QPoint(x, y);
    }
    return ok;
}

bool PolyBezier(GdiDc* dc, const QPoint* points, uint32_t count)
{
    // count must be 1 + 3n. With 7 points the loop runs at i = 1 (control points 1 and 2, end
    // point 3) and at i = 4 (4, 5, end 6), each curve starting where the one before ended.
    if (!dc || !points || count < 1 || (count - 1) % 3 != 0) {
        return false;
    }
    QPainterPath path;
    path.moveTo(points[0]);
    for (uint32_t i = 1; i + 2 < count; i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    return Shape(dc, path, path, false);
}

bool Polyline(GdiDc* dc, const QPoint* points, int32_t count)
{
    if (!dc || !points || count < 2) {
        return false;
    }
    const QPainterPath path = PointsPath(points, count, false);
    return Shape(dc, path, path, false);
}

bool Polygon(GdiDc* dc, const QPoint* points, int32_t count)
{
    if (!dc || !points || count < 2) {
        return false;
    }
    QPainterPath path = PointsPath(points, count, true);
    // Odd-even filling leaves holes where the outline crosses itself, so a five-pointed star drawn
    // in one stroke has an unfilled centre.
    path.setFillRule(Qt::OddEvenFill);
    return Shape(dc, path, path, true);
}

bool InvertRect(GdiDc* dc, const WinRect* rect)
{
    if (!rect) {
        return false;
    }
    return Paint(dc, [&](QPainter& painter) {
        // NotDestination ignores the source colour and inverts each covered pixel, so black only
        // serves as something to fill with; inverting the same box twice restores it. This call
        // bypasses path recording and the selected pen and brush.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(AreaBox(rect->left, rect->top, rect->right, rect->bottom), Qt::black);
    });
}

bool FillRgn(GdiDc* dc, const GdiRgn* region, const GdiBrush* brush)
{
    if (!region || !brush) {
        return false;
    }
    return Paint(dc, [&](QPainter& painter) {
        // Each rectangle of the region is filled with the brush passed in; the device context's
        // own brush is not used.
        for (const QRect& rect : region->region) {
            painter.fillRect(rect, GdiQBrush(brush));
        }
    });
}

bool FrameRgn(GdiDc* dc, const GdiRgn* region, const GdiBrush* brush, int32_t width, int32_t height)
{
    if (!region || !brush || width < 0 || height < 0) {
        return false;
    }
    // The frame is what the region loses when it shrinks by width sideways and height up and down.
    const QRegion& area = region->region;
    // A pixel stays inner only if the pixels width away to the left and right and height away up
    // and down are all in the region. For a 10 x 10 square with width 2 and height 1 the inner
    // part is columns 2 to 7 and rows 1 to 8, leaving a frame 2 wide at the sides and 1 high at
    // the top and bottom. Zero width and height leave no frame, yet the call succeeds.
    const QRegion inner = area & area.translated(width, 0) & area.translated(-width, 0) & area.translated(0, height) &
                          area.translated(0, -height);
    GdiRgn frame;
    frame.region = area - inner;
    return FillRgn(dc, &frame, brush);
}

bool BeginPath(GdiDc* dc)
{
    if (!dc) {
        return false;
    }
    // Starting a path throws away any earlier one, whether it was still open or closed and unused.
    dc->pathOpen = true;
    dc->pathReady = false;
    dc->path = QPainterPath();
    dc->path.setFillRule(Qt::OddEvenFill);
    return true;
}

bool EndPath(GdiDc* dc)
{
    if (!dc || !dc->pathOpen) {
        return false;
    }
    dc->pathOpen = false;
    // Only a closed path can be rendered; before EndPath, FillPath and StrokePath fail.
    dc->pathReady = true;
    return true;
}

bool FillPath(GdiDc* dc)
{
    if (!dc || !dc->pathReady) {
        return false;
    }
    // The closed path is used once: a second FillPath or StrokePath fails until a new path is
    // recorded.
    dc->pathReady = false;
    const QPainterPath path = dc->path;
    return Paint(dc, [&](QPainter& painter) { painter.fillPath(path, GdiQBrush(dc->brush)); });
}

bool StrokePath(GdiDc* dc)
{
    if (!dc || !dc->pathReady) {
        return false;
    }
    dc->pathReady = false;
    const QPainterPath path = dc->path;
    // Strokes with the pen selected now, not the one selected while the path was recorded.
    return Paint(dc, [&](QPainter& painter) { painter.strokePath(path, GdiQPen(dc->pen)); });
}
