#include "seat/winapi/graphics/GpPainter.h"

#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/imaging/images/GpImage.h"

QImage* GpTarget(GpGraphics* graphics)
{
    if (!graphics) {
        return nullptr;
    }
    if (graphics->image) {
        return &graphics->image->Current();
    }
    return DcImage(graphics->dc);
}

GpPainter::GpPainter(GpGraphics* graphics) : m_graphics(graphics)
{
    if (!graphics) {
        m_status = GpStatus::InvalidParameter;
        return;
    }
    QImage* target = GpTarget(graphics);
    if (!target) {
        m_status = GpStatus::NotImplemented;
        return;
    }
    if (target->isNull()) {
        return;
    }
    if (!m_painter.begin(target)) {
        m_status = GpStatus::GenericError;
        return;
    }
    const GpGraphicsState& state = graphics->state;
    if (!state.clipInfinite) {
        m_painter.setClipPath(state.clip);
    }
    const int32_t smoothing = state.smoothingMode;
    const bool antialiased = smoothing == 2 || smoothing == 4 || smoothing == 5;
    QTransform device = GpDeviceTransform(*graphics);
    // GDI+ puts pixel centres on whole coordinates unless the offset mode is half or high quality; Qt puts
    // them half a pixel in. Aliased drawing rounds the same either way, so only smooth drawing needs it.
    if (antialiased && state.pixelOffsetMode != 2 && state.pixelOffsetMode != 4) {
        device = device * QTransform::fromTranslate(0.5, 0.5);
    }
    m_painter.setTransform(device);
    m_painter.setRenderHint(QPainter::Antialiasing, antialiased);
    const int32_t hint = state.textRenderingHint;
    m_painter.setRenderHint(QPainter::TextAntialiasing, hint != 1 && hint != 2);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, state.interpolationMode != 5);
    if (state.compositingMode == 1) {
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
}

GpPainter::~GpPainter()
{
    if (m_painter.isActive()) {
        m_painter.end();
        DcChanged(m_graphics->dc);
    }
}
