#pragma once

#include "seat/graphics/drawing/Brush.h"

struct GpSolidFill;

// A brush of one ARGB colour, for texts and flat fills.
class SolidBrush final : public Brush
{
public:
    SolidBrush() = default;
    ~SolidBrush() override;
    SolidBrush(SolidBrush&& other) noexcept;
    SolidBrush& operator=(SolidBrush&& other) noexcept;

    void OnClassHandleSet(GpObject* handle) override;
    GpSolidFill* SolidHandle() const { return m_solid; }

    // Deletes the brush held first.
    bool CreateSolidFill(uint32_t colour);
    bool SetSolidFillColor(uint32_t colour);
    // 0 when the call fails.
    uint32_t GetSolidFillColor();

private:
    GpSolidFill* m_solid = nullptr;
};
