#pragma once

#include <QImage>
#include <QWidget>

class CropState;
class QSlider;

// The crop window's visible canvas (`画板1`): shows the view and turns the mouse into frame and picture moves.
// While a button is held it grabs the mouse, so the drag goes on outside the canvas.
class CropCanvas final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CropCanvas)

public:
    CropCanvas(CropState& view, QSlider& slider, QWidget* parent = nullptr);
    ~CropCanvas() override;

    // Takes a fresh picture of the view.
    void Redraw();

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CropState& m_view;
    QSlider& m_slider;
    QImage m_canvas;
    bool m_frameDragging = false;
    bool m_pictureDragging = false;
};
