// Draws the counter services' pictures: the small icons (16 x 16) of the text and sound rows of the
// broadcast lists, of the OK, Cancel, preview and browse buttons and of the five song request states, and
// the song player bar (three 48 x 48 buttons, the play button also in its down state, the 8 x 18 knob and
// the 441 x 4 progress strip). Usage: draw-service-icons <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

#include "tools/icon-files/IconFiles.h"

namespace {

// Default side of the icons; the player pictures pass their own sizes.
constexpr int Size = 16;

using Drawing = IconDrawing;

// Writes folder/name.png at width x height, 16 x 16 unless given.
bool Save(const QString& folder, const char* name, const Drawing& draw, int width = Size, int height = Size)
{
    return SaveIcon(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")), width, height, draw);
}

QPen Pen(const QColor& colour, double width)
{
    // The width is used unclamped, so fractional widths such as 1.2 stay as thin as asked.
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
    // Angles are in sixteenths of a degree: each arc starts at -60° and spans 120°, the
    // right-facing side of its ellipse; both ellipses are centred at y = 8.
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
    // The lighter front flap is drawn after the back with the same pen, so it covers the back's
    // lower part.
    p.drawPath(flap);
}

// A disc of one colour with a white mark: the states of a song request.
Drawing StateDisc(const QColor& colour, const std::function<void(QPainter&)>& mark)
{
    // colour and mark are copied into the returned drawing, so it stays usable after the
    // temporaries passed in are gone. Pen and brush are set to white before mark runs, so a mark
    // may stroke or fill; request-1 clears the brush and request-3 and request-4 clear the pen.
    return [colour, mark](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(Pen(Qt::white, 1.6));
        p.setBrush(Qt::white);
        mark(p);
    };
}

// A round 48 x 48 player button with a glyph; `down` darker and pressed in.
Drawing PlayerButton(bool down, const std::function<void(QPainter&)>& glyph)
{
    // The top colour depends on down; both states end in the same bottom colour. The glyph is
    // filled white with no outline.
    return [down, glyph](QPainter& p) {
        QLinearGradient ground(0, 0, 0, 48);
        ground.setColorAt(0, down ? QColor(0x1B, 0x4F, 0x72) : QColor(0x5D, 0xAD, 0xE2));
        ground.setColorAt(1, down ? QColor(0x21, 0x61, 0x8C) : QColor(0x21, 0x61, 0x8C));
        p.setPen(QPen(QColor(0x15, 0x43, 0x60), 1.5));
        p.setBrush(ground);
        p.drawEllipse(QRectF(2, 2, 44, 44));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        glyph(p);
    };
}

void Triangle(QPainter& p, double left, double right)
{
    // The triangle always spans y = 15 to 33, centred on the button's middle at 24; left and right
    // set its base and tip.
    p.drawPolygon(QPolygonF({QPointF(left, 15), QPointF(right, 24), QPointF(left, 33)}));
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
    // If the folder cannot be made, the Save calls below fail and report their paths.
    QDir().mkpath(folder);
    // The && chain stops at the first failed file, so later icons in the same chain are not
    // written; the three chains are separate statements, so each still runs.
    const bool ok = Save(folder, "text", Text) && Save(folder, "sound", Sound) && Save(folder, "ok", Ok) &&
                    Save(folder, "cancel", Cancel) && Save(folder, "preview", Preview) &&
                    Save(folder, "browse", Browse);
    const auto stateOk =
        Save(folder,
             "request-0",
             StateDisc(QColor(0xF3, 0x9C, 0x12),
                       [](QPainter& p) {
                           // Three 2 x 2 dots on the row y = 7 to 9, centred on the disc's middle
                           // at 8.
                           p.drawEllipse(QRectF(4, 7, 2, 2));
                           p.drawEllipse(QRectF(7, 7, 2, 2));
                           p.drawEllipse(QRectF(10, 7, 2, 2));
                       })) &&
        Save(folder,
             "request-1",
             StateDisc(QColor(0x27, 0xAE, 0x60),
                       [](QPainter& p) {
                           p.setBrush(Qt::NoBrush);
                           p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5.5)}));
                       })) &&
        Save(folder,
             "request-2",
             StateDisc(QColor(0xC0, 0x39, 0x2B),
                       [](QPainter& p) {
                           p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
                           p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
                       })) &&
        Save(folder,
             "request-3",
             StateDisc(QColor(0x29, 0x80, 0xB9),
                       [](QPainter& p) {
                           p.setPen(Qt::NoPen);
                           p.drawPolygon(QPolygonF({QPointF(6, 4.5), QPointF(11.5, 8), QPointF(6, 11.5)}));
                       })) &&
        Save(folder, "request-4", StateDisc(QColor(0x7F, 0x8C, 0x8D), [](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.drawRect(QRectF(5, 5, 6, 6));
             }));
    const auto previous = [](QPainter& p) {
        p.drawRect(QRectF(14, 15, 3, 18));
        // Bar at x = 14 to 17 on the left, triangle pointing left from 33 to 18, just right of the
        // bar.
        p.drawPolygon(QPolygonF({QPointF(33, 15), QPointF(18, 24), QPointF(33, 33)}));
    };
    const auto next = [](QPainter& p) {
        // Mirror of previous: triangle from 15 to 30 pointing right, bar at 31 to 34.
        p.drawRect(QRectF(31, 15, 3, 18));
        Triangle(p, 15, 30);
    };
    const auto play = [](QPainter& p) { Triangle(p, 18, 33); };
    const auto pause = [](QPainter& p) {
        p.drawRect(QRectF(16, 15, 5, 18));
        p.drawRect(QRectF(27, 15, 5, 18));
    };
    const bool barOk = Save(folder, "player-previous", PlayerButton(false, previous), 48, 48) &&
                       Save(folder, "player-play", PlayerButton(false, play), 48, 48) &&
                       Save(folder, "player-play-down", PlayerButton(true, pause), 48, 48) &&
                       Save(folder, "player-next", PlayerButton(false, next), 48, 48) &&
                       Save(
                           folder,
                           "player-knob",
                           [](QPainter& p) {
                               p.setPen(QPen(QColor(0x15, 0x43, 0x60), 1));
                               p.setBrush(QColor(0xEC, 0xF0, 0xF1));
                               // Inset by half a pixel so the 1 px outline lands on whole pixels
                               // of the 8 x 18 image.
                               p.drawRoundedRect(QRectF(0.5, 0.5, 7, 17), 2, 2);
                           },
                           8,
                           18) &&
                       Save(
                           folder,
                           "player-strip",
                           [](QPainter& p) {
                               p.setPen(Qt::NoPen);
                               p.setBrush(QColor(0x85, 0x92, 0x9E));
                               p.drawRect(QRectF(0, 0, 441, 4));
                               p.setBrush(QColor(0xD6, 0xDB, 0xDF));
                               // A lighter 2 px band over rows 1 and 2 leaves one dark row above
                               // and below.
                               p.drawRect(QRectF(0, 1, 441, 2));
                           },
                           441,
                           4);
    // Exit code 0 only when all three chains wrote every file.
    return ok && stateOk && barOk ? 0 : 1;
}
