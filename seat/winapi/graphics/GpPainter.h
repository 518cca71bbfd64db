#pragma once

#include <QPainter>

#include "seat/winapi/graphics/GpGraphics.h"

// A QPainter on what a graphics draws on, set up with its transforms, clip and quality modes; ended
// (and a window's frame shown again) when it goes out of scope. Status is InvalidParameter for no
// graphics and NotImplemented for a graphics that has nothing to draw on (the screen's device context);
// a target of no pixels is Ok with nothing to draw (IsDrawing false).
class GpPainter final
{
public:
    explicit GpPainter(GpGraphics* graphics);
    ~GpPainter();
    GpPainter(const GpPainter&) = delete;
    GpPainter& operator=(const GpPainter&) = delete;

    GpStatus Status() const { return m_status; }
    bool IsDrawing() const { return m_painter.isActive(); }
    QPainter& Painter() { return m_painter; }
    const GpGraphics& Graphics() const { return *m_graphics; }

private:
    GpGraphics* m_graphics;
    GpStatus m_status = GpStatus::Ok;
    QPainter m_painter;
};

// The picture a graphics draws on, null when it has none.
QImage* GpTarget(GpGraphics* graphics);
