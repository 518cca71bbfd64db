/*
 * Holds a GDI+ solid-fill handle of one ARGB colour; CreateSolidFill replaces any brush held and
 * registers the new handle with the base, while the colour getter and setter pass m_solid straight
 * through.
 */
#include "seat/graphics/drawing/SolidBrush.h"

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/graphics/GpBrush.h"

SolidBrush::~SolidBrush()
{
    DeleteBrush();
}

SolidBrush::SolidBrush(SolidBrush&& other) noexcept
{
    TakeFrom(other);
}

SolidBrush& SolidBrush::operator=(SolidBrush&& other) noexcept
{
    if (this != &other) {
        DeleteBrush();
        TakeFrom(other);
    }
    return *this;
}

void SolidBrush::OnClassHandleSet(GpObject* handle)
{
    m_solid = dynamic_cast<GpSolidFill*>(handle);
}

bool SolidBrush::CreateSolidFill(uint32_t colour)
{
    DeleteBrush();
    const bool ok = Stored(GdipCreateSolidFill(colour, &m_solid));
    // This runs even when creation fails, so the base handle stays equal to m_solid.
    SetNativeHandle(m_solid);
    return ok;
}

bool SolidBrush::SetSolidFillColor(uint32_t colour)
{
    return Stored(GdipSetSolidFillColor(m_solid, colour));
}

uint32_t SolidBrush::GetSolidFillColor()
{
    uint32_t colour = 0;
    return ValueOf(GdipGetSolidFillColor(m_solid, &colour), colour);
}
