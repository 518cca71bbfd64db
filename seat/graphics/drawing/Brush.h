#pragma once

#include "seat/graphics/base/GdiPlusObject.h"

struct GpBrush;

// The level both brush classes share: the GDI+ brush handle and the operations on any brush. A brush
// object owns at most one GDI+ brush; each class keeps the same handle typed as its own kind.
class Brush : public GdiPlusObject
{
public:
    ~Brush() override;

    // Stores the brush handle, then lets the class store its own.
    void OnNativeHandleSet(GpObject* handle) final;
    virtual void OnClassHandleSet(GpObject* handle) = 0;
    GpBrush* BrushHandle() const { return m_brush; }

    // False (status untouched) when there is no brush; the handles are null afterwards either way.
    bool DeleteBrush();
    // The target receives an independent copy (null when the copy fails).
    bool CloneBrush(Brush& target);
    // 0 solid colour, 4 linear gradient; 0 when the call fails.
    int32_t GetBrushType();

protected:
    Brush() = default;
    void TakeFrom(Brush& other);

private:
    GpBrush* m_brush = nullptr;
};
