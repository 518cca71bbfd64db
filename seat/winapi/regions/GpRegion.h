#pragma once

#include <QPainterPath>

#include "seat/winapi/GpTypes.h"

// Regions of our GDI+ layer: a path, or "infinite". An infinite region stands for the whole plane; where
// it has to be combined with a finite area it is the square GDI+ uses for it (InfiniteRegionRect).

struct GpRegion : GpObject
{
    QPainterPath path;
    bool infinite = false;
};

// The bounds GDI+ reports for an infinite region.
GpRectF InfiniteRegionRect();
// The area a region covers (the infinite square for an infinite region).
QPainterPath RegionArea(const GpRegion& region);

GpStatus GdipCreateRegion(GpRegion** region);
GpStatus GdipCreateRegionRect(const GpRectF* rect, GpRegion** region);
GpStatus GdipCreateRegionRectI(const GpRect* rect, GpRegion** region);
GpStatus GdipCreateRegionPath(const GpPath* path, GpRegion** region);
// The area of a GDI region (a QRegion, in the same units). The two conversions to and from GDI regions are
// defined with the graphics, which sees both layers.
GpStatus GdipCreateRegionHrgn(GdiRgn* hrgn, GpRegion** region);
// data is what GdipGetRegionData wrote (our own layout: a header and the path's elements).
GpStatus GdipCreateRegionRgnData(const uint8_t* data, int32_t size, GpRegion** region);
GpStatus GdipCloneRegion(const GpRegion* region, GpRegion** clone);
GpStatus GdipDeleteRegion(GpRegion* region);
GpStatus GdipSetInfinite(GpRegion* region);
GpStatus GdipSetEmpty(GpRegion* region);
GpStatus GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, int32_t mode);
GpStatus GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, int32_t mode);
GpStatus GdipCombineRegionPath(GpRegion* region, const GpPath* path, int32_t mode);
GpStatus GdipCombineRegionRegion(GpRegion* region, const GpRegion* other, int32_t mode);
GpStatus GdipTranslateRegion(GpRegion* region, float dx, float dy);
GpStatus GdipTranslateRegionI(GpRegion* region, int32_t dx, int32_t dy);
GpStatus GdipTransformRegion(GpRegion* region, const GpMatrix* matrix);
// The queries that take a graphics require one, as GDI+ does; the visibility tests accept none.
GpStatus GdipGetRegionBounds(const GpRegion* region, const GpGraphics* graphics, GpRectF* rect);
GpStatus GdipGetRegionBoundsI(const GpRegion* region, const GpGraphics* graphics, GpRect* rect);
GpStatus GdipGetRegionDataSize(const GpRegion* region, uint32_t* size);
// InsufficientBuffer when size is below GdipGetRegionDataSize; filled (optional) receives the bytes written.
GpStatus GdipGetRegionData(const GpRegion* region, uint8_t* buffer, uint32_t size, uint32_t* filled);
// A new GDI region of the area in the graphics' device pixels (through its world and page transforms),
// rectangles rounded to whole pixels; null, with Ok, for an infinite region, as GDI+ answers.
GpStatus GdipGetRegionHRgn(const GpRegion* region, const GpGraphics* graphics, GdiRgn** hrgn);
GpStatus GdipIsEmptyRegion(const GpRegion* region, const GpGraphics* graphics, int32_t* result);
GpStatus GdipIsInfiniteRegion(const GpRegion* region, const GpGraphics* graphics, int32_t* result);
GpStatus GdipIsEqualRegion(const GpRegion* region, const GpRegion* other, const GpGraphics* graphics, int32_t* result);
// Points and rectangles are half-open: a rectangle (0, 0, 10, 10) holds (0, 0) but not (10, 10).
GpStatus
GdipIsVisibleRegionPoint(const GpRegion* region, float x, float y, const GpGraphics* graphics, int32_t* result);
GpStatus
GdipIsVisibleRegionPointI(const GpRegion* region, int32_t x, int32_t y, const GpGraphics* graphics, int32_t* result);
GpStatus GdipIsVisibleRegionRect(
    const GpRegion* region, float x, float y, float width, float height, const GpGraphics* graphics, int32_t* result);
GpStatus GdipIsVisibleRegionRectI(const GpRegion* region,
                                  int32_t x,
                                  int32_t y,
                                  int32_t width,
                                  int32_t height,
                                  const GpGraphics* graphics,
                                  int32_t* result);
// The region, transformed by the matrix, as rectangles top to bottom, left to right.
GpStatus GdipGetRegionScansCount(const GpRegion* region, uint32_t* count, const GpMatrix* matrix);
// count: in, the room in rects; out, the number written.
GpStatus GdipGetRegionScans(const GpRegion* region, GpRectF* rects, int32_t* count, const GpMatrix* matrix);
GpStatus GdipGetRegionScansI(const GpRegion* region, GpRect* rects, int32_t* count, const GpMatrix* matrix);
