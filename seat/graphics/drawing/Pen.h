#pragma once

#include <vector>

#include "seat/graphics/base/GdiPlusObject.h"

struct GpPen;
class Brush;

// A GDI+ pen for the surface's lines and outlines: an ARGB colour or a brush, a width in a unit (0 world,
// 2 pixel ... 6 millimetre) and the line's caps, joins and dashes as GDI+ numbers them. Matrix and
// custom-cap arguments are any wrapper holding such a GDI+ object; order 0 prepends, 1 appends.
class Pen final : public GdiPlusObject
{
public:
    Pen() = default;
    ~Pen() override;
    Pen(Pen&& other) noexcept;
    Pen& operator=(Pen&& other) noexcept;

    void OnNativeHandleSet(GpObject* handle) override;
    GpPen* PenHandle() const { return m_pen; }

    // False (status untouched) when there is no pen; the handles are null afterwards either way.
    bool DeletePen();
    // Each create deletes the pen held first.
    bool CreatePen1(uint32_t colour, float width, int32_t unit = 0);
    bool CreatePen2(const GdiPlusObject& brush, float width, int32_t unit = 0);
    bool ClonePen(Pen& target);
    float GetPenWidth();
    bool SetPenWidth(float width);
    int32_t GetPenUnit();
    // The unit is truncated to a whole number (2.9 is 2).
    bool SetPenUnit(float unit);
    bool SetPenLineCap197819(int32_t startCap, int32_t endCap, int32_t dashCap);
    bool SetPenLineCap(int32_t startCap, int32_t endCap, int32_t dashCap);
    bool SetPenStartCap(int32_t cap);
    bool SetPenEndCap(int32_t cap);
    bool SetPenDashCap197819(int32_t cap);
    int32_t GetPenStartCap();
    int32_t GetPenEndCap();
    int32_t GetPenDashCap197819();
    int32_t GetPenDashCap();
    bool SetPenLineJoin(int32_t join);
    int32_t GetPenLineJoin();
    bool SetPenCustomStartCap(const GdiPlusObject& cap);
    // The target receives a copy of the pen's cap (null when there is none or the call fails).
    bool GetPenCustomStartCap(GdiPlusObject& target);
    bool SetPenCustomEndCap(const GdiPlusObject& cap);
    bool GetPenCustomEndCap(GdiPlusObject& target);
    bool SetPenMiterLimit(float limit);
    float GetPenMiterLimit();
    // Alignment: 0 centre, 1 inset.
    bool SetPenMode(int32_t alignment);
    int32_t GetPenMode();
    bool SetPenTransform(const GdiPlusObject& matrix);
    bool GetPenTransform(GdiPlusObject& matrix);
    bool ResetPenTransform();
    bool MultiplyPenTransform(const GdiPlusObject& matrix, int32_t order = 0);
    bool RotatePenTransform(float angle, int32_t order = 0);
    bool ScalePenTransform(float sx, float sy, int32_t order = 0);
    bool TranslatePenTransform(float dx, float dy, int32_t order = 0);
    uint32_t GetPenColor();
    bool SetPenColor(uint32_t colour);
    bool SetPenBrushFill(const GdiPlusObject& brush);
    // The target receives a copy of the pen's brush.
    bool GetPenBrushFill(Brush& target);
    // 0 solid colour, 4 linear gradient.
    int32_t GetPenFillType();
    bool SetPenDashStyle(int32_t style);
    int32_t GetPenDashStyle();
    float GetPenDashOffset();
    bool SetPenDashOffset(float offset);
    // The number of dash values; the list is untouched when it cannot be had.
    int32_t GetPenDashArray(std::vector<float>& dashes);
    bool SetPenDashArray(const std::vector<float>& dashes);
    bool SetPenCompoundArray(const std::vector<float>& values);
    int32_t GetPenCompoundArray(std::vector<float>& values);

private:
    GpPen* m_pen = nullptr;
};
