/*
 * Draws the two button icons in code rather than loading image files. RoundBadge paints a filled,
 * outlined circle on a transparent 16 x 16 pixmap, and each public function paints a white
 * round-capped stroke over it: a tick on the green badge, a horizontal bar on the red one.
 */
#include "counter/core/seatlist/SeatRemarkButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap RoundBadge(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is the fill colour darkened, so the edge stays visible on a light button face.
    painter.setPen(QPen(colour.darker(130), 1));
    painter.setBrush(colour);
    // Offsetting by half a pixel centres the 1-pixel pen on pixel rows, so the 15 x 15 circle
    // stays inside the 16 x 16 pixmap.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    return pixmap;
}

QPen WhiteStroke()
{
    return QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

QIcon ConfirmButtonIcon()
{
    QPixmap pixmap = RoundBadge(QColor(0x2f, 0xa8, 0x3e));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(WhiteStroke());
    QPainterPath tick;
    tick.moveTo(4.2, 8.3);
    tick.lineTo(6.9, 11.0);
    tick.lineTo(11.8, 5.2);
    painter.drawPath(tick);
    return QIcon(pixmap);
}

QIcon QuitButtonIcon()
{
    QPixmap pixmap = RoundBadge(QColor(0xd6, 0x3b, 0x30));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(WhiteStroke());
    // The bar sits at y = 8, mid-height, leaving equal 4.3-pixel margins on both sides.
    painter.drawLine(QPointF(4.3, 8), QPointF(11.7, 8));
    return QIcon(pixmap);
}
