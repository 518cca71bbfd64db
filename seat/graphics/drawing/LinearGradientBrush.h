#pragma once

#include <vector>

#include "seat/graphics/base/GdiPlusRecords.h"
#include "seat/graphics/drawing/Brush.h"

struct GpLineGradient;

// A brush that runs from colour 1 to colour 2 along a line (ARGB colours), tiling beyond it. Modes of
// the rectangle gradients: 0 horizontal, 1 vertical, 2 and 3 diagonal; angles in degrees clockwise.
// Matrix arguments are any wrapper holding a GDI+ matrix; order 0 prepends, 1 appends.
class LinearGradientBrush final : public Brush
{
public:
    LinearGradientBrush() = default;
    ~LinearGradientBrush() override;
    LinearGradientBrush(LinearGradientBrush&& other) noexcept;
    LinearGradientBrush& operator=(LinearGradientBrush&& other) noexcept;

    void OnClassHandleSet(GpObject* handle) override;
    GpLineGradient* LineHandle() const { return m_line; }

    // Each create deletes the brush held first and asks for wrap mode 0 (tile).
    bool CreateLineBrush(const PointF& point1, const PointF& point2, uint32_t colour1, uint32_t colour2);
    bool CreateLineBrushI(const Point& point1, const Point& point2, uint32_t colour1, uint32_t colour2);
    bool CreateLineBrushFromRect(const RectF& rect, uint32_t colour1, uint32_t colour2, int32_t mode = 0);
    bool CreateLineBrushFromRectI(const Rect& rect, uint32_t colour1, uint32_t colour2, int32_t mode = 0);
    bool CreateLineBrushFromRectWithAngle(
        const RectF& rect, uint32_t colour1, uint32_t colour2, float angle, bool angleScalable = false);
    bool CreateLineBrushFromRectWithAngleI(
        const Rect& rect, uint32_t colour1, uint32_t colour2, float angle, bool angleScalable = false);
    // Both receive 0 when the call fails.
    bool GetLineColors(uint32_t& colour1, uint32_t& colour2);
    bool SetLineColors(uint32_t colour1, uint32_t colour2);
    RectF GetLineRect();
    Rect GetLineRectI();
    bool SetLineGammaCorrection(bool on);
    bool GetLineGammaCorrection();
    // Positions must hold at least as many values as the factors (or colours).
    bool SetLineBlend(const std::vector<float>& factors, const std::vector<float>& positions);
    // The number of blend points; the lists are untouched when it cannot be had.
    int32_t GetLineBlend(std::vector<float>& factors, std::vector<float>& positions);
    bool SetLinePresetBlend(const std::vector<uint32_t>& colours, const std::vector<float>& positions);
    int32_t GetLinePresetBlend(std::vector<uint32_t>& colours, std::vector<float>& positions);
    bool SetLineSigmaBlend(float focus, float scale);
    bool SetLineLinearBlend(float focus, float scale);
    int32_t GetLineWrapMode();
    bool SetLineWrapMode(int32_t wrapMode);
    bool GetLineTransform(GdiPlusObject& matrix);
    bool SetLineTransform(const GdiPlusObject& matrix);
    bool ResetLineTransform();
    bool MultiplyLineTransform(const GdiPlusObject& matrix, int32_t order = 0);
    bool TranslateLineTransform(float dx, float dy, int32_t order = 0);
    bool ScaleLineTransform(float sx, float sy, int32_t order = 0);
    bool RotateLineTransform(float angle, int32_t order = 0);

private:
    bool Created(GpStatus status);

    GpLineGradient* m_line = nullptr;
};
