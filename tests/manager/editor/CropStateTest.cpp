/*
 * Tests CropState's zoom, frame placement, preview and picture dragging on a 200 x 100 two-colour
 * picture, and that one wheel notch on a CropCanvas moves its slider one step. The cases fix the
 * numbers: slider position 200 is zoom 1, the frame is 150 x 150 and is placed by its centre, and
 * drags move the caller's offset point.
 */
#include "manager/editor/CropState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QSlider>
#include <QWheelEvent>

#include "manager/editor/CropCanvas.h"

namespace {

// A 200 x 100 picture: left half red, right half blue.
QImage TwoColours()
{
    QImage picture(200, 100, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 100, 100, Qt::red);
    painter.fillRect(100, 0, 100, 100, Qt::blue);
    return picture;
}

TEST(CropStateTest, SliderZoomsAroundTheStartPosition)
{
    QPoint offset;
    CropState view(TwoColours(), offset);
    const struct
    {
        int position;
        double zoom;
        QSize scaled;
    } cases[] = {{200, 1.0, {200, 100}}, {400, 2.0, {400, 200}}, {100, 0.5, {100, 50}}};
    for (const auto& [position, zoom, scaled] : cases) {
        view.SetSliderPosition(position);
        EXPECT_DOUBLE_EQ(view.Zoom(), zoom);
        EXPECT_EQ(view.ScaledSize(), scaled);
    }
}

TEST(CropStateTest, PreviewIsTheCanvasUnderTheFrame)
{
    QPoint offset(150, 200);
    CropState view(TwoColours(), offset);
    // The frame is centred on the point: 275 - 75 = 200 gives its corner.
    view.PlaceFrame({275, 275});
    EXPECT_EQ(view.Frame(), QRect(200, 200, 150, 150));
    const QImage canvas = view.Canvas();
    EXPECT_EQ(view.Preview(), canvas.copy(200, 200, 150, 150));
    // The picture's red half lies at 150..250 and its blue half at 250..350, rows 200..300.
    const QImage preview = view.Preview();
    // Preview (10,10) is canvas (210,210), inside red; (100,10) is canvas x 300, in blue; (10,120)
    // is canvas row 320, below the picture, so white.
    EXPECT_EQ(preview.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(preview.pixelColor(100, 10), QColor(Qt::blue));
    EXPECT_EQ(preview.pixelColor(10, 120), QColor(Qt::white));

    // The frame's centre stays within 75..475; a picture drag moves the caller's offset.
    view.PlaceFrame({10, 600});
    // The centre (10, 600) is held to (75, 475), so the corner is (0, 400).
    EXPECT_EQ(view.Frame(), QRect(0, 400, 150, 150));
    view.StartPictureDrag({300, 300});
    // The drag moves by (-10, +20), taking the offset from (150, 200) to (140, 220).
    view.DragPictureTo({290, 320});
    EXPECT_EQ(offset, QPoint(140, 220));
}

TEST(CropStateTest, TheFrameStartsOverThePicture)
{
    QImage landscape(800, 200, QImage::Format_RGB32);
    landscape.fill(Qt::green);
    const struct
    {
        QPoint offset;
        QRect frame;
    } cases[] = {
        {{0, 0}, {200, 25, 150, 150}},      // a landscape picture at the top: not the canvas's centre
        {{-700, 400}, {0, 400, 150, 150}},  // only its lower left corner on the canvas
        {{600, 600}, {200, 200, 150, 150}}, // none of it on the canvas: the centre
    };
    for (const auto& c : cases) {
        QPoint offset = c.offset;
        CropState view(landscape, offset);
        EXPECT_EQ(view.Frame(), c.frame) << c.offset.x() << "," << c.offset.y();
    }
    QPoint top;
    // With the picture at the top left, the frame starts at (200, 25), wholly over green, so both
    // preview corners are green.
    const QImage preview = CropState(landscape, top).Preview();
    EXPECT_EQ(preview.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(preview.pixelColor(149, 149), QColor(Qt::green));
}

TEST(CropStateTest, OneWheelNotchIsOneSliderStep)
{
    QPoint offset;
    CropState view(TwoColours(), offset);
    QSlider slider(Qt::Horizontal);
    slider.setRange(CropState::SliderMinimum, CropState::SliderMaximum);
    slider.setValue(CropState::SliderStart);
    QObject::connect(&slider, &QSlider::valueChanged, &slider, [&view](int value) { view.SetSliderPosition(value); });
    CropCanvas canvas(view, slider);
    // An angle delta of 120, one notch, moves the slider from 200 to 201; valueChanged then sets
    // the zoom to 201 / 200 = 1.005.
    QWheelEvent wheel(QPointF(10, 10),
                      QPointF(10, 10),
                      QPoint(),
                      QPoint(0, 120),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&canvas, &wheel);
    EXPECT_EQ(slider.value(), 201);
    EXPECT_DOUBLE_EQ(view.Zoom(), 1.005);
}

} // namespace
