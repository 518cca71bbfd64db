#pragma once

#include <QPainterPath>
#include <QPen>

#include "seat/winapi/graphics/GpPen.h"

// The ends of a pen's lines, each as set: Qt strokes with one cap for both ends, so a pen whose start and
// end differ, or that ends in a triangle, an anchor or a custom cap, is drawn as its area: the stroke
// with flat ends (its dashes with the dash cap) and the shape of each cap at each open figure's ends.
// Anchors are twice the pen's width across; a custom cap's path is in pen widths, its y axis pointing
// out of the line. Closed figures have no caps.

// True when Qt's own cap cannot draw the pen's ends.
bool GpPenHasOwnCaps(const GpPen& pen);

// The area the pen covers along the path, in the path's units; qpen is GpQPen of the pen, whose width
// is taken in those units.
QPainterPath GpPenArea(const GpPen& pen, const QPen& qpen, const QPainterPath& path);
