#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// What the crop window shows, without the window: the picture zoomed and moved on a 550 x 550 canvas, the
// 150 x 150 frame over it and the preview of the square under the frame. The picture's offset lives with the
// caller, so that the next crop starts where the last one left the picture.
class CropState final
{
public:
    static constexpr int CanvasSize = 550;
    static constexpr int FrameSize = 150;
    static constexpr int SliderMinimum = 1;
    static constexpr int SliderMaximum = 400;
    static constexpr int SliderStart = 200;

    // The frame starts centred on the picture's part on the canvas, as far as the canvas allows.
    CropState(QImage picture, QPoint& offset);

    // Slider position 200 is the picture's own size, 400 twice and 100 half of it.
    void SetSliderPosition(int position);
    double Zoom() const { return m_zoom; }
    QSize ScaledSize() const;

    // The frame centred on a canvas point; its centre stays within 75..475 so the frame never leaves the
    // canvas.
    void PlaceFrame(QPoint centre);
    QRect Frame() const { return m_frame; }

    // Moving the picture: where the drag started, then each new mouse position.
    void StartPictureDrag(QPoint at);
    void DragPictureTo(QPoint at);

    // The canvas without the frame: white, with the picture drawn at its offset in its zoomed size.
    QImage Canvas() const;
    // The 150 x 150 square of the canvas under the frame.
    QImage Preview() const;

private:
    QImage m_picture;
    QPoint& m_offset;
    double m_zoom = 1.0;
    QRect m_frame;
    QPoint m_dragFrom;
};
