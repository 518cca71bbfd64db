#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

class GdiWindowFrame;

// This layer knows a window only as an object; the window layer above it (seat/graphics) shows the frames
// on the windows and knows where a window lies on the screen. Without a host the frames are still drawn on,
// just not shown, and no window has a box on the screen.
class GdiWindowHost
{
public:
    virtual ~GdiWindowHost() = default;
    // Called once per window, when its frame is made.
    virtual void ShowFrame(QObject* window, GdiWindowFrame* frame) = 0;
    // The window's box in screen coordinates; false when the object is no window.
    virtual bool ScreenBox(QObject* window, QRect* box) const = 0;
};

// The host, set once at start-up (null takes it away).
void SetGdiWindowHost(GdiWindowHost* host);
GdiWindowHost* CurrentGdiWindowHost();

// What a window's device contexts draw on: a picture of the window's size, which the host shows over the
// window beneath all its other children. Presenting a drawing surface onto the window therefore shows at
// once, from a paint handler or from anywhere else.
class GdiWindowFrame final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GdiWindowFrame)

public:
    // The window's frame, made on first use.
    static GdiWindowFrame* Of(QObject* window);
    // The picture, resized to the window (what it held stays in place).
    QImage& Picture();
    // The picture as it is, at the size it was last drawn at (for showing it).
    const QImage& Shown() const { return m_picture; }
    // Shows the picture again. While the window paints, the frame is painted in the same pass anyway:
    // asking for another would repaint the window beneath (the frame is see-through) and so for ever.
    void Changed();

signals:
    void PictureChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GdiWindowFrame(QObject* window);

    QImage m_picture;
    bool m_windowPainting = false;
};
