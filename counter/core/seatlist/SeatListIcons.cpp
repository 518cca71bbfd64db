/*
 * Draws the seat list's monitor icons at run time on a transparent 16×16 pixmap: a rounded frame,
 * a stand, a base and a screen inside the frame.
 */
#include "counter/core/seatlist/SeatListIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap Monitor(const QColor& frame, const QColor& screen)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(frame);
    painter.drawRoundedRect(QRectF(1, 2, 14, 10), 1.5, 1.5);
    painter.drawRect(QRectF(6.5, 12, 3, 2));
    painter.drawRect(QRectF(4, 14, 8, 1.5));
    painter.setBrush(screen);
    painter.drawRect(QRectF(2.5, 3.5, 11, 7));
    return pixmap;
}

} // namespace

// Only index 1 gets the online colours; 0 and any other number give the grey offline image.
QIcon SeatListImage(int index)
{
    if (index == 1)
        return QIcon(Monitor(QColor(0x2a, 0x4f, 0x7a), QColor(0x4c, 0xc2, 0x5a)));
    return QIcon(Monitor(QColor(0x80, 0x80, 0x80), QColor(0xc8, 0xc8, 0xc8)));
}
