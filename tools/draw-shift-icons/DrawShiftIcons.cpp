// Draws the pictures of the password window's buttons, 16 x 16 each: confirm (a key with a green tick)
// and cancel (a red cross). Usage: draw-shift-icons <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

#include "tools/icon-files/IconFiles.h"

namespace {

constexpr int Size = 16;

using Drawing = IconDrawing;

bool Save(const QString& folder, const char* name, const Drawing& draw)
{
    return SaveIcon(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")), Size, Size, draw);
}

QPen Pen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Confirm(QPainter& p)
{
    // The key: a ring and a shaft with two teeth.
    p.setPen(Pen(QColor(0xB9, 0x77, 0x0E), 1.4));
    p.setBrush(QColor(0xF7, 0xDC, 0x6F));
    p.drawEllipse(QRectF(1.5, 1.5, 6, 6));
    p.drawLine(QPointF(6.5, 6.5), QPointF(12, 12));
    p.drawLine(QPointF(10, 10), QPointF(8.5, 11.5));
    // The tick.
    p.setPen(Pen(QColor(0x1E, 0x84, 0x49), 2));
    p.drawPolyline(QPolygonF({QPointF(8, 11), QPointF(10.5, 13.5), QPointF(14.5, 8)}));
}

void Cancel(QPainter& p)
{
    p.setPen(Pen(QColor(0xC0, 0x39, 0x2B), 2.5));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-shift-icons <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const bool ok = Save(folder, "confirm", Confirm) && Save(folder, "cancel", Cancel);
    return ok ? 0 : 1;
}
