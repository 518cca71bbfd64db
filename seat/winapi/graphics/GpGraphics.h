#pragma once

#include <vector>

#include <QPainterPath>
#include <QPoint>
#include <QTransform>

#include "seat/winapi/GpTypes.h"

// A GDI+ Graphics: what it draws on (a bitmap, or a device context's picture) and its drawing state.
// Coordinates go from world space through the world transform to page space and through the page unit
// and scale to device pixels. The clip is kept in device pixels.

struct GpGraphicsState
{
    QTransform world;
    int32_t pageUnit = GpUnit::Display;
    float pageScale = 1;
    int32_t compositingMode = 0;    // 0 source over, 1 source copy
    int32_t compositingQuality = 0; // default
    int32_t smoothingMode = 0;      // default: no anti-aliasing
    int32_t textRenderingHint = 0;  // system default
    int32_t interpolationMode = 3;  // bilinear
    int32_t pixelOffsetMode = 0;    // default
    QPoint renderingOrigin;
    QPainterPath clip; // device pixels, unless clipInfinite
    bool clipInfinite = true;
};

struct GpGraphics : GpObject
{
    GpImage* image = nullptr; // the bitmap drawn on, for a graphics made from an image
    GdiDc* dc = nullptr;      // the device context drawn on, for a graphics made from one
    float dpiX = 96;
    float dpiY = 96;
    GpGraphicsState state;
    struct Saved
    {
        uint32_t token = 0;
        GpGraphicsState state;
    };
    std::vector<Saved> saved;
    uint32_t nextToken = 1;
};

// Coordinate spaces of TransformPoints.
namespace GpCoordinateSpace {
constexpr int32_t World = 0;
constexpr int32_t Page = 1;
constexpr int32_t Device = 2;
} // namespace GpCoordinateSpace

// A graphics that draws on a bitmap; refused for indexed bitmaps, which cannot be drawn on.
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
// A graphics on what the device context draws on; for the screen it exists but cannot draw
// (NotImplemented at each drawing call).
GpStatus GdipCreateFromHDC(GdiDc* dc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);

// World to device pixels, and page to device pixels.
QTransform GpDeviceTransform(const GpGraphics& graphics);
QTransform GpPageTransform(const GpGraphics& graphics);
// Pixels per unit at a resolution; 0 for a unit that is not one (world).
double GpUnitPixels(int32_t unit, double dpi);

// Modes.
GpStatus GdipSetCompositingMode(GpGraphics* graphics, int32_t mode);
GpStatus GdipGetCompositingMode(GpGraphics* graphics, int32_t* mode);
GpStatus GdipSetRenderingOrigin(GpGraphics* graphics, int32_t x, int32_t y);
GpStatus GdipGetRenderingOrigin(GpGraphics* graphics, int32_t* x, int32_t* y);
GpStatus GdipSetCompositingQuality(GpGraphics* graphics, int32_t quality);
GpStatus GdipGetCompositingQuality(GpGraphics* graphics, int32_t* quality);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, int32_t mode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, int32_t* mode);
GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, int32_t hint);
GpStatus GdipGetTextRenderingHint(GpGraphics* graphics, int32_t* hint);
GpStatus GdipSetInterpolationMode(GpGraphics* graphics, int32_t mode);
GpStatus GdipGetInterpolationMode(GpGraphics* graphics, int32_t* mode);
GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, int32_t mode);
GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, int32_t* mode);

// World transform; order 0 prepends (the new operation comes first), 1 appends.
GpStatus GdipSetWorldTransform(GpGraphics* graphics, const GpMatrix* matrix);
GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus GdipResetWorldTransform(GpGraphics* graphics);
GpStatus GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, int32_t order);
GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, float dx, float dy, int32_t order);
GpStatus GdipScaleWorldTransform(GpGraphics* graphics, float sx, float sy, int32_t order);
GpStatus GdipRotateWorldTransform(GpGraphics* graphics, float angle, int32_t order);

// Page unit (not world) and scale; resolution.
GpStatus GdipSetPageUnit(GpGraphics* graphics, int32_t unit);
GpStatus GdipGetPageUnit(GpGraphics* graphics, int32_t* unit);
GpStatus GdipSetPageScale(GpGraphics* graphics, float scale);
GpStatus GdipGetPageScale(GpGraphics* graphics, float* scale);
GpStatus GdipGetDpiX(GpGraphics* graphics, float* dpi);
GpStatus GdipGetDpiY(GpGraphics* graphics, float* dpi);
GpStatus
GdipTransformPoints(GpGraphics* graphics, int32_t destination, int32_t source, GpPointF* points, int32_t count);
GpStatus
GdipTransformPointsI(GpGraphics* graphics, int32_t destination, int32_t source, GpPoint* points, int32_t count);
// 32-bit targets show every colour as it is.
GpStatus GdipGetNearestColor(GpGraphics* graphics, uint32_t* argb);

// Clipping (combine modes as for regions).
GpStatus GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* source, int32_t mode);
GpStatus GdipSetClipPath(GpGraphics* graphics, const GpPath* path, int32_t mode);
GpStatus GdipSetClipRect(GpGraphics* graphics, float x, float y, float width, float height, int32_t mode);
GpStatus GdipSetClipRectI(GpGraphics* graphics, int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode);
GpStatus GdipSetClipRegion(GpGraphics* graphics, const GpRegion* region, int32_t mode);
// The GDI region is in device pixels.
GpStatus GdipSetClipHrgn(GpGraphics* graphics, const GdiRgn* region, int32_t mode);
GpStatus GdipResetClip(GpGraphics* graphics);
GpStatus GdipTranslateClip(GpGraphics* graphics, float dx, float dy);
GpStatus GdipTranslateClipI(GpGraphics* graphics, int32_t dx, int32_t dy);
GpStatus GdipGetClip(GpGraphics* graphics, GpRegion* region);
GpStatus GdipGetClipBounds(GpGraphics* graphics, GpRectF* rect);
GpStatus GdipGetClipBoundsI(GpGraphics* graphics, GpRect* rect);
GpStatus GdipGetVisibleClipBounds(GpGraphics* graphics, GpRectF* rect);
GpStatus GdipGetVisibleClipBoundsI(GpGraphics* graphics, GpRect* rect);
GpStatus GdipIsClipEmpty(GpGraphics* graphics, int32_t* result);
GpStatus GdipIsVisibleClipEmpty(GpGraphics* graphics, int32_t* result);
GpStatus GdipIsVisiblePoint(GpGraphics* graphics, float x, float y, int32_t* result);
GpStatus GdipIsVisiblePointI(GpGraphics* graphics, int32_t x, int32_t y, int32_t* result);
GpStatus GdipIsVisibleRect(GpGraphics* graphics, float x, float y, float width, float height, int32_t* result);
GpStatus GdipIsVisibleRectI(GpGraphics* graphics, int32_t x, int32_t y, int32_t width, int32_t height, int32_t* result);

// Saved states and containers; restoring a token drops the states saved after it. An unknown token
// changes nothing.
GpStatus GdipSaveGraphics(GpGraphics* graphics, uint32_t* state);
GpStatus GdipRestoreGraphics(GpGraphics* graphics, uint32_t state);
// The container maps the source box (in unit) onto the destination box (world units).
GpStatus GdipBeginContainer(
    GpGraphics* graphics, const GpRectF* destination, const GpRectF* source, int32_t unit, uint32_t* state);
GpStatus GdipBeginContainerI(
    GpGraphics* graphics, const GpRect* destination, const GpRect* source, int32_t unit, uint32_t* state);
GpStatus GdipBeginContainer2(GpGraphics* graphics, uint32_t* state);
GpStatus GdipEndContainer(GpGraphics* graphics, uint32_t state);
// Metafile comments: nothing records metafiles here, so a comment is accepted and dropped.
GpStatus GdipComment(GpGraphics* graphics, uint32_t size, const uint8_t* data);
