#pragma once

#include <QDialog>
#include <QImage>

#include "manager/editor/CropState.h"

class CropCanvas;
class QLabel;
class QSlider;

// The crop window: the chosen picture on a 550 x 550 canvas, zoomed with the slider or the wheel, moved with
// the right button, framed with the left; "裁剪图片" accepts the 150 x 150 square under the frame.
class ImageCropWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageCropWindow)

public:
    // `offset` is the picture's place on the canvas, kept by the caller from one crop to the next.
    ImageCropWindow(QImage picture, QPoint& offset, QWidget* parent = nullptr);
    ~ImageCropWindow() override;

    // The accepted square; null until "裁剪图片".
    QImage Cropped() const { return m_cropped; }
    const CropState& View() const { return m_view; }

private:
    void ApplyCropZoom();
    void DrawCropCanvas();
    void AcceptCrop();

    CropState m_view;
    QImage m_cropped;
    CropCanvas* m_canvas = nullptr;
    QLabel* m_preview = nullptr;
    QSlider* m_slider = nullptr;
};
