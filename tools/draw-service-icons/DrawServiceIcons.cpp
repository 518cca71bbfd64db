// Draws the counter services' small icons (16 x 16): the text and sound rows of the broadcast lists and the
// OK, Cancel, preview and browse buttons of their windows. Usage: draw-service-icons <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

constexpr int Size = 16;

using Drawing = std::function<void(QPainter&)>;

bool Save(const QString& folder, const char* name, const Drawing& draw)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QPen Pen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with three lines of writing: a text to speak.
void Text(QPainter& p)
{
    p.setPen(Pen(QColor(0x5D, 0x6D, 0x7E), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    p.setPen(Pen(QColor(0x29, 0x80, 0xB9), 1.2));
    for (const double y : {5.0, 8.0, 11.0})
        p.drawLine(QPointF(5, y), QPointF(y == 11.0 ? 9 : 11, y));
}

// A loudspeaker with a wave: a sound file.
void Sound(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE6, 0x7E, 0x22));
    QPainterPath body;
    body.moveTo(1.5, 6);
    body.lineTo(4.5, 6);
    body.lineTo(8.5, 2.5);
    body.lineTo(8.5, 13.5);
    body.lineTo(4.5, 10);
    body.lineTo(1.5, 10);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Pen(QColor(0xE6, 0x7E, 0x22), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7, 4.5, 5, 7), -60 * 16, 120 * 16);
    p.drawArc(QRectF(7, 2, 8, 12), -60 * 16, 120 * 16);
}

// A green tick.
void Ok(QPainter& p)
{
    p.setPen(Pen(QColor(0x27, 0xAE, 0x60), 2.4));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
}

// A red cross.
void Cancel(QPainter& p)
{
    p.setPen(Pen(QColor(0xC0, 0x39, 0x2B), 2.4));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// A play triangle in a blue disc: listen first.
void Preview(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x29, 0x80, 0xB9));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(6.2, 4.5), QPointF(12, 8), QPointF(6.2, 11.5)}));
}

// An open folder: choose a file.
void Browse(QPainter& p)
{
    p.setPen(Pen(QColor(0xB9, 0x77, 0x0E), 1));
    p.setBrush(QColor(0xF4, 0xD0, 0x3F));
    p.drawRoundedRect(QRectF(1.5, 3.5, 12, 10), 1, 1);
    p.setBrush(QColor(0xF9, 0xE7, 0x9F));
    QPainterPath flap;
    flap.moveTo(3.5, 6.5);
    flap.lineTo(15, 6.5);
    flap.lineTo(13, 13.5);
    flap.lineTo(1.5, 13.5);
    flap.closeSubpath();
    p.drawPath(flap);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-service-icons <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const bool ok = Save(folder, "text", Text) && Save(folder, "sound", Sound) && Save(folder, "ok", Ok) &&
                    Save(folder, "cancel", Cancel) && Save(folder, "preview", Preview) &&
                    Save(folder, "browse", Browse);
    return ok ? 0 : 1;
}
