#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QVector>

#include "seat/winapi/GpTypes.h"

// The outlines GDI+ draws, as painter paths. Angles are GDI+'s: degrees clockwise from the x axis,
// measured to the actual point on the ellipse.

QPainterPath ArcShape(const QRectF& box, double startAngle, double sweepAngle, bool pie);
// A cardinal spline through the points (tension 0: straight lines; 0.5 is GDI+'s default). offset and
// segments pick a part of an open curve (segments -1: all from offset).
QPainterPath CurveShape(const QVector<QPointF>& points, double tension, bool closed, int offset = 0, int segments = -1);

inline QPointF ToQ(const GpPointF& point)
{
    return QPointF(point.X, point.Y);
}
inline QPointF ToQ(const GpPoint& point)
{
    return QPointF(point.X, point.Y);
}
inline QRectF ToQ(const GpRectF& rect)
{
    return QRectF(rect.X, rect.Y, rect.Width, rect.Height);
}
inline QRectF ToQ(const GpRect& rect)
{
    return QRectF(rect.X, rect.Y, rect.Width, rect.Height);
}

template <typename Point> QVector<QPointF> QtPoints(const Point* points, int32_t count)
{
    QVector<QPointF> converted;
    converted.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        converted.append(ToQ(points[i]));
    }
    return converted;
}
