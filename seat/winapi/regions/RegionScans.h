#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>

// Cuts a path's area into rectangles: bands between the vertices' y coordinates, each band split where
// the path's edges cross its middle line (following the fill rule), and bands of equal spans merged.
// Exact for areas bounded by horizontal and vertical edges; curves are followed by their flattening.
QList<QRectF> RegionScanRects(const QPainterPath& path);
