/*
 * Gives each window one hidden child frame, found again by its object name, whose picture the
 * window's device contexts draw on. The frame is made on first request, and the process-wide host
 * is told about it then. Picture() resizes the picture to the window's "size" property when asked,
 * keeping what was drawn. An event filter marks the window's paint pass until control returns to
 * the event loop, and Changed() stays silent during that time.
 */
#include "seat/winapi/gdi/GdiWindowFrame.h"

#include <QEvent>
#include <QPainter>
#include <QVariant>

namespace {

const char FrameName[] = "gdiWindowFrame";

GdiWindowHost* g_host = nullptr;

} // namespace

void SetGdiWindowHost(GdiWindowHost* host)
{
    g_host = host;
}

GdiWindowHost* CurrentGdiWindowHost()
{
    return g_host;
}

GdiWindowFrame* GdiWindowFrame::Of(QObject* window)
{
    if (!window) {
        return nullptr;
    }
    // Only a direct child with this name counts, so each window has at most one frame made here.
    auto* frame = window->findChild<GdiWindowFrame*>(FrameName, Qt::FindDirectChildrenOnly);
    if (!frame) {
        frame = new GdiWindowFrame(window);
        // The host hears of a frame only when it is made, so a frame made before any host is set
        // is never handed to a host later.
        if (g_host) {
            g_host->ShowFrame(window, frame);
        }
    }
    return frame;
}

GdiWindowFrame::GdiWindowFrame(QObject* window) : QObject(window)
{
    setObjectName(FrameName);
    window->installEventFilter(this);
}

QImage& GdiWindowFrame::Picture()
{
    // A window tells its size as a property, so the picture follows it without knowing its class.
    const QSize size = parent()->property("size").toSize();
    // An empty size gives a null picture. Otherwise the old picture is copied to the top-left
    // corner, cropped or padded with transparent pixels, and Source mode copies its alpha instead
    // of blending it.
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

void GdiWindowFrame::Changed()
{
    if (!m_windowPainting) {
        emit PictureChanged();
    }
}

bool GdiWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A pass already marked queues no second reset, so one flag reset follows each paint pass.
    if (watched == parent() && event->type() == QEvent::Paint && !m_windowPainting) {
        // The paint pass ends when control returns to the event loop.
        m_windowPainting = true;
        // The queued call runs only after the current event has been handled, which is what ends
        // the pass.
        QMetaObject::invokeMethod(
            this, [this] { m_windowPainting = false; }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
