#include "seat/winapi/regions/GpShapes.h"

#include <algorithm>
#include <cmath>

namespace {

// The ellipse's own (parametric) angle of the point that lies at a geometric angle from the centre.
double Parametric(const QRectF& box, double degrees)
{
    const double radians = degrees * M_PI / 180.0;
    const double t = std::atan2(std::sin(radians) * box.width(), std::cos(radians) * box.height());
    // Keep whole turns, so that a sweep of 360 or more stays a full turn.
    return t * 180.0 / M_PI + 360.0 * std::floor((degrees + 180.0) / 360.0);
}

} // namespace

QPainterPath ArcShape(const QRectF& box, double startAngle, double sweepAngle, bool pie)
{
    const double sweep = std::clamp(sweepAngle, -360.0, 360.0);
    const double from = Parametric(box, startAngle);
    const double to = std::abs(sweep) >= 360.0 ? from + sweep : Parametric(box, startAngle + sweep);
    QPainterPath path;
    // Qt turns counter-clockwise for positive angles, GDI+ clockwise (y points down).
    if (pie) {
        path.moveTo(box.center());
        path.arcTo(box, -from, -(to - from));
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, -from);
        path.arcTo(box, -from, -(to - from));
    }
    return path;
}

QPainterPath CurveShape(const QVector<QPointF>& points, double tension, bool closed, int offset, int segments)
{
    QPainterPath path;
    const int count = static_cast<int>(points.size());
    if (count == 0) {
        return path;
    }
    const auto at = [&](int i) {
        if (closed) {
            return points[((i % count) + count) % count];
        }
        return points[std::clamp(i, 0, count - 1)];
    };
    const int total = closed ? count : count - 1;
    const int last = segments < 0 ? total : std::min(total, offset + segments);
    const double factor = tension / 3.0;
    path.moveTo(at(offset));
    for (int i = offset; i < last; ++i) {
        const QPointF control1 = at(i) + (at(i + 1) - at(i - 1)) * factor;
        const QPointF control2 = at(i + 1) - (at(i + 2) - at(i)) * factor;
        path.cubicTo(control1, control2, at(i + 1));
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}
