#pragma once

#include "seat/winapi/GpTypes.h"

// Pens and brushes are used here only through pointers, so forward declarations are enough and
// callers need not see their definitions.
struct GpPen;
struct GpBrush;

// GDI+ drawing of lines, curves and shapes with a pen and fills with a brush. Angles are degrees
// clockwise from the x axis; tensions shape cardinal splines (0.5 when not given); fill modes are
// 0 alternate and 1 winding. A null graphics, pen, brush or path, and a point list that is empty or too
// short, are InvalidParameter.

GpStatus GdipDrawLine(GpGraphics* graphics, const GpPen* pen, float x1, float y1, float x2, float y2);
GpStatus GdipDrawLineI(GpGraphics* graphics, const GpPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Needs at least two points, which are joined in order and left open.
GpStatus GdipDrawLines(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count);
GpStatus GdipDrawLinesI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count);
// GdipDrawPie takes the same arguments and differs only in the flag it passes to ArcShape.
GpStatus GdipDrawArc(
    GpGraphics* graphics, const GpPen* pen, float x, float y, float width, float height, float start, float sweep);
GpStatus GdipDrawArcI(GpGraphics* graphics,
                      const GpPen* pen,
                      int32_t x,
                      int32_t y,
                      int32_t width,
                      int32_t height,
                      float start,
                      float sweep);
// Shorthand for GdipDrawBeziers with exactly these four points.
GpStatus GdipDrawBezier(GpGraphics* graphics,
                        const GpPen* pen,
                        float x1,
                        float y1,
                        float x2,
                        float y2,
                        float x3,
                        float y3,
                        float x4,
                        float y4);
GpStatus GdipDrawBezierI(GpGraphics* graphics,
                         const GpPen* pen,
                         int32_t x1,
                         int32_t y1,
                         int32_t x2,
                         int32_t y2,
                         int32_t x3,
                         int32_t y3,
                         int32_t x4,
                         int32_t y4);
// 1 + 3n points, n at least 1.
GpStatus GdipDrawBeziers(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count);
GpStatus GdipDrawBeziersI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count);
// Goes through the same path as GdipDrawRectangles with a count of 1.
GpStatus GdipDrawRectangle(GpGraphics* graphics, const GpPen* pen, float x, float y, float width, float height);
GpStatus
GdipDrawRectangleI(GpGraphics* graphics, const GpPen* pen, int32_t x, int32_t y, int32_t width, int32_t height);
// count must be at least 1, and all the rectangles are stroked in one pass.
GpStatus GdipDrawRectangles(GpGraphics* graphics, const GpPen* pen, const GpRectF* rects, int32_t count);
GpStatus GdipDrawRectanglesI(GpGraphics* graphics, const GpPen* pen, const GpRect* rects, int32_t count);
// The rectangle is the ellipse's bounding box.
GpStatus GdipDrawEllipse(GpGraphics* graphics, const GpPen* pen, float x, float y, float width, float height);
GpStatus GdipDrawEllipseI(GpGraphics* graphics, const GpPen* pen, int32_t x, int32_t y, int32_t width, int32_t height);
GpStatus GdipDrawPie(
    GpGraphics* graphics, const GpPen* pen, float x, float y, float width, float height, float start, float sweep);
GpStatus GdipDrawPieI(GpGraphics* graphics,
                      const GpPen* pen,
                      int32_t x,
                      int32_t y,
                      int32_t width,
                      int32_t height,
                      float start,
                      float sweep);
// Like GdipDrawLines, it needs at least two points, but the outline is closed back to the first
// point.
GpStatus GdipDrawPolygon(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count);
GpStatus GdipDrawPolygonI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count);
// The path's own geometry is stroked as it stands; a null path is InvalidParameter.
GpStatus GdipDrawPath(GpGraphics* graphics, const GpPen* pen, const GpPath* path);
// Same as GdipDrawCurve2 with the default tension.
GpStatus GdipDrawCurve(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count);
GpStatus GdipDrawCurveI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count);
GpStatus GdipDrawCurve2(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count, float tension);
GpStatus GdipDrawCurve2I(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count, float tension);
// The segments from offset on, numberOfSegments of them, of the curve through all the points.
GpStatus GdipDrawCurve3(GpGraphics* graphics,
                        const GpPen* pen,
                        const GpPointF* points,
                        int32_t count,
                        int32_t offset,
                        int32_t numberOfSegments,
                        float tension);
// offset must be at least 0 and numberOfSegments at least 1, and offset plus numberOfSegments can
// be no more than count minus 1.
GpStatus GdipDrawCurve3I(GpGraphics* graphics,
                         const GpPen* pen,
                         const GpPoint* points,
                         int32_t count,
                         int32_t offset,
                         int32_t numberOfSegments,
                         float tension);
// A closed curve needs at least three points.
GpStatus GdipDrawClosedCurve(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count);
GpStatus GdipDrawClosedCurveI(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count);
GpStatus
GdipDrawClosedCurve2(GpGraphics* graphics, const GpPen* pen, const GpPointF* points, int32_t count, float tension);
GpStatus
GdipDrawClosedCurve2I(GpGraphics* graphics, const GpPen* pen, const GpPoint* points, int32_t count, float tension);

// Fills the whole target within the clip with the colour, alpha included.
GpStatus GdipGraphicsClear(GpGraphics* graphics, uint32_t colour);
// Fills exactly the given rectangle.
GpStatus GdipFillRectangle(GpGraphics* graphics, const GpBrush* brush, float x, float y, float width, float height);
GpStatus
GdipFillRectangleI(GpGraphics* graphics, const GpBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height);
// All the rectangles are added to one path and filled in one call; count must be at least 1.
GpStatus GdipFillRectangles(GpGraphics* graphics, const GpBrush* brush, const GpRectF* rects, int32_t count);
GpStatus GdipFillRectanglesI(GpGraphics* graphics, const GpBrush* brush, const GpRect* rects, int32_t count);
// A fill mode other than 0 or 1 is InvalidParameter, and a single point passes the count check.
GpStatus
GdipFillPolygon(GpGraphics* graphics, const GpBrush* brush, const GpPointF* points, int32_t count, int32_t fillMode);
GpStatus
GdipFillPolygonI(GpGraphics* graphics, const GpBrush* brush, const GpPoint* points, int32_t count, int32_t fillMode);
// Fills the ellipse whose bounding box is the rectangle.
GpStatus GdipFillEllipse(GpGraphics* graphics, const GpBrush* brush, float x, float y, float width, float height);
GpStatus
GdipFillEllipseI(GpGraphics* graphics, const GpBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height);
// Uses the same geometry helper as GdipDrawPie, with the same flag, and fills the result with the
// brush.
GpStatus GdipFillPie(
    GpGraphics* graphics, const GpBrush* brush, float x, float y, float width, float height, float start, float sweep);
GpStatus GdipFillPieI(GpGraphics* graphics,
                      const GpBrush* brush,
                      int32_t x,
                      int32_t y,
                      int32_t width,
                      int32_t height,
                      float start,
                      float sweep);
// The fill uses the rule already stored in the path, so this call takes no fill mode.
GpStatus GdipFillPath(GpGraphics* graphics, const GpBrush* brush, const GpPath* path);
// Uses the default tension and fill mode 0; at least three points are needed.
GpStatus GdipFillClosedCurve(GpGraphics* graphics, const GpBrush* brush, const GpPointF* points, int32_t count);
GpStatus GdipFillClosedCurveI(GpGraphics* graphics, const GpBrush* brush, const GpPoint* points, int32_t count);
// Needs at least three points and a fill mode of 0 or 1.
GpStatus GdipFillClosedCurve2(
    GpGraphics* graphics, const GpBrush* brush, const GpPointF* points, int32_t count, float tension, int32_t fillMode);
GpStatus GdipFillClosedCurve2I(
    GpGraphics* graphics, const GpBrush* brush, const GpPoint* points, int32_t count, float tension, int32_t fillMode);
// RegionArea turns the region into a path before filling; a null region is InvalidParameter.
GpStatus GdipFillRegion(GpGraphics* graphics, const GpBrush* brush, const GpRegion* region);
