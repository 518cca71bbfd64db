/*
 * Runs the crop dialog. A CropState holds the picture, the zoom and the caller's offset, and a
 * CropCanvas draws that state and reports changes. Moving the slider goes through ApplyCropZoom
 * into the state and triggers a redraw. Each canvas change refreshes the preview label from the
 * state's Preview image. The accept button copies that preview into m_cropped before closing the
 * dialog as accepted.
 */
#include "manager/editor/ImageCropWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

#include "manager/editor/CropCanvas.h"
#include "manager/login/ManagerProductName.h"
#include "platform/iconbutton/IconButtons.h"

ImageCropWindow::ImageCropWindow(QImage picture, QPoint& offset, QWidget* parent)
    : QDialog(parent), m_view(std::move(picture), offset)
{
    setWindowTitle(ManagerProductName());
    setFixedSize(735, 628);
    setModal(true);

    // The slider must exist before the canvas, which is constructed with a reference to it; its
    // range and start come from CropState.
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("滑块条1"));
    m_slider->setGeometry(0, 556, 550, 24);
    m_slider->setRange(CropState::SliderMinimum, CropState::SliderMaximum);
    m_slider->setValue(CropState::SliderStart);

    m_canvas = new CropCanvas(m_view, *m_slider, this);
    m_canvas->move(0, 0);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("画板3"));
    // The preview label is exactly one frame in size, the square that Preview returns.
    m_preview->setGeometry(566, 8, CropState::FrameSize, CropState::FrameSize);

    auto* accept = new QPushButton(QStringLiteral("裁剪图片"), this);
    accept->setObjectName(QStringLiteral("按钮1"));
    accept->setGeometry(566, 170, 150, 32);
    // A non-auto-default button in a QDialog is not pressed by Enter, so a key press cannot accept
    // the crop by accident.
    accept->setAutoDefault(false);
    auto* hint = new QLabel(QStringLiteral("左键拖动裁剪框.\n\n右键拖动图片.\n\n滚动中键缩放图片."), this);
    hint->setGeometry(566, 216, 150, 100);
    hint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    SkinIconButtons(this);

    connect(m_slider, &QSlider::valueChanged, this, &ImageCropWindow::ApplyCropZoom);
    connect(
        m_canvas, &CropCanvas::Changed, this, [this] { m_preview->setPixmap(QPixmap::fromImage(m_view.Preview())); });
    connect(accept, &QPushButton::clicked, this, &ImageCropWindow::AcceptCrop);
    // Draws the picture once at the start zoom, before any slider or mouse change.
    DrawCropCanvas();
}

ImageCropWindow::~ImageCropWindow() = default;

void ImageCropWindow::ApplyCropZoom()
{
    m_view.SetSliderPosition(m_slider->value());
    DrawCropCanvas();
}

void ImageCropWindow::DrawCropCanvas()
{
    m_canvas->Redraw();
}

void ImageCropWindow::AcceptCrop()
{
    // The result is the same preview image the label shows, taken at the moment of the click.
    m_cropped = m_view.Preview();
    accept();
}
