#include "manager/editor/CropView.h"

#include <QPainter>

CropView::CropView(QImage picture, QPoint& offset)
    : m_picture(std::move(picture))
    , m_offset(offset)
    , m_frame(CanvasSize / 2 - FrameSize / 2, CanvasSize / 2 - FrameSize / 2, FrameSize, FrameSize)
{
}

void CropView::SetSliderPosition(int position)
{
    m_zoom = double(position - SliderStart) / SliderStart + 1;
}

QSize CropView::ScaledSize() const
{
    return {int(m_picture.width() * m_zoom), int(m_picture.height() * m_zoom)};
}

void CropView::PlaceFrame(QPoint centre)
{
    const int half = FrameSize / 2;
    const int x = qBound(half, centre.x(), CanvasSize - half);
    const int y = qBound(half, centre.y(), CanvasSize - half);
    m_frame = QRect(x - half, y - half, FrameSize, FrameSize);
}

void CropView::StartPictureDrag(QPoint at)
{
    m_dragFrom = at;
}

void CropView::DragPictureTo(QPoint at)
{
    m_offset += at - m_dragFrom;
    m_dragFrom = at;
}

QImage CropView::Canvas() const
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

QImage CropView::Preview() const
{
    return Canvas().copy(m_frame);
}
