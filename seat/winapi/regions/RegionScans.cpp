/*
 * Turns a painter path's filled area into rectangles, working one horizontal band at a time.
 * RegionScanRects flattens the path into closed polygons and collects every edge and every
 * distinct vertex y. For each band between consecutive ys, SpansAt gives the filled x intervals on
 * the band's middle line, applying the path's fill rule. When a band's spans equal those of the
 * band just above, that band's rectangles are stretched down instead of new ones being added.
 */
#include "seat/winapi/regions/RegionScans.h"

#include <algorithm>

#include <QPolygonF>

namespace {

struct Edge
{
    QPointF from;
    QPointF to;
};

struct Crossing
{
    qreal x;
    // +1 for an edge going down (y increasing) and -1 for one going up; the sum is the winding
    // number that the winding rule tests.
    int direction;
};

QList<QPair<qreal, qreal>> SpansAt(const QList<Edge>& edges, qreal y, Qt::FillRule rule)
{
    QList<Crossing> crossings;
    for (const Edge& e : edges) {
        const qreal y0 = e.from.y();
        const qreal y1 = e.to.y();
        // Horizontal edges are skipped, since they would divide by zero and never cross a
        // horizontal line. The half-open range [min, max) makes a vertex shared by two edges count
        // only once.
        if (y0 == y1 || y < std::min(y0, y1) || y >= std::max(y0, y1)) {
            continue;
        }
        // Linear interpolation along the edge: from (0,0) to (10,10) at y = 5 this gives x = 5.
        const qreal x = e.from.x() + (y - y0) * (e.to.x() - e.from.x()) / (y1 - y0);
        crossings.append({x, y1 > y0 ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    QList<QPair<qreal, qreal>> spans;
    int winding = 0;
    int count = 0;
    for (qsizetype i = 0; i < crossings.size(); ++i) {
        winding += crossings[i].direction;
        ++count;
        const bool inside = rule == Qt::OddEvenFill ? (count % 2) != 0 : winding != 0;
        // Being inside after crossing i means the interval up to crossing i + 1 is filled;
        // zero-width intervals between equal xs are dropped.
        if (inside && i + 1 < crossings.size() && crossings[i + 1].x > crossings[i].x) {
            // Filled intervals that touch are joined, so [0,5] followed by [5,8] becomes [0,8].
            if (!spans.isEmpty() && spans.last().second == crossings[i].x) {
                spans.last().second = crossings[i + 1].x;
            } else {
                spans.append({crossings[i].x, crossings[i + 1].x});
            }
        }
    }
    return spans;
}

} // namespace

QList<QRectF> RegionScanRects(const QPainterPath& path)
{
    QList<Edge> edges;
    QList<qreal> ys;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF from = polygon[i];
            // Wrapping to the first point closes each polygon, so the last vertex also gets an
            // edge.
            const QPointF to = polygon[(i + 1) % polygon.size()];
            edges.append({from, to});
            ys.append(from.y());
        }
    }
    std::sort(ys.begin(), ys.end());
    // Without removing duplicates, equal ys would produce empty bands.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    QList<QRectF> rects;
    QList<QPair<qreal, qreal>> previousSpans;
    qsizetype previousFirst = 0; // index in rects of the previous band's first rectangle
    qreal previousBottom = 0;
    for (qsizetype i = 0; i + 1 < ys.size(); ++i) {
        const qreal top = ys[i];
        const qreal bottom = ys[i + 1];
        // The middle line lies strictly between two vertex ys, so it never passes through a vertex
        // and each crossing is unambiguous.
        const QList<QPair<qreal, qreal>> spans = SpansAt(edges, (top + bottom) / 2, path.fillRule());
        if (!spans.isEmpty() && spans == previousSpans && previousBottom == top) {
            // Every rectangle from previousFirst to the end belongs to the band just above, so all
            // of them grow together.
            for (qsizetype k = previousFirst; k < rects.size(); ++k) {
                rects[k].setBottom(bottom);
            }
        } else {
            previousFirst = rects.size();
            for (const auto& span : spans) {
                rects.append(QRectF(QPointF(span.first, top), QPointF(span.second, bottom)));
            }
        }
        previousSpans = spans;
        previousBottom = bottom;
    }
    return rects;
}
