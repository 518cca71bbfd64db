#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class GdiWindowFrame;

// Shows a window's GDI frame: a child widget that covers the window beneath all its other children and
// lets the mouse through. The GDI layer (seat/winapi) knows no widgets; this library is its window host,
// so every program that links it shows what the GDI layer draws on its windows.
class WindowFrameView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowFrameView)

public:
    WindowFrameView(QWidget* window, GdiWindowFrame* frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<GdiWindowFrame> m_frame;
};
