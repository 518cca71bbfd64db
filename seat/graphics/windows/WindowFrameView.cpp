#include "seat/graphics/windows/WindowFrameView.h"

#include <QEvent>
#include <QPainter>

#include "seat/winapi/gdi/GdiWindowFrame.h"

namespace {

class WidgetWindowHost final : public GdiWindowHost
{
public:
    WidgetWindowHost() { SetGdiWindowHost(this); }

    void ShowFrame(QObject* window, GdiWindowFrame* frame) override
    {
        if (auto* widget = qobject_cast<QWidget*>(window)) {
            new WindowFrameView(widget, frame);
        }
    }

    bool ScreenBox(QObject* window, QRect* box) const override
    {
        const auto* widget = qobject_cast<QWidget*>(window);
        if (!widget) {
            return false;
        }
        *box = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        return true;
    }
};

// Set before main runs; the GDI layer only holds a pointer, so the order of start-up does not matter.
WidgetWindowHost g_host;

} // namespace

// Named by the library's link options, so that the host above is linked into every program that links
// the library, even one that never calls into this file.
extern "C" const int SeatGraphicsWindowHost = 1;

WindowFrameView::WindowFrameView(QWidget* window, GdiWindowFrame* frame) : QWidget(window), m_frame(frame)
{
    setObjectName(QStringLiteral("gdiWindowFrameView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    lower();
    show();
    window->installEventFilter(this);
    connect(frame, &GdiWindowFrame::PictureChanged, this, qOverload<>(&QWidget::update));
}

void WindowFrameView::paintEvent(QPaintEvent*)
{
    if (m_frame && !m_frame->Shown().isNull()) {
        QPainter painter(this);
        painter.drawImage(0, 0, m_frame->Shown());
    }
}

bool WindowFrameView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}
