#pragma once

#include <memory>
#include <vector>

#include <QBrush>
#include <QPointF>
#include <QTransform>

#include "seat/winapi/GpTypes.h"

// GDI+ brushes of our layer: solid fills and linear gradients, turned into QBrush when drawn. Colours
// are ARGB. A gradient runs from colour 1 at its start line to colour 2 at its end line, shaped by an
// optional blend (factors of colour 2 at positions) or preset blend (colours at positions), and repeats
// beyond its rectangle as its wrap mode says. With gamma correction its colours blend in linear light.

namespace GpBrushType {
constexpr int32_t SolidColor = 0;
constexpr int32_t LinearGradient = 4;
} // namespace GpBrushType

namespace GpWrapMode {
constexpr int32_t Tile = 0;
constexpr int32_t TileFlipX = 1;
constexpr int32_t TileFlipY = 2;
constexpr int32_t TileFlipXY = 3;
constexpr int32_t Clamp = 4;
} // namespace GpWrapMode

struct GpBrush : GpObject
{
    int32_t type = GpBrushType::SolidColor;
    virtual std::unique_ptr<GpBrush> Clone() const = 0;
};

struct GpSolidFill final : GpBrush
{
    uint32_t colour = 0;
    std::unique_ptr<GpBrush> Clone() const override;
};

struct GpLineGradient final : GpBrush
{
    QPointF start;
    QPointF end;
    GpRectF rect;
    uint32_t colours[2] = {};
    int32_t wrapMode = GpWrapMode::Tile;
    bool gammaCorrection = false;
    std::vector<float> blendFactors{1.0f};
    std::vector<float> blendPositions{1.0f};
    std::vector<uint32_t> presetColours;
    std::vector<float> presetPositions;
    QTransform transform;
    std::unique_ptr<GpBrush> Clone() const override;
};

// The brush as Qt paints it.
QBrush GpQBrush(const GpBrush& brush);

GpStatus GdipCloneBrush(const GpBrush* brush, GpBrush** clone);
GpStatus GdipDeleteBrush(GpBrush* brush);
GpStatus GdipGetBrushType(const GpBrush* brush, int32_t* type);

GpStatus GdipCreateSolidFill(uint32_t colour, GpSolidFill** brush);
GpStatus GdipSetSolidFillColor(GpSolidFill* brush, uint32_t colour);
GpStatus GdipGetSolidFillColor(const GpSolidFill* brush, uint32_t* colour);

// Modes of the rectangle gradients: 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal.
// Coinciding points or an empty rectangle are OutOfMemory, as in GDI+.
GpStatus GdipCreateLineBrush(const GpPointF* point1,
                             const GpPointF* point2,
                             uint32_t colour1,
                             uint32_t colour2,
                             int32_t wrapMode,
                             GpLineGradient** brush);
GpStatus GdipCreateLineBrushI(const GpPoint* point1,
                              const GpPoint* point2,
                              uint32_t colour1,
                              uint32_t colour2,
                              int32_t wrapMode,
                              GpLineGradient** brush);
GpStatus GdipCreateLineBrushFromRect(
    const GpRectF* rect, uint32_t colour1, uint32_t colour2, int32_t mode, int32_t wrapMode, GpLineGradient** brush);
GpStatus GdipCreateLineBrushFromRectI(
    const GpRect* rect, uint32_t colour1, uint32_t colour2, int32_t mode, int32_t wrapMode, GpLineGradient** brush);
// The angle turns the gradient clockwise from horizontal (degrees).
GpStatus GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect,
                                              uint32_t colour1,
                                              uint32_t colour2,
                                              float angle,
                                              int32_t isAngleScalable,
                                              int32_t wrapMode,
                                              GpLineGradient** brush);
GpStatus GdipCreateLineBrushFromRectWithAngleI(const GpRect* rect,
                                               uint32_t colour1,
                                               uint32_t colour2,
                                               float angle,
                                               int32_t isAngleScalable,
                                               int32_t wrapMode,
                                               GpLineGradient** brush);
// colours receives two values.
GpStatus GdipGetLineColors(const GpLineGradient* brush, uint32_t* colours);
GpStatus GdipSetLineColors(GpLineGradient* brush, uint32_t colour1, uint32_t colour2);
GpStatus GdipGetLineRect(const GpLineGradient* brush, GpRectF* rect);
GpStatus GdipGetLineRectI(const GpLineGradient* brush, GpRect* rect);
GpStatus GdipSetLineGammaCorrection(GpLineGradient* brush, int32_t on);
GpStatus GdipGetLineGammaCorrection(const GpLineGradient* brush, int32_t* on);
GpStatus GdipGetLineBlendCount(const GpLineGradient* brush, int32_t* count);
GpStatus GdipGetLineBlend(const GpLineGradient* brush, float* factors, float* positions, int32_t count);
// Positions run from 0 to 1 when there are two or more.
GpStatus GdipSetLineBlend(GpLineGradient* brush, const float* factors, const float* positions, int32_t count);
GpStatus GdipGetLinePresetBlendCount(const GpLineGradient* brush, int32_t* count);
GpStatus GdipGetLinePresetBlend(const GpLineGradient* brush, uint32_t* colours, float* positions, int32_t count);
GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const uint32_t* colours, const float* positions, int32_t count);
// Focus and scale 0 to 1: a bell-shaped and a triangular blend peaking at the focus.
GpStatus GdipSetLineSigmaBlend(GpLineGradient* brush, float focus, float scale);
GpStatus GdipSetLineLinearBlend(GpLineGradient* brush, float focus, float scale);
GpStatus GdipGetLineWrapMode(const GpLineGradient* brush, int32_t* wrapMode);
GpStatus GdipSetLineWrapMode(GpLineGradient* brush, int32_t wrapMode);
GpStatus GdipGetLineTransform(const GpLineGradient* brush, GpMatrix* matrix);
GpStatus GdipSetLineTransform(GpLineGradient* brush, const GpMatrix* matrix);
GpStatus GdipResetLineTransform(GpLineGradient* brush);
GpStatus GdipMultiplyLineTransform(GpLineGradient* brush, const GpMatrix* matrix, int32_t order);
GpStatus GdipTranslateLineTransform(GpLineGradient* brush, float dx, float dy, int32_t order);
GpStatus GdipScaleLineTransform(GpLineGradient* brush, float sx, float sy, int32_t order);
GpStatus GdipRotateLineTransform(GpLineGradient* brush, float angle, int32_t order);
