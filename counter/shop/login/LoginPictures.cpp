/*
 * Paints the login window's pictures at run time: a vertical gradient banner with its title
 * centred in bold, and two 16-pixel icons, a user figure and a padlock, drawn in one shared colour
 * on the transparent square that BlankIcon prepares.
 */
#include "counter/shop/login/LoginPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kIconSize = 16;
const QColor kIconColour(0x2a, 0x6f, 0xb8);

QPixmap BlankIcon()
{
    QPixmap pixmap(kIconSize, kIconSize);
    // A new QPixmap's contents are undefined, so the icon starts transparent and only the painted
    // shapes show against the label behind it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap LoginBanner(int width, int height, const QString& title)
{
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0x3d, 0x8b, 0xd9));
    sky.setColorAt(1, QColor(0x15, 0x4a, 0x8a));
    painter.fillRect(pixmap.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    // The title's pixel size is a third of the banner's height, so a 72-pixel banner gets 24-pixel
    // text.
    font.setPixelSize(height / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, title);
    return pixmap;
}

QPixmap UserIcon()
{
    QPixmap pixmap = BlankIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kIconColour);
    painter.drawEllipse(QRectF(5, 1, 6, 6));
    QPainterPath body;
    body.moveTo(2, 15);
    body.cubicTo(2, 8, 14, 8, 14, 15);
    body.closeSubpath();
    painter.drawPath(body);
    return pixmap;
}

QPixmap PasswordIcon()
{
    QPixmap pixmap = BlankIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kIconColour, 2));
    painter.setBrush(Qt::NoBrush);
    // QPainter counts angles in sixteenths of a degree, so this draws the top half of the arc. The
    // two lines below carry its ends down into the lock's body.
    painter.drawArc(QRectF(4, 1, 8, 9), 0, 180 * 16); // the shackle
    painter.drawLine(QPointF(4, 5.5), QPointF(4, 7));
    painter.drawLine(QPointF(12, 5.5), QPointF(12, 7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kIconColour);
    painter.drawRoundedRect(QRectF(2, 7, 12, 8), 1.5, 1.5);
    return pixmap;
}
