/*
 * Shows the crop view and turns mouse input into changes of the shared CropState: the left button
 * places the frame, the right button drags the picture, and the wheel moves the zoom slider. Each
 * change goes through Redraw, which copies the state's newly rendered canvas into m_canvas,
 * schedules a repaint and emits Changed. paintEvent only draws that cached copy and the frame
 * outline, so a state change shows only after Redraw.
 */
#include "manager/editor/CropCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QWheelEvent>

#include "manager/editor/CropState.h"

CropCanvas::CropCanvas(CropState& view, QSlider& slider, QWidget* parent)
    : QWidget(parent), m_view(view), m_slider(slider)
{
    setObjectName(QStringLiteral("画板1"));
    setFixedSize(CropState::CanvasSize, CropState::CanvasSize);
}

CropCanvas::~CropCanvas() = default;

void CropCanvas::Redraw()
{
    m_canvas = m_view.Canvas();
    update();
    emit Changed();
}

void CropCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas);
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the outline on the frame's own pixels: a 150 x 150 frame at 0,0
    // is outlined from 0 to 149.
    painter.drawRect(m_view.Frame().adjusted(0, 0, -1, -1));
}

void CropCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_frameDragging = true;
        m_view.PlaceFrame(at);
        Redraw();
    } else if (event->button() == Qt::RightButton) {
        m_pictureDragging = true;
        m_view.StartPictureDrag(at);
    }
    // Only a left or right press starts a grab; other buttons leave the mouse ungrabbed.
    if (m_frameDragging || m_pictureDragging)
        grabMouse();
}

void CropCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_pictureDragging)
        m_view.DragPictureTo(at);
    if (m_frameDragging)
        m_view.PlaceFrame(at);
    if (m_pictureDragging || m_frameDragging)
        Redraw();
}

void CropCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_frameDragging = false;
    else if (event->button() == Qt::RightButton)
        m_pictureDragging = false;
    // With both buttons held, releasing one keeps the grab until the other is released too.
    if (!m_frameDragging && !m_pictureDragging)
        releaseMouse();
}

void CropCanvas::wheelEvent(QWheelEvent* event)
{
    // One notch is one slider step; the slider keeps its range.
    const int notches = event->angleDelta().y() / 120;
    // Deltas smaller than 120 divide to 0 and are dropped: 60 gives no step, while -240 gives two
    // steps down.
    if (notches != 0)
        m_slider.setValue(m_slider.value() + notches);
    event->accept();
}
