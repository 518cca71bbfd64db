/*
 * Gives a surface a memory device context that the surface is freed before; FailureText forwards
 * to GbkText.
 */
#include "SurfaceTestSupport.h"

#include "GraphicsTestObjects.h"

TestSurface::TestSurface(int32_t width, int32_t height) : m_dc(CreateCompatibleDC(nullptr))
{
    m_surface.CreateFromDcSized(m_dc, width, height);
}

TestSurface::~TestSurface()
{
    m_surface.FreeSurface();
    DeleteDC(m_dc);
}

QByteArray FailureText(const char* utf8)
{
    return GbkText(utf8);
}
