/*
 * Builds the filled outline a GDI+-style pen covers along a path, for pens that a QPen stroke
 * alone cannot draw. GpPenDrawnAsArea decides whether this is needed. GpPenArea then handles the
 * pen's transform by mapping the path into a space where the pen is round and mapping the result
 * back. It handles inset alignment by stroking at double width and clipping to the closed figures,
 * then calls Area. Area strokes with QPainterPathStroker using flat ends, adds a CapShape at both
 * ends of each open figure, and unites the two.
 */
#include "seat/winapi/graphics/GpPenCaps.h"

#include <algorithm>
#include <cmath>

#include <QPainterPathStroker>
#include <QTransform>

namespace {

namespace Cap {
constexpr int32_t Flat = 0;
constexpr int32_t Square = 1;
constexpr int32_t Round = 2;
constexpr int32_t Triangle = 3;
constexpr int32_t NoAnchor = 0x10;
constexpr int32_t SquareAnchor = 0x11;
constexpr int32_t RoundAnchor = 0x12;
constexpr int32_t DiamondAnchor = 0x13;
constexpr int32_t ArrowAnchor = 0x14;
constexpr int32_t Custom = 0xFF;
} // namespace Cap

// Anchor shapes reach half the width times this from the end point, so with 2 they reach one full
// width each way and span twice the pen's width.
constexpr double AnchorScale = 2;
// The alignment value that selects inset; any other value strokes centred on the path.
constexpr int32_t InsetAlignment = 1;

// The pen's transform without its translation.
QTransform Shape(const GpPen& pen)
{
    const QTransform& t = pen.transform;
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
}

// True only when the path has at least one figure and every figure has more than two points with
// its first point repeated as its last; one open figure makes inset alignment fall back to a
// centred stroke.
bool AllClosed(const QPainterPath& path)
{
    const QList<QPolygonF> figures = path.toSubpathPolygons();
    return !figures.isEmpty() && std::all_of(figures.begin(), figures.end(), [](const QPolygonF& figure) {
        return figure.size() > 2 && figure.first() == figure.last();
    });
}

// Declared here because GpPenArea uses it before its definition further down.
QPainterPath Area(const GpPen& pen, const QPen& qpen, const QPainterPath& path);

QPointF Unit(QPointF vector)
{
    const double length = std::hypot(vector.x(), vector.y());
    // A zero vector gives the null point, which Area treats as having no direction and so skips
    // that figure's caps.
    return length > 0 ? vector / length : QPointF();
}

QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath Circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The cap at end point p of a line leaving it in direction out (a unit vector), for a pen of width w.
QPainterPath CapShape(int32_t cap, const GpCustomLineCap* custom, QPointF p, QPointF out, double w)
{
    // across is out turned a quarter turn: out (1,0) gives across (0,1), so with w 4 the square
    // cap is (0,2),(2,2),(2,-2),(0,-2) and reaches half a width past the end.
    const QPointF across(-out.y(), out.x());
    const double half = w / 2;
    switch (cap) {
    case Cap::Square:
        return Polygon(
            {p + across * half, p + across * half + out * half, p - across * half + out * half, p - across * half});
    case Cap::Round:
        return Circle(p, half);
    case Cap::Triangle:
        return Polygon({p + across * half, p + out * half, p - across * half});
    case Cap::SquareAnchor: {
        const double a = half * AnchorScale;
        return Polygon(
            {p + (across + out) * a, p + (out - across) * a, p - (across + out) * a, p + (across - out) * a});
    }
    case Cap::RoundAnchor:
        return Circle(p, half * AnchorScale);
    case Cap::DiamondAnchor: {
        const double a = half * AnchorScale;
        return Polygon({p + out * a, p + across * a, p - out * a, p - across * a});
    }
    case Cap::ArrowAnchor: {
        const double a = half * AnchorScale;
        // The base lies a·√3 behind the tip, so each side from p is 2a long and the arrow is an
        // equilateral triangle of side 2a, its tip on the end point, lying over the stroke's end.
        const QPointF base = p - out * (a * std::sqrt(3.0));
        return Polygon({p, base + across * a, base - across * a});
    }
    case Cap::Custom: {
        if (!custom) {
            return {};
        }
        // Pen widths to the path's units: x across the line, y out of it, the origin at the end point.
        const QTransform place(across.x() * w, across.y() * w, out.x() * w, out.y() * w, p.x(), p.y());
        // A cap point (0, 1) lands one pen width beyond the end point, and (1, 0) lands one width
        // to the side.
        QPainterPath shape = place.map(custom->fill);
        if (!custom->stroke.isEmpty()) {
            QPainterPathStroker stroker;
            stroker.setWidth(w);
            stroker.setJoinStyle(Qt::MiterJoin);
            // The custom stroke part is outlined at the pen's width with mitred corners and merged
            // with the filled part.
            shape = shape.united(stroker.createStroke(place.map(custom->stroke)));
        }
        return shape;
    }
    case Cap::NoAnchor: // a flat end without an anchor: nothing beyond the line
    default:
        return {};
    }
}

} // namespace

bool GpPenDrawnAsArea(const GpPen& pen)
{
    // Equal caps that are all plain map onto one Qt cap style; testing startCap alone is enough
    // because the first test already requires the caps to match.
    const auto plain = [](int32_t cap) { return cap == Cap::Flat || cap == Cap::Square || cap == Cap::Round; };
    return pen.startCap != pen.endCap || !plain(pen.startCap) || !Shape(pen).isIdentity() ||
           pen.alignment == InsetAlignment;
}

QPainterPath GpPenArea(const GpPen& pen, const QPen& qpen, const QPainterPath& path)
{
    const QTransform shape = Shape(pen);
    bool invertible = false;
    const QTransform unshape = shape.inverted(&invertible);
    // With a y scale of 3, the path's y is divided by 3, stroked at width w, then stretched back,
    // so horizontal runs come out 3w thick. A non-invertible shape is ignored, and the path is
    // stroked as if unshaped. When this branch is taken, the inset branch below is not reached.
    if (!shape.isIdentity() && invertible) {
        // Worked out where the pen is round, then put back.
        return shape.map(Area(pen, qpen, unshape.map(path)));
    }
    if (pen.alignment == InsetAlignment && AllClosed(path)) {
        // A stroke of double width centred on the outline, clipped to the figures' interior,
        // leaves a band of width w inside the outline; winding fill counts overlapping figures as
        // inside.
        QPen doubled = qpen;
        doubled.setWidthF(qpen.widthF() * 2);
        QPainterPath inside = path;
        inside.setFillRule(Qt::WindingFill);
        return Area(pen, doubled, path).intersected(inside);
    }
    return Area(pen, qpen, path);
}

namespace {

QPainterPath Area(const GpPen& pen, const QPen& qpen, const QPainterPath& path)
{
    const double w = qpen.widthF();
    QPainterPathStroker stroker;
    stroker.setWidth(w);
    stroker.setJoinStyle(qpen.joinStyle());
    stroker.setMiterLimit(qpen.miterLimit());
    // Dashes take the dash cap, round or flat, from the stroker; the line's own ends are flat here
    // and their caps are added below.
    if (qpen.style() == Qt::CustomDashLine) {
        stroker.setDashPattern(qpen.dashPattern());
        stroker.setDashOffset(qpen.dashOffset());
        stroker.setCapStyle(pen.dashCap == Cap::Round ? Qt::RoundCap : Qt::FlatCap);
    } else {
        stroker.setCapStyle(Qt::FlatCap);
    }
    QPainterPath area = stroker.createStroke(path);
    // Winding fill makes the stroke's self-overlaps and the caps merge instead of cancelling out.
    area.setFillRule(Qt::WindingFill);
    QPainterPath caps;
    caps.setFillRule(Qt::WindingFill);
    for (const QPolygonF& figure : path.toSubpathPolygons()) {
        // Closed figures, and open ones that end where they began, get no caps.
        if (figure.size() < 2 || figure.first() == figure.last()) {
            continue;
        }
        // Repeated points at either end are skipped to find a direction: for (0,0),(0,0),(5,0),
        // second becomes 2 and startOut is (-1,0).
        qsizetype second = 1;
        while (second + 1 < figure.size() && figure[second] == figure.first()) {
            ++second;
        }
        qsizetype beforeLast = figure.size() - 2;
        while (beforeLast > 0 && figure[beforeLast] == figure.last()) {
            --beforeLast;
        }
        const QPointF startOut = Unit(figure.first() - figure[second]);
        const QPointF endOut = Unit(figure.last() - figure[beforeLast]);
        // A figure whose points all coincide has no direction and gets no caps.
        if (startOut.isNull() || endOut.isNull()) {
            continue;
        }
        caps.addPath(CapShape(pen.startCap, pen.customStartCap.get(), figure.first(), startOut, w));
        caps.addPath(CapShape(pen.endCap, pen.customEndCap.get(), figure.last(), endOut, w));
    }
    return caps.isEmpty() ? area : area.united(caps);
}

} // namespace
