#include "seat/winapi/gdi/GdiWindowFrame.h"

#include <QEvent>
#include <QPainter>

namespace {

const char FrameName[] = "gdiWindowFrame";

} // namespace

GdiWindowFrame* GdiWindowFrame::Of(QWidget* window)
{
    if (!window) {
        return nullptr;
    }
    auto* frame = window->findChild<GdiWindowFrame*>(FrameName, Qt::FindDirectChildrenOnly);
    return frame ? frame : new GdiWindowFrame(window);
}

GdiWindowFrame::GdiWindowFrame(QWidget* window) : QWidget(window)
{
    setObjectName(FrameName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    lower();
    show();
    window->installEventFilter(this);
}

QImage& GdiWindowFrame::Picture()
{
    const QSize size = parentWidget()->size();
    if (m_picture.size() != size) {
        QImage resized;
        if (!size.isEmpty()) {
            resized = QImage(size, QImage::Format_ARGB32_Premultiplied);
            resized.fill(Qt::transparent);
            if (!m_picture.isNull()) {
                QPainter painter(&resized);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawImage(0, 0, m_picture);
            }
        }
        m_picture = resized;
    }
    return m_picture;
}

void GdiWindowFrame::paintEvent(QPaintEvent*)
{
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }
}

void GdiWindowFrame::Changed()
{
    if (!m_windowPainting) {
        update();
    }
}

bool GdiWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::Paint && !m_windowPainting) {
            // The paint pass ends when control returns to the event loop.
            m_windowPainting = true;
            QMetaObject::invokeMethod(
                this, [this] { m_windowPainting = false; }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}
