#include "manager/editor/CropState.h"

#include <QPainter>

CropState::CropState(QImage picture, QPoint& offset) : m_picture(std::move(picture)), m_offset(offset)
{
    // The frame starts over the part of the picture the canvas shows (a landscape picture at the top leaves
    // the canvas's centre empty); over the centre when none of it is on the canvas.
    const QRect shown = QRect(m_offset, ScaledSize()) & QRect(0, 0, CanvasSize, CanvasSize);
    PlaceFrame(shown.isEmpty() ? QPoint(CanvasSize / 2, CanvasSize / 2)
                               : shown.topLeft() + QPoint(shown.width() / 2, shown.height() / 2));
}

void CropState::SetSliderPosition(int position)
{
    m_zoom = double(position - SliderStart) / SliderStart + 1;
}

QSize CropState::ScaledSize() const
{
    return {int(m_picture.width() * m_zoom), int(m_picture.height() * m_zoom)};
}

void CropState::PlaceFrame(QPoint centre)
{
    const int half = FrameSize / 2;
    const int x = qBound(half, centre.x(), CanvasSize - half);
    const int y = qBound(half, centre.y(), CanvasSize - half);
    m_frame = QRect(x - half, y - half, FrameSize, FrameSize);
}

void CropState::StartPictureDrag(QPoint at)
{
    m_dragFrom = at;
}

void CropState::DragPictureTo(QPoint at)
{
    m_offset += at - m_dragFrom;
    m_dragFrom = at;
}

QImage CropState::Canvas() const
{
    QImage canvas(CanvasSize, CanvasSize, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QSize scaled = ScaledSize();
    if (!m_picture.isNull() && !scaled.isEmpty()) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(m_offset, scaled), m_picture);
    }
    return canvas;
}

QImage CropState::Preview() const
{
    return Canvas().copy(m_frame);
}
