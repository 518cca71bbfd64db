// Draws the back office's own pictures: the six tool-bar pictures (32 x 32), the login banner (374 x 80) with
// its user and password icons, and the 16 x 16 icons of the buttons (search, add, delete, export, save,
// close). Usage: draw-manager-icons <output folder>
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

using Drawing = std::function<void(QPainter&, double w, double h)>;

// Fills a rounded square of side s with a top-to-bottom gradient and no outline, inset by s/16 on
// each side with corners of radius s/5; at s = 32 that is a 28 x 28 square from (2, 2) with 6.4 px
// corners.
void Tile(QPainter& p, double s, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(0, 0, 0, s);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    const double margin = s / 16.0;
    p.drawRoundedRect(QRectF(margin, margin, s - 2 * margin, s - 2 * margin), s / 5.0, s / 5.0);
}

QPen Pen(const QColor& colour, double width)
{
    // The width is kept at least 1 px, so fractions of a small size still draw: Boxes at s = 32
    // asks for 0.96 and gets 1.0.
    return QPen(colour, qMax(1.0, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Three stacked boxes: the goods catalogue.
void Boxes(QPainter& p, double s)
{
    p.setPen(Pen(QColor(120, 70, 20), s * 0.03));
    p.setBrush(QColor(255, 230, 180));
    // Two boxes side by side on the bottom row and a third centred above them, each 0.28 s wide.
    p.drawRect(QRectF(s * 0.20, s * 0.50, s * 0.28, s * 0.26));
    p.drawRect(QRectF(s * 0.52, s * 0.50, s * 0.28, s * 0.26));
    p.drawRect(QRectF(s * 0.36, s * 0.22, s * 0.28, s * 0.26));
}

// A box with an arrow going in: stock-in.
void Inbound(QPainter& p, double s)
{
    p.setPen(Pen(Qt::white, s * 0.06));
    p.setBrush(Qt::NoBrush);
    // An open-topped box outline; the next two calls draw a downward arrow whose chevron tip meets
    // the shaft's end at 0.62 s, inside the box.
    p.drawPolyline(QPolygonF({QPointF(s * 0.22, s * 0.46),
                              QPointF(s * 0.22, s * 0.78),
                              QPointF(s * 0.78, s * 0.78),
                              QPointF(s * 0.78, s * 0.46)}));
    p.drawLine(QPointF(s * 0.50, s * 0.18), QPointF(s * 0.50, s * 0.62));
    p.drawPolyline(QPolygonF({QPointF(s * 0.36, s * 0.48), QPointF(s * 0.50, s * 0.62), QPointF(s * 0.64, s * 0.48)}));
}

// A bar chart: the sales report.
void Bars(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Bars of equal width, all ending at 0.78 s, growing taller from left to right.
    p.drawRect(QRectF(s * 0.22, s * 0.52, s * 0.12, s * 0.26));
    p.drawRect(QRectF(s * 0.44, s * 0.34, s * 0.12, s * 0.44));
    p.drawRect(QRectF(s * 0.66, s * 0.22, s * 0.12, s * 0.56));
}

// Two arrows chasing each other: the shift report.
void Handover(QPainter& p, double s)
{
    p.setPen(Pen(Qt::white, s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(s * 0.22, s * 0.38), QPointF(s * 0.74, s * 0.38));
    p.drawPolyline(QPolygonF({QPointF(s * 0.62, s * 0.26), QPointF(s * 0.76, s * 0.38), QPointF(s * 0.62, s * 0.50)}));
    p.drawLine(QPointF(s * 0.78, s * 0.64), QPointF(s * 0.26, s * 0.64));
    p.drawPolyline(QPolygonF({QPointF(s * 0.38, s * 0.52), QPointF(s * 0.24, s * 0.64), QPointF(s * 0.38, s * 0.76)}));
}

// Sets a bold font of pixel size h * scale, truncated and at least 1, and draws the text centred
// in the w x h box; the help picture gets 32 * 0.70, so 22 px. The font and pen stay set on the
// painter afterwards.
void Glyph(QPainter& p, double w, double h, const QString& text, double scale, const QColor& colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(1, int(h * scale)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, text);
}

void Globe(QPainter& p, double s)
{
    p.setPen(Pen(Qt::white, s * 0.05));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.28, s * 0.28);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.12, s * 0.28);
    p.drawLine(QPointF(s * 0.22, s * 0.5), QPointF(s * 0.78, s * 0.5));
    p.drawLine(QPointF(s * 0.5, s * 0.22), QPointF(s * 0.5, s * 0.78));
}

// The returned Drawing uses the picture's width as the square size and ignores its height. Colours
// and the symbol are captured by value, so it stays valid after this call returns.
Drawing OnTile(QColor top, QColor bottom, void (*symbol)(QPainter&, double))
{
    return [=](QPainter& p, double s, double) {
        Tile(p, s, top, bottom);
        symbol(p, s);
    };
}

// The login banner: a blue sky with the back office's name and a row of goods boxes.
void Banner(QPainter& p, double w, double h)
{
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0x4a, 0x9a, 0xe0));
    sky.setColorAt(1, QColor(0x16, 0x4d, 0x8f));
    p.fillRect(QRectF(0, 0, w, h), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // A faint circle of radius 0.9 h centred near the top right corner, partly outside the banner.
    p.drawEllipse(QPointF(w * 0.85, h * 0.1), h * 0.9, h * 0.9);
    // save and restore keep the translation and Boxes' pen and brush from reaching the text; with
    // h = 80 the boxes are drawn at size 56, shifted by (16, 12).
    p.save();
    p.translate(h * 0.2, h * 0.15);
    Boxes(p, h * 0.7);
    p.restore();
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(int(h * 0.3));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The text box starts at x = h, right of the boxes, which end near x = 61 for h = 80.
    p.drawText(QRectF(h, 0, w - h, h), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("商品管理系统"));
}

void User(QPainter& p, double s, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x6f, 0xb8));
    p.drawEllipse(QRectF(s * 0.31, s * 0.06, s * 0.38, s * 0.38));
    QPainterPath body;
    body.moveTo(s * 0.12, s * 0.94);
    body.cubicTo(s * 0.12, s * 0.5, s * 0.88, s * 0.5, s * 0.88, s * 0.94);
    // closeSubpath adds the straight bottom edge under the arched curve.
    body.closeSubpath();
    p.drawPath(body);
}

void Lock(QPainter& p, double s, double)
{
    const QColor colour(0x2a, 0x6f, 0xb8);
    p.setPen(Pen(colour, s * 0.12));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse, whose ends
    // lie at y = 0.34 s; the two lines carry the shackle down to the body's top at 0.44 s.
    p.drawArc(QRectF(s * 0.25, s * 0.06, s * 0.5, s * 0.56), 0, 180 * 16);
    p.drawLine(QPointF(s * 0.25, s * 0.34), QPointF(s * 0.25, s * 0.44));
    p.drawLine(QPointF(s * 0.75, s * 0.34), QPointF(s * 0.75, s * 0.44));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(s * 0.12, s * 0.44, s * 0.76, s * 0.5), s * 0.1, s * 0.1);
}

void Magnifier(QPainter& p, double s, double)
{
    p.setPen(Pen(QColor(50, 50, 50), s * 0.12));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(s * 0.08, s * 0.08, s * 0.54, s * 0.54));
    p.drawLine(QPointF(s * 0.58, s * 0.58), QPointF(s * 0.9, s * 0.9));
}

// Leaves a thick white pen set after filling; Plus and Cross draw their strokes with it.
void Disc(QPainter& p, double s, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    p.setPen(Pen(Qt::white, s * 0.14));
}

void Plus(QPainter& p, double s, double)
{
    Disc(p, s, QColor(40, 170, 60));
    p.drawLine(QPointF(s * 0.5, s * 0.26), QPointF(s * 0.5, s * 0.74));
    p.drawLine(QPointF(s * 0.26, s * 0.5), QPointF(s * 0.74, s * 0.5));
}

void Cross(QPainter& p, double s, double)
{
    Disc(p, s, QColor(215, 45, 45));
    p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
    p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
}

void Sheet(QPainter& p, double s, double)
{
    p.setPen(Pen(QColor(30, 110, 50), s * 0.08));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.14, s * 0.08, s * 0.62, s * 0.84));
    p.setPen(Pen(QColor(30, 140, 60), s * 0.08));
    for (double y : {0.3, 0.5, 0.7})
        p.drawLine(QPointF(s * 0.26, s * y), QPointF(s * 0.64, s * y));
    p.setPen(Pen(QColor(30, 110, 200), s * 0.1));
    p.drawLine(QPointF(s * 0.56, s * 0.62), QPointF(s * 0.94, s * 0.62));
    p.drawPolyline(QPolygonF({QPointF(s * 0.8, s * 0.48), QPointF(s * 0.94, s * 0.62), QPointF(s * 0.8, s * 0.76)}));
}

void Floppy(QPainter& p, double s, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 170));
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84), s * 0.08, s * 0.08);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.24, s * 0.08, s * 0.5, s * 0.3));
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(s * 0.2, s * 0.56, s * 0.6, s * 0.32));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Created before the argument check; text drawing with QFont needs a QGuiApplication.
    if (argc != 2) {
        std::fputs("usage: draw-manager-icons <output folder>\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath makes the output folder and its toolbar subfolder together; if that fails nothing is
    // drawn and the exit code is 1, while a wrong argument count gives 2.
    if (!out.mkpath(QStringLiteral("toolbar"))) {
        std::fputs("draw-manager-icons: cannot create the output folder\n", stderr);
        return 1;
    }

    const QColor blue(70, 160, 230), deepBlue(25, 100, 190);
    const QColor green(80, 200, 110), deepGreen(25, 140, 60);
    const QColor orange(255, 175, 60), deepOrange(225, 110, 10);
    const QColor purple(180, 110, 235), deepPurple(120, 50, 190);
    const QColor teal(60, 200, 200), deepTeal(10, 130, 150);

    // file is relative to the output folder; width and height set the image size and reach draw as
    // w and h.
    struct Picture
    {
        const char16_t* file;
        int width;
        int height;
        Drawing draw;
    };
    // The tool bar's pictures, named after the index of their entry.
    const Picture pictures[] = {
        {u"toolbar/00-goods.png", 32, 32, OnTile(orange, deepOrange, Boxes)},
        {u"toolbar/01-stockin.png", 32, 32, OnTile(teal, deepTeal, Inbound)},
        {u"toolbar/03-sales.png", 32, 32, OnTile(green, deepGreen, Bars)},
        {u"toolbar/04-shifts.png", 32, 32, OnTile(purple, deepPurple, Handover)},
        {u"toolbar/06-help.png",
         32,
         32,
         [&](QPainter& p, double w, double h) {
             // The lambda captures the colours by reference; they live until main returns, after
             // the loop that runs it.
             Tile(p, w, green, deepGreen);
             Glyph(p, w, h, QStringLiteral("?"), 0.70, Qt::white);
         }},
        {u"toolbar/07-website.png", 32, 32, OnTile(blue, deepBlue, Globe)},
        {u"login-banner.png", 374, 80, Banner},
        {u"user.png", 16, 16, User},
        {u"password.png", 16, 16, Lock},
        {u"search.png", 16, 16, Magnifier},
        {u"add.png", 16, 16, Plus},
        {u"delete.png", 16, 16, Cross},
        {u"export.png", 16, 16, Sheet},
        {u"save.png", 16, 16, Floppy},
        {u"close.png", 16, 16, Cross},
    };
    bool ok = true;
    for (const Picture& picture : pictures) {
        const QString path = out.filePath(QString::fromUtf16(picture.file));
        const auto draw = [&](QPainter& p) { picture.draw(p, picture.width, picture.height); };
        // SaveIcon is called before && ok, so one failed picture does not stop the rest from being
        // written; ok only records the failure.
        ok = SaveIcon(path, picture.width, picture.height, draw) && ok;
    }
    return ok ? 0 : 1;
}
