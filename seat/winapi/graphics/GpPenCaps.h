#pragma once

#include <QPainterPath>
#include <QPen>

#include "seat/winapi/graphics/GpPen.h"

// What QPen cannot say about a pen, drawn as the area the pen covers:
// - its ends, each as set: Qt strokes with one cap for both ends, so a pen whose start and end differ, or
//   that ends in a triangle, an anchor or a custom cap, gets the stroke with flat ends (its dashes with
//   the dash cap) and the shape of each cap at each open figure's ends. Anchors are twice the pen's width
//   across; a custom cap's path is in pen widths, its y axis pointing out of the line. Closed figures
//   have no caps;
// - its transform, which shapes the pen's width (a scale of 3 in y makes horizontal lines three times as
//   thick); its translation is not used;
// - inset alignment, which keeps the line inside the figures it outlines when every figure is closed.

// True when QPen alone cannot draw the pen.
bool GpPenDrawnAsArea(const GpPen& pen);

// The area the pen covers along the path, in the path's units; qpen is GpQPen of the pen, whose width
// is taken in those units.
QPainterPath GpPenArea(const GpPen& pen, const QPen& qpen, const QPainterPath& path);
