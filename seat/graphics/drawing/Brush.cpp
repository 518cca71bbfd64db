/*
 * Holds the GDI+ brush handle shared by the brush classes. It forwards delete, clone and type
 * queries to GDI+, and each result passes through Stored or ValueOf.
 */
#include "seat/graphics/drawing/Brush.h"

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/graphics/GpBrush.h"

Brush::~Brush() = default;

void Brush::OnNativeHandleSet(GpObject* handle)
{
    // A handle of another kind casts to null, so m_brush is cleared.
    m_brush = dynamic_cast<GpBrush*>(handle);
    OnClassHandleSet(handle);
}

void Brush::TakeFrom(Brush& other)
{
    SetNativeHandle(other.GetNativeHandle());
    other.SetNativeHandle(nullptr);
}

bool Brush::DeleteBrush()
{
    if (!m_brush) {
        return false;
    }
    const bool ok = Stored(GdipDeleteBrush(m_brush));
    SetNativeHandle(nullptr);
    return ok;
}

bool Brush::CloneBrush(Brush& target)
{
    GpBrush* clone = nullptr;
    return HandOver(GdipCloneBrush(m_brush, &clone), clone, target, &Brush::DeleteBrush);
}

int32_t Brush::GetBrushType()
{
    int32_t type = 0;
    return ValueOf(GdipGetBrushType(m_brush, &type), type);
}
