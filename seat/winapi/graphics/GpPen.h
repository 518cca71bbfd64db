#pragma once

#include <memory>
#include <vector>

#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include "seat/winapi/GpTypes.h"
#include "seat/winapi/graphics/GpBrush.h"

// GDI+ pens of our layer: a brush (a solid fill for a pen made from a colour), a width in a unit and the
// line style, turned into QPen when drawn. Joins map to Qt's nearest, caps are drawn each as set (see
// GpPenCaps); compound lines draw as one line, and the pen's own transform is kept but not drawn.

namespace GpDashStyle {
constexpr int32_t Solid = 0;
constexpr int32_t Dash = 1;
constexpr int32_t Dot = 2;
constexpr int32_t DashDot = 3;
constexpr int32_t DashDotDot = 4;
constexpr int32_t Custom = 5;
} // namespace GpDashStyle

namespace GpPenType {
constexpr int32_t SolidColor = 0;
constexpr int32_t LinearGradient = 4;
} // namespace GpPenType

struct GpCustomLineCap : GpObject
{
    QPainterPath fill;
    QPainterPath stroke;
    int32_t baseCap = 0;
    float baseInset = 0;
};

struct GpPen : GpObject
{
    std::unique_ptr<GpBrush> brush;
    float width = 1;
    int32_t unit = GpUnit::World;
    int32_t startCap = 0;
    int32_t endCap = 0;
    int32_t dashCap = 0;
    int32_t lineJoin = 0;
    std::unique_ptr<GpCustomLineCap> customStartCap;
    std::unique_ptr<GpCustomLineCap> customEndCap;
    float miterLimit = 10;
    int32_t alignment = 0; // centre
    QTransform transform;
    int32_t dashStyle = GpDashStyle::Solid;
    float dashOffset = 0;
    std::vector<float> dashArray; // custom style only
    std::vector<float> compoundArray;
};

struct GpGraphics;
// The pen as Qt draws it on the graphics (widths in a unit other than world are device pixels).
QPen GpQPen(const GpPen& pen, const GpGraphics& graphics);

// Custom caps from a fill or a stroke path (either may be null, not both).
GpStatus GdipCreateCustomLineCap(
    const GpPath* fillPath, const GpPath* strokePath, int32_t baseCap, float baseInset, GpCustomLineCap** cap);
GpStatus GdipDeleteCustomLineCap(GpCustomLineCap* cap);

// Units: world and pixel to millimetre, not display.
GpStatus GdipCreatePen1(uint32_t colour, float width, int32_t unit, GpPen** pen);
GpStatus GdipCreatePen2(const GpBrush* brush, float width, int32_t unit, GpPen** pen);
GpStatus GdipClonePen(const GpPen* pen, GpPen** clone);
GpStatus GdipDeletePen(GpPen* pen);
GpStatus GdipGetPenWidth(const GpPen* pen, float* width);
GpStatus GdipSetPenWidth(GpPen* pen, float width);
GpStatus GdipGetPenUnit(const GpPen* pen, int32_t* unit);
GpStatus GdipSetPenUnit(GpPen* pen, int32_t unit);
// Caps: 0 flat, 1 square, 2 round, 3 triangle, 0x10 to 0x14 anchors, 0xFF custom; dash caps 0, 2, 3.
GpStatus GdipSetPenLineCap197819(GpPen* pen, int32_t startCap, int32_t endCap, int32_t dashCap);
GpStatus GdipSetPenStartCap(GpPen* pen, int32_t cap);
GpStatus GdipSetPenEndCap(GpPen* pen, int32_t cap);
GpStatus GdipSetPenDashCap197819(GpPen* pen, int32_t cap);
GpStatus GdipGetPenStartCap(const GpPen* pen, int32_t* cap);
GpStatus GdipGetPenEndCap(const GpPen* pen, int32_t* cap);
GpStatus GdipGetPenDashCap197819(const GpPen* pen, int32_t* cap);
// Joins: 0 miter, 1 bevel, 2 round, 3 miter clipped.
GpStatus GdipSetPenLineJoin(GpPen* pen, int32_t join);
GpStatus GdipGetPenLineJoin(const GpPen* pen, int32_t* join);
GpStatus GdipSetPenCustomStartCap(GpPen* pen, const GpCustomLineCap* cap);
// A copy of the pen's cap, or null (Ok) when it has none.
GpStatus GdipGetPenCustomStartCap(const GpPen* pen, GpCustomLineCap** cap);
GpStatus GdipSetPenCustomEndCap(GpPen* pen, const GpCustomLineCap* cap);
GpStatus GdipGetPenCustomEndCap(const GpPen* pen, GpCustomLineCap** cap);
GpStatus GdipSetPenMiterLimit(GpPen* pen, float limit);
GpStatus GdipGetPenMiterLimit(const GpPen* pen, float* limit);
// Alignment: 0 centre, 1 inset.
GpStatus GdipSetPenMode(GpPen* pen, int32_t alignment);
GpStatus GdipGetPenMode(const GpPen* pen, int32_t* alignment);
GpStatus GdipSetPenTransform(GpPen* pen, const GpMatrix* matrix);
GpStatus GdipGetPenTransform(const GpPen* pen, GpMatrix* matrix);
GpStatus GdipResetPenTransform(GpPen* pen);
GpStatus GdipMultiplyPenTransform(GpPen* pen, const GpMatrix* matrix, int32_t order);
GpStatus GdipRotatePenTransform(GpPen* pen, float angle, int32_t order);
GpStatus GdipScalePenTransform(GpPen* pen, float sx, float sy, int32_t order);
GpStatus GdipTranslatePenTransform(GpPen* pen, float dx, float dy, int32_t order);
// The colour of a solid pen; WrongState for a pen drawn with another brush.
GpStatus GdipGetPenColor(const GpPen* pen, uint32_t* colour);
GpStatus GdipSetPenColor(GpPen* pen, uint32_t colour);
GpStatus GdipSetPenBrushFill(GpPen* pen, const GpBrush* brush);
// A copy of the pen's brush.
GpStatus GdipGetPenBrushFill(const GpPen* pen, GpBrush** brush);
GpStatus GdipGetPenFillType(const GpPen* pen, int32_t* type);
GpStatus GdipSetPenDashStyle(GpPen* pen, int32_t style);
GpStatus GdipGetPenDashStyle(const GpPen* pen, int32_t* style);
GpStatus GdipGetPenDashOffset(const GpPen* pen, float* offset);
GpStatus GdipSetPenDashOffset(GpPen* pen, float offset);
// The dash pattern in pen widths (the standard styles report theirs; solid has none).
GpStatus GdipGetPenDashCount(const GpPen* pen, int32_t* count);
GpStatus GdipGetPenDashArray(const GpPen* pen, float* dashes, int32_t count);
// Positive values; sets the custom style.
GpStatus GdipSetPenDashArray(GpPen* pen, const float* dashes, int32_t count);
GpStatus GdipGetPenCompoundCount(const GpPen* pen, int32_t* count);
GpStatus GdipGetPenCompoundArray(const GpPen* pen, float* values, int32_t count);
// An even number of rising values from 0 to 1.
GpStatus GdipSetPenCompoundArray(GpPen* pen, const float* values, int32_t count);
