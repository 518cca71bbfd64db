#pragma once

#include <cstdint>

#include "seat/winapi/gdi/GdiDc.h"

// GDI drawing on a device context with its selected pen and brush, without anti-aliasing. Boxes are
// (left, top, right, bottom) with right and bottom outside; an outline runs on the box's outermost
// pixels. Arcs run counter-clockwise from the start point's direction to the end point's, as seen from
// the box's centre. Between BeginPath and EndPath the shapes are recorded into the path instead of
// drawn; FillPath and StrokePath render it once. Every call fails on a device context without a picture.

bool Rectangle(GdiDc* dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool Ellipse(GdiDc* dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool RoundRect(GdiDc* dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height);
bool Arc(GdiDc* dc,
         int32_t left,
         int32_t top,
         int32_t right,
         int32_t bottom,
         int32_t xStart,
         int32_t yStart,
         int32_t xEnd,
         int32_t yEnd);
bool Chord(GdiDc* dc,
           int32_t left,
           int32_t top,
           int32_t right,
           int32_t bottom,
           int32_t xStart,
           int32_t yStart,
           int32_t xEnd,
           int32_t yEnd);
bool Pie(GdiDc* dc,
         int32_t left,
         int32_t top,
         int32_t right,
         int32_t bottom,
         int32_t xStart,
         int32_t yStart,
         int32_t xEnd,
         int32_t yEnd);
// previous (optional) receives the old current position.
bool MoveToEx(GdiDc* dc, int32_t x, int32_t y, QPoint* previous);
bool LineTo(GdiDc* dc, int32_t x, int32_t y);
// points holds count (x, y) pairs. PolyBezier needs 1 + 3n points (one point draws nothing), Polyline and
// Polygon at least 2.
bool PolyBezier(GdiDc* dc, const QPoint* points, uint32_t count);
bool Polyline(GdiDc* dc, const QPoint* points, int32_t count);
bool Polygon(GdiDc* dc, const QPoint* points, int32_t count);
bool InvertRect(GdiDc* dc, const WinRect* rect);
bool FillRgn(GdiDc* dc, const GdiRgn* region, const GdiBrush* brush);
bool FrameRgn(GdiDc* dc, const GdiRgn* region, const GdiBrush* brush, int32_t width, int32_t height);
bool BeginPath(GdiDc* dc);
bool EndPath(GdiDc* dc);
bool FillPath(GdiDc* dc);
bool StrokePath(GdiDc* dc);

// The pen and brush of a device context as Qt draws them.
QPen GdiQPen(const GdiPen* pen);
QBrush GdiQBrush(const GdiBrush* brush);
