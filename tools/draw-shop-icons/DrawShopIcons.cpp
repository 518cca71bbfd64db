// Draws the pictures of the cash desk's buttons, 24 x 24 each: search (a magnifier), cart (a shopping
// cart with a plus), collect (a coin with the yuan sign), cancel (a red cross) and buy (a banknote with a
// tick). Usage: draw-shop-icons <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

#include "tools/icon-files/IconFiles.h"

namespace {

constexpr int Size = 24;

using Drawing = IconDrawing;

bool Save(const QString& folder, const char* name, const Drawing& draw)
{
    return SaveIcon(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")), Size, Size, draw);
}

QPen Pen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Search(QPainter& p)
{
    p.setPen(Pen(QColor(0x2C, 0x3E, 0x50), 2.5));
    p.setBrush(QColor(0xD6, 0xEA, 0xF8));
    p.drawEllipse(QRectF(3, 3, 12, 12));
    p.setPen(Pen(QColor(0x2C, 0x3E, 0x50), 3.5));
    p.drawLine(QPointF(14, 14), QPointF(20.5, 20.5));
}

void Cart(QPainter& p)
{
    p.setPen(Pen(QColor(0x1F, 0x61, 0x8D), 2));
    p.setBrush(Qt::NoBrush);
    // The path is left open and unfilled: from (1.5, 4) along the handle, down to the base at y =
    // 15, up to (21.5, 7) and back along the rim at y = 7 to x = 6.
    QPainterPath basket;
    basket.moveTo(1.5, 4);
    basket.lineTo(5, 4);
    basket.lineTo(7.5, 15);
    basket.lineTo(19, 15);
    basket.lineTo(21.5, 7);
    basket.lineTo(6, 7);
    p.drawPath(basket);
    p.setBrush(QColor(0x1F, 0x61, 0x8D));
    p.drawEllipse(QPointF(9, 19.5), 1.6, 1.6);
    p.drawEllipse(QPointF(17.5, 19.5), 1.6, 1.6);
    p.setPen(Pen(QColor(0x27, 0xAE, 0x60), 2));
    // Green plus centred at (13.5, 11), inside the basket.
    p.drawLine(QPointF(13.5, 8.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(11, 11), QPointF(16, 11));
}

// Draws the yuan sign with the current pen: two arms meeting at centre, a stem below and two bars
// across. Only the offsets are scaled, not centre; in Collect, scale 1.1 at (12, 11) puts the arm
// tips at (8.7, 6.6) and (15.3, 6.6) and the stem's end at y = 15.95.
void YuanSign(QPainter& p, const QPointF& centre, double scale)
{
    p.drawLine(centre + QPointF(-3, -4) * scale, centre + QPointF(0, 0));
    p.drawLine(centre + QPointF(3, -4) * scale, centre + QPointF(0, 0));
    p.drawLine(centre, centre + QPointF(0, 4.5) * scale);
    p.drawLine(centre + QPointF(-2.5, 0.5) * scale, centre + QPointF(2.5, 0.5) * scale);
    p.drawLine(centre + QPointF(-2.5, 2.5) * scale, centre + QPointF(2.5, 2.5) * scale);
}

void Collect(QPainter& p)
{
    p.setPen(Pen(QColor(0xB9, 0x77, 0x0E), 1.5));
    p.setBrush(QColor(0xF7, 0xDC, 0x6F));
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    // Darker pen set before YuanSign, which draws with whatever pen is current.
    p.setPen(Pen(QColor(0x9A, 0x5B, 0x05), 1.8));
    YuanSign(p, QPointF(12, 11), 1.1);
}

void Cancel(QPainter& p)
{
    p.setPen(Pen(QColor(0xC0, 0x39, 0x2B), 3.5));
    p.drawLine(QPointF(5, 5), QPointF(19, 19));
    p.drawLine(QPointF(19, 5), QPointF(5, 19));
}

void Buy(QPainter& p)
{
    p.setPen(Pen(QColor(0x1E, 0x84, 0x49), 1.5));
    p.setBrush(QColor(0xD5, 0xF5, 0xE3));
    p.drawRoundedRect(QRectF(1.5, 5.5, 21, 13), 2, 2);
    p.setPen(Pen(QColor(0x1E, 0x84, 0x49), 1.6));
    // Sign on the note's left half, tick on its right.
    YuanSign(p, QPointF(8, 11), 0.9);
    p.setPen(Pen(QColor(0x27, 0xAE, 0x60), 2.2));
    p.drawPolyline(QPolygonF({QPointF(13, 12), QPointF(15.5, 14.5), QPointF(20, 9)}));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-shop-icons <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // The chain stops at the first failure, leaving later icons unwritten; the exit code is then
    // 1, and 2 for a wrong argument count.
    const bool ok = Save(folder, "search", Search) && Save(folder, "cart", Cart) && Save(folder, "collect", Collect) &&
                    Save(folder, "cancel", Cancel) && Save(folder, "buy", Buy);
    return ok ? 0 : 1;
}
