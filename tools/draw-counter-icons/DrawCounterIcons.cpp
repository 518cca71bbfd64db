// Draws the counter program's own pictures: the eleven tool-bar pictures (32 x 32), the two tray icons
// (16 x 16), the headphones and file icons of the icon buttons, the status-bar icons (16 x 16) and the
// window icon (48 x 48). Usage: draw-counter-icons <output folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

#include "tools/icon-files/IconFiles.h"

namespace {

using Drawing = std::function<void(QPainter&, double size)>;

// A rounded tile with a top-to-bottom gradient: the ground of every tool-bar picture.
void Tile(QPainter& p, double s, const QColor& top, const QColor& bottom)
{
    // All drawings here place points as fractions of s, so one function draws at whatever size
    // main passes; the gradient spans the full height, from the top colour to the bottom colour.
    QLinearGradient gradient(0, 0, 0, s);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    // Inset by s/16 on each side with corners of radius s/5: at s 32 the tile is a 28-pixel square
    // from 2 to 30 with 6.4-pixel corners.
    const double margin = s / 16.0;
    p.drawRoundedRect(QRectF(margin, margin, s - 2 * margin, s - 2 * margin), s / 5.0, s / 5.0);
}

QPen WhitePen(double s, double width)
{
    // Width is a fraction of the picture size with a floor of one pixel: 0.06 gives 0.96, raised
    // to 1, at size 16, and 1.92 at size 32.
    return QPen(Qt::white, qMax(1.0, s * width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A loudspeaker with two sound waves: voice calls.
void Speaker(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath body;
    // The body is a filled polygon: a short rectangle on the left that widens into the cone up to
    // x 0.5.
    body.moveTo(s * 0.18, s * 0.40);
    body.lineTo(s * 0.32, s * 0.40);
    body.lineTo(s * 0.50, s * 0.24);
    body.lineTo(s * 0.50, s * 0.76);
    body.lineTo(s * 0.32, s * 0.60);
    body.lineTo(s * 0.18, s * 0.60);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(WhitePen(s, 0.06));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree from three o'clock, so -50·16 with a span of
    // 100·16 covers ±50° and opens to the right; the second, larger arc is the outer wave.
    p.drawArc(QRectF(s * 0.42, s * 0.34, s * 0.24, s * 0.32), -50 * 16, 100 * 16);
    p.drawArc(QRectF(s * 0.40, s * 0.22, s * 0.40, s * 0.56), -50 * 16, 100 * 16);
}

// A monitor: the seats.
void Monitor(QPainter& p, double s)
{
    p.setPen(WhitePen(s, 0.06));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(s * 0.20, s * 0.24, s * 0.60, s * 0.40), s * 0.04, s * 0.04);
    p.drawLine(QPointF(s * 0.50, s * 0.64), QPointF(s * 0.50, s * 0.74));
    p.drawLine(QPointF(s * 0.36, s * 0.76), QPointF(s * 0.64, s * 0.76));
}

// Two beamed quavers: songs.
void Notes(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s * 0.34, s * 0.70), s * 0.10, s * 0.08);
    p.drawEllipse(QPointF(s * 0.66, s * 0.64), s * 0.10, s * 0.08);
    // The stems stand on the right side of each head, and the beam joins their tops as a
    // parallelogram sloping up to the right.
    p.drawRect(QRectF(s * 0.40, s * 0.28, s * 0.05, s * 0.42));
    p.drawRect(QRectF(s * 0.72, s * 0.22, s * 0.05, s * 0.42));
    QPainterPath beam;
    beam.moveTo(s * 0.40, s * 0.28);
    beam.lineTo(s * 0.77, s * 0.22);
    beam.lineTo(s * 0.77, s * 0.31);
    beam.lineTo(s * 0.40, s * 0.37);
    beam.closeSubpath();
    p.drawPath(beam);
}

// A wrapped gift: prize draws.
void Gift(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.22, s * 0.42, s * 0.56, s * 0.36));
    p.drawRect(QRectF(s * 0.18, s * 0.32, s * 0.64, s * 0.10));
    // A red band runs down the middle of lid and box as the ribbon, then two outlined loops above
    // the lid form the bow.
    p.setBrush(QColor(220, 40, 60));
    p.drawRect(QRectF(s * 0.46, s * 0.32, s * 0.08, s * 0.46));
    p.setPen(WhitePen(s, 0.05));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(s * 0.30, s * 0.18, s * 0.18, s * 0.14));
    p.drawEllipse(QRectF(s * 0.52, s * 0.18, s * 0.18, s * 0.14));
}

// A coin with the yuan sign: counter sales.
void Coin(QPainter& p, double s)
{
    p.setPen(WhitePen(s, 0.06));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(s * 0.50, s * 0.50), s * 0.28, s * 0.28);
    p.drawLine(QPointF(s * 0.38, s * 0.32), QPointF(s * 0.50, s * 0.48));
    p.drawLine(QPointF(s * 0.62, s * 0.32), QPointF(s * 0.50, s * 0.48));
    p.drawLine(QPointF(s * 0.50, s * 0.48), QPointF(s * 0.50, s * 0.70));
    p.drawLine(QPointF(s * 0.38, s * 0.52), QPointF(s * 0.62, s * 0.52));
    p.drawLine(QPointF(s * 0.38, s * 0.61), QPointF(s * 0.62, s * 0.61));
}

// An envelope: messages (the picture the tool bar keeps in reserve).
void Envelope(QPainter& p, double s)
{
    p.setPen(WhitePen(s, 0.06));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRect(QRectF(s * 0.20, s * 0.30, s * 0.60, s * 0.40));
    // The flap is an open polyline from the top corners down to a point below the centre.
    p.drawPolyline(QPolygonF({QPointF(s * 0.20, s * 0.30), QPointF(s * 0.50, s * 0.54), QPointF(s * 0.80, s * 0.30)}));
}

// A shopping cart: the seats' orders.
void Cart(QPainter& p, double s)
{
    p.setPen(WhitePen(s, 0.07));
    p.setBrush(Qt::NoBrush);
    QPainterPath cart;
    // Left open: it runs from the handle down the rear, along the bottom, up the front and back
    // along the top to (0.33, 0.36).
    cart.moveTo(s * 0.18, s * 0.26);
    cart.lineTo(s * 0.30, s * 0.26);
    cart.lineTo(s * 0.38, s * 0.60);
    cart.lineTo(s * 0.74, s * 0.60);
    cart.lineTo(s * 0.80, s * 0.36);
    cart.lineTo(s * 0.33, s * 0.36);
    p.drawPath(cart);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s * 0.42, s * 0.74), s * 0.06, s * 0.06);
    p.drawEllipse(QPointF(s * 0.70, s * 0.74), s * 0.06, s * 0.06);
}

// A cog wheel: settings.
void Cog(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The teeth are drawn about the centre: each rectangle stands above the origin, and the
    // painter turns 45° after it, so eight turns make a full circle.
    p.translate(s * 0.5, s * 0.5);
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-s * 0.06, -s * 0.32, s * 0.12, s * 0.14));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), s * 0.22, s * 0.22);
    // Undoes the translation and rotations so the hub below is placed in picture coordinates
    // again.
    p.resetTransform();
    // Source mode writes the hub's colour as is, replacing the white beneath instead of blending;
    // the colour matches deepGrey, the bottom colour of the settings tile.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setBrush(QColor(60, 120, 170));
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.09, s * 0.09);
    // Back to the default blending for whatever the painter draws next.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Two arrows chasing each other: the shift handover.
void Handover(QPainter& p, double s)
{
    p.setPen(WhitePen(s, 0.07));
    p.setBrush(Qt::NoBrush);
    // The top arrow points right with its head at x 0.76; the bottom one points left with its head
    // at x 0.24.
    p.drawLine(QPointF(s * 0.22, s * 0.38), QPointF(s * 0.74, s * 0.38));
    p.drawPolyline(QPolygonF({QPointF(s * 0.62, s * 0.26), QPointF(s * 0.76, s * 0.38), QPointF(s * 0.62, s * 0.50)}));
    p.drawLine(QPointF(s * 0.78, s * 0.64), QPointF(s * 0.26, s * 0.64));
    p.drawPolyline(QPolygonF({QPointF(s * 0.38, s * 0.52), QPointF(s * 0.24, s * 0.64), QPointF(s * 0.38, s * 0.76)}));
}

void Glyph(QPainter& p, double s, const QString& text, double scale, const QColor& colour = Qt::white)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixel size is s × scale truncated, never below 1: the help mark gets 32 × 0.70 = 22.4 → 22
    // px, and the warning mark gets 16 × 0.62 = 9.92 → 9 px.
    font.setPixelSize(qMax(1, int(s * scale)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, text);
}

// A globe: the home page.
void Globe(QPainter& p, double s)
{
    p.setPen(WhitePen(s, 0.05));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.28, s * 0.28);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.12, s * 0.28);
    p.drawLine(QPointF(s * 0.22, s * 0.5), QPointF(s * 0.78, s * 0.5));
    p.drawLine(QPointF(s * 0.5, s * 0.22), QPointF(s * 0.5, s * 0.78));
}

// Headphones: the speech and sound preview buttons.
void Headphones(QPainter& p, double s)
{
    // Flat caps keep the band's ends square where it meets the cups.
    p.setPen(QPen(QColor(40, 40, 40), qMax(1.0, s * 0.12), Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Start 0 with a span of 180·16 is the upper half circle, the band over the head.
    p.drawArc(QRectF(s * 0.14, s * 0.12, s * 0.72, s * 0.72), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 110, 200));
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.46, s * 0.24, s * 0.42), s * 0.08, s * 0.08);
    p.drawRoundedRect(QRectF(s * 0.70, s * 0.46, s * 0.24, s * 0.42), s * 0.08, s * 0.08);
}

// A sheet with a folded corner: the file browse buttons.
void File(QPainter& p, double s)
{
    QPainterPath sheet;
    sheet.moveTo(s * 0.18, s * 0.06);
    sheet.lineTo(s * 0.60, s * 0.06);
    sheet.lineTo(s * 0.84, s * 0.30);
    sheet.lineTo(s * 0.84, s * 0.94);
    sheet.lineTo(s * 0.18, s * 0.94);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), qMax(1.0, s * 0.07)));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(sheet);
    p.setBrush(QColor(200, 200, 200));
    // The sheet's outline skips the top-right corner; a grey triangle fills that cut, drawn with
    // the same grey pen as the outline.
    p.drawPolygon(QPolygonF({QPointF(s * 0.60, s * 0.06), QPointF(s * 0.60, s * 0.30), QPointF(s * 0.84, s * 0.30)}));
    p.setPen(QPen(QColor(30, 110, 200), qMax(1.0, s * 0.07)));
    p.drawLine(QPointF(s * 0.30, s * 0.52), QPointF(s * 0.72, s * 0.52));
    p.drawLine(QPointF(s * 0.30, s * 0.70), QPointF(s * 0.72, s * 0.70));
}

// A speech bubble: the tray icon, plain or with the red dot of an unread message.
void Bubble(QPainter& p, double s, bool message)
{
    Tile(p, s, QColor(70, 170, 240), QColor(20, 110, 200));
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(s * 0.16, s * 0.20, s * 0.68, s * 0.46), s * 0.14, s * 0.14);
    QPainterPath tail;
    tail.moveTo(s * 0.30, s * 0.60);
    tail.lineTo(s * 0.26, s * 0.82);
    tail.lineTo(s * 0.48, s * 0.64);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Bubble and tail are merged into one path, so they fill as a single shape.
    p.drawPath(bubble.united(tail));
    if (message) {
        p.setBrush(QColor(230, 30, 30));
        // The dot is drawn last, over the bubble's top-right; its radius is 0.22 s, which is 3.52
        // px at size 16.
        p.drawEllipse(QPointF(s * 0.74, s * 0.26), s * 0.22, s * 0.22);
    }
}

void Warning(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 190, 20));
    p.drawPolygon(QPolygonF({QPointF(s * 0.5, s * 0.06), QPointF(s * 0.96, s * 0.92), QPointF(s * 0.04, s * 0.92)}));
    // The mark is drawn in dark grey over the yellow triangle.
    Glyph(p, s, QStringLiteral("!"), 0.62, QColor(40, 40, 40));
}

void Tick(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    p.setPen(WhitePen(s, 0.13));
    p.drawPolyline(QPolygonF({QPointF(s * 0.26, s * 0.52), QPointF(s * 0.44, s * 0.70), QPointF(s * 0.74, s * 0.32)}));
}

// One output file: where it goes under the output folder, its square size in pixels, and how to
// draw it.
struct Picture
{
    const char16_t* file;
    int size;
    Drawing draw;
};

// Captures the colours and the symbol function by value, so the returned drawing stays usable
// after this call returns.
Drawing OnTile(QColor top, QColor bottom, void (*symbol)(QPainter&, double))
{
    return [=](QPainter& p, double s) {
        Tile(p, s, top, bottom);
        symbol(p, s);
    };
}

} // namespace

int main(int argc, char** argv)
{
    // Created first, because text drawing with QFont needs a QGuiApplication.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: draw-counter-icons <output folder>\n", stderr);
        // Exit code 2 means wrong usage; 1 means a folder or save failure.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the output folder and its toolbar subfolder in one call; the other pictures go
    // directly in the output folder.
    if (!out.mkpath(QStringLiteral("toolbar"))) {
        std::fputs("draw-counter-icons: cannot create the output folder\n", stderr);
        return 1;
    }

    const QColor blue(70, 160, 230), deepBlue(25, 100, 190);
    const QColor green(80, 200, 110), deepGreen(25, 140, 60);
    const QColor orange(255, 175, 60), deepOrange(225, 110, 10);
    const QColor purple(180, 110, 235), deepPurple(120, 50, 190);
    const QColor red(245, 100, 100), deepRed(200, 35, 50);
    const QColor grey(130, 160, 190), deepGrey(60, 120, 170);
    const QColor teal(60, 200, 200), deepTeal(10, 130, 150);

    // The tool bar's image list, in the order of its indexes 0 to 10.
    const Picture pictures[] = {
        {u"toolbar/00-calls.png", 32, OnTile(blue, deepBlue, Speaker)},
        {u"toolbar/01-seats.png", 32, OnTile(teal, deepTeal, Monitor)},
        {u"toolbar/02-songs.png", 32, OnTile(purple, deepPurple, Notes)},
        {u"toolbar/03-draws.png", 32, OnTile(red, deepRed, Gift)},
        {u"toolbar/04-sales.png", 32, OnTile(green, deepGreen, Coin)},
        {u"toolbar/05-messages.png", 32, OnTile(blue, deepBlue, Envelope)},
        {u"toolbar/06-orders.png", 32, OnTile(orange, deepOrange, Cart)},
        {u"toolbar/07-settings.png", 32, OnTile(grey, deepGrey, Cog)},
        {u"toolbar/08-shifts.png", 32, OnTile(orange, deepOrange, Handover)},
        {u"toolbar/09-help.png",
         32,
         [&](QPainter& p, double s) {
             // The colours are captured by reference; this drawing runs only in the loop below,
             // while they still live.
             Tile(p, s, green, deepGreen);
             Glyph(p, s, QStringLiteral("?"), 0.70);
         }},
        {u"toolbar/10-website.png", 32, OnTile(blue, deepBlue, Globe)},
        {u"tray.png", 16, [](QPainter& p, double s) { Bubble(p, s, false); }},
        {u"tray-message.png", 16, [](QPainter& p, double s) { Bubble(p, s, true); }},
        {u"program.png", 48, [](QPainter& p, double s) { Bubble(p, s, false); }},
        {u"headphones.png", 16, Headphones},
        {u"file.png", 16, File},
        {u"warning.png", 16, Warning},
        {u"done.png", 16, Tick},
    };
    bool ok = true;
    for (const Picture& picture : pictures) {
        const QString path = out.filePath(QString::fromUtf16(picture.file));
        // Adapts the picture's two-argument drawing to a callback taking only the painter, passing
        // the size as s.
        const auto draw = [&](QPainter& p) { picture.draw(p, picture.size); };
        // SaveIcon runs before the &&, so every picture is still attempted after an earlier
        // failure.
        ok = SaveIcon(path, picture.size, picture.size, draw) && ok;
    }
    // Returns 0 only when every file was saved.
    return ok ? 0 : 1;
}
