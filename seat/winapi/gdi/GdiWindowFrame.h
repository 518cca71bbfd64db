#pragma once

#include <QImage>
#include <QWidget>

// What a window's device contexts draw on: a picture of the window's size, shown by a child widget that
// covers the window beneath all its other children and lets the mouse through. Presenting a drawing
// surface onto the window therefore shows at once, from a paint handler or from anywhere else.
class GdiWindowFrame final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GdiWindowFrame)

public:
    // The window's frame, made on first use.
    static GdiWindowFrame* Of(QWidget* window);
    // The picture, resized to the window (what it held stays in place).
    QImage& Picture();
    // Shows the picture again. While the window paints, the frame is painted in the same pass anyway:
    // asking for another would repaint the window beneath (the frame is see-through) and so for ever.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GdiWindowFrame(QWidget* window);

    QImage m_picture;
    bool m_windowPainting = false;
};
