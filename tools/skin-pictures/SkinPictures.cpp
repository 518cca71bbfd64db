// Draws the seat window's skin: the background band, the tab overlays and icons, the logo and the three
// caption buttons in their normal, hover and pressed states. Run by tools/skin-pictures/run, which writes
// them under data/seat/skin/ (installed as the seat's skin/ folder).
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <functional>

namespace {

using Drawing = std::function<void(QPainter&, QSizeF)>;

QImage Render(int width, int height, const Drawing& draw)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QSizeF(width, height));
    return image;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An ICO file holding one PNG image.
QByteArray Ico(const QImage& image)
{
    const QByteArray png = Png(image);
    QByteArray ico(6 + 16, '\0');
    qToLittleEndian<quint16>(1, ico.data() + 2);
    qToLittleEndian<quint16>(1, ico.data() + 4);
    ico[6] = char(image.width());
    ico[7] = char(image.height());
    qToLittleEndian<quint16>(1, ico.data() + 10);
    qToLittleEndian<quint16>(32, ico.data() + 12);
    qToLittleEndian<quint32>(quint32(png.size()), ico.data() + 14);
    qToLittleEndian<quint32>(22, ico.data() + 18);
    return ico + png;
}

bool Write(const QDir& out, const char16_t* name, const QByteArray& bytes)
{
    QFile file(out.filePath(QString::fromUtf16(name)));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The band behind the caption and tabs: a clear sky blue with soft light at the top. Its pixel (12, 8)
// sets the skin colour.
QImage Background()
{
    return Render(620, 110, [](QPainter& p, QSizeF s) {
        QLinearGradient sky(0, 0, 0, s.height());
        sky.setColorAt(0, QColor(18, 140, 206));
        sky.setColorAt(1, QColor(40, 170, 230));
        p.fillRect(QRectF(QPointF(), s), sky);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            p.setBrush(QColor(255, 255, 255, 18 + 6 * i));
            p.drawEllipse(QPointF(380 + 50 * i, 20 + 8 * i), 60 - 8 * i, 26 - 3 * i);
        }
    });
}

// A tab's overlay: a rounded light panel (hover) or a brighter one with a frame (selected).
QImage Overlay(int fillAlpha, int frameAlpha)
{
    return Render(76, 71, [=](QPainter& p, QSizeF s) {
        QPainterPath panel;
        panel.addRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 5, 5);
        QLinearGradient fill(0, 0, 0, s.height());
        fill.setColorAt(0, QColor(255, 255, 255, fillAlpha));
        fill.setColorAt(1, QColor(255, 255, 255, fillAlpha / 3));
        p.fillPath(panel, fill);
        p.setPen(QPen(QColor(255, 255, 255, frameAlpha), 1));
        p.drawPath(panel);
    });
}

// The tab icons: a bell (calls), a note (songs), a bag (shop), white on the band.
QImage TabIcon(int kind)
{
    return Render(48, 48, [=](QPainter& p, QSizeF) {
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 255, 255, 70));
        if (kind == 0) {
            QPainterPath bell;
            bell.moveTo(10, 34);
            bell.cubicTo(14, 30, 12, 10, 24, 10);
            bell.cubicTo(36, 10, 34, 30, 38, 34);
            bell.closeSubpath();
            p.drawPath(bell);
            p.drawEllipse(QPointF(24, 39), 3, 3);
        } else if (kind == 1) {
            p.drawLine(QPointF(20, 36), QPointF(20, 10));
            p.drawLine(QPointF(20, 10), QPointF(36, 7));
            p.drawLine(QPointF(36, 7), QPointF(36, 32));
            p.drawEllipse(QPointF(15, 36), 5, 4);
            p.drawEllipse(QPointF(31, 32), 5, 4);
        } else {
            p.drawRoundedRect(QRectF(9, 17, 30, 24), 3, 3);
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(17, 7, 14, 18), 0, 180 * 16);
        }
    });
}

// The logo: a round badge with a cup.
QImage Logo()
{
    return Render(16, 16, [](QPainter& p, QSizeF) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 160, 40));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(4, 5, 6, 6), 1, 1);
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(9.5, 6, 3, 3));
    });
}

// A caption button 27 × 20: its sign on nothing (normal), a light (hover) or darker (pressed) plate; the
// close button's plate is red.
QImage CaptionButton(int kind, int state)
{
    return Render(27, 20, [=](QPainter& p, QSizeF s) {
        if (state > 0) {
            const QColor plate =
                kind == 0 ? QColor(232, 17, 35, state == 1 ? 220 : 255) : QColor(255, 255, 255, state == 1 ? 70 : 40);
            p.fillRect(QRectF(QPointF(), s), plate);
        }
        p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QPointF c(13.5, 10);
        if (kind == 0) {
            p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
            p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
        } else if (kind == 1) {
            p.drawLine(c + QPointF(-5, 1), c + QPointF(5, 1));
        } else {
            // A shirt: the skin.
            QPainterPath shirt;
            shirt.moveTo(c + QPointF(-3, -5));
            shirt.lineTo(c + QPointF(-6, -3));
            shirt.lineTo(c + QPointF(-4.5, 0));
            shirt.lineTo(c + QPointF(-3, -1));
            shirt.lineTo(c + QPointF(-3, 5));
            shirt.lineTo(c + QPointF(3, 5));
            shirt.lineTo(c + QPointF(3, -1));
            shirt.lineTo(c + QPointF(4.5, 0));
            shirt.lineTo(c + QPointF(6, -3));
            shirt.lineTo(c + QPointF(3, -5));
            shirt.closeSubpath();
            p.drawPath(shirt);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = Write(out, u"bg.png", Png(Background()));
    ok &= Write(out, u"导航点燃.png", Png(Overlay(60, 90)));
    ok &= Write(out, u"导航选中.png", Png(Overlay(110, 200)));
    ok &= Write(out, u"logo.ico", Ico(Logo()));
    const char16_t* tabs[] = {u"呼叫网管.png", u"在线点歌.png", u"网吧购物.png"};
    for (int i = 0; i < 3; ++i)
        ok &= Write(out, tabs[i], Png(TabIcon(i)));
    const char16_t* buttons[3][3] = {{u"关闭_正常.png", u"关闭_点燃.png", u"关闭_按下.png"},
                                     {u"最小化_正常.png", u"最小化_点燃.png", u"最小化_按下.png"},
                                     {u"换肤_正常.png", u"换肤_点燃.png", u"换肤_按下.png"}};
    for (int kind = 0; kind < 3; ++kind) {
        for (int state = 0; state < 3; ++state)
            ok &= Write(out, buttons[kind][state], Png(CaptionButton(kind, state)));
    }
    return ok ? 0 : 1;
}
