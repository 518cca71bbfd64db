// Draws the seat program's own icons: the tray icon, the disconnected picture, the goods tag icons and the
// icons of the three desktop launchers. Run by tools/seat-assets/run, which writes them under data/seat/.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <functional>

#include "tools/icon-files/IconFiles.h"

namespace {

using Drawing = std::function<void(QPainter&, double size)>;

// Adapts a size-taking Drawing to a square DrawIcon picture; the lambda captures draw and size by
// reference, which holds because DrawIcon runs it before returning.
QImage Render(int size, const Drawing& draw)
{
    return DrawIcon(size, size, [&](QPainter& p) { draw(p, size); });
}

QByteArray Png(const QImage& image)
{
    // Encodes the image as PNG into memory through a QBuffer over the byte array, for embedding in
    // an ICO.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only if the file opens, its old content is truncated away, and every byte is written; a
    // failed open skips the write.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An ICO file whose images are stored as PNG, one per size.
QByteArray Ico(const QList<QImage>& images)
{
    // ICO header, 6 bytes little-endian: a reserved zero word, type 1 for icons and the image
    // count.
    QByteArray header(6, '\0');
    qToLittleEndian<quint16>(1, header.data() + 2);
    qToLittleEndian<quint16>(quint16(images.size()), header.data() + 4);
    QByteArray directory;
    QByteArray data;
    // Image data starts after the header and one 16-byte directory entry per image; for the three
    // launcher sizes that is 6 + 48 = 54.
    const int offsetBase = 6 + 16 * int(images.size());
    for (const QImage& image : images) {
        const QByteArray png = Png(image);
        QByteArray entry(16, '\0');
        // A width or height of 256 or more is stored as 0, the format's way of saying 256.
        entry[0] = char(image.width() >= 256 ? 0 : image.width());
        entry[1] = char(image.height() >= 256 ? 0 : image.height());
        qToLittleEndian<quint16>(1, entry.data() + 4);  // planes
        qToLittleEndian<quint16>(32, entry.data() + 6); // bits per pixel
        qToLittleEndian<quint32>(quint32(png.size()), entry.data() + 8);
        // Each image's offset is the base plus the PNG bytes already queued; with sizes a and b
        // before it, the third image sits at 54 + a + b.
        qToLittleEndian<quint32>(quint32(offsetBase + data.size()), entry.data() + 12);
        directory += entry;
        data += png;
    }
    // Header, then every directory entry, then the PNGs in the same order, which the offsets above
    // assume.
    return header + directory + data;
}

// Inset gradient tile with no outline: margin s/16 and corner radius s/5, so at s = 48 a 42 x 42
// square from (3, 3).
void Tile(QPainter& p, double s, QColor top, QColor bottom)
{
    QLinearGradient gradient(0, 0, 0, s);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    const double margin = s / 16.0;
    p.drawRoundedRect(QRectF(margin, margin, s - 2 * margin, s - 2 * margin), s / 5.0, s / 5.0);
}

void Glyph(QPainter& p, double s, const QString& text, double scale)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    // Pixel size s * scale truncated, at least 1: the tags use 16 * 0.78, giving 12 px.
    font.setPixelSize(qMax(1, int(s * scale)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, text);
}

// A bell: the call icons.
void Bell(QPainter& p, double s)
{
    QPainterPath bell;
    // Outline from the top centre down the left side, flaring to the rim at 0.70 s and back up the
    // right side; the clapper circle centred at 0.76 s sits under the rim.
    bell.moveTo(s * 0.50, s * 0.20);
    bell.cubicTo(s * 0.30, s * 0.20, s * 0.28, s * 0.40, s * 0.28, s * 0.55);
    bell.lineTo(s * 0.22, s * 0.70);
    bell.lineTo(s * 0.78, s * 0.70);
    bell.lineTo(s * 0.72, s * 0.55);
    bell.cubicTo(s * 0.72, s * 0.40, s * 0.70, s * 0.20, s * 0.50, s * 0.20);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(bell);
    p.drawEllipse(QPointF(s * 0.50, s * 0.76), s * 0.07, s * 0.07);
}

// A quaver: the song icon.
void Note(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s * 0.40, s * 0.70), s * 0.13, s * 0.10);
    p.drawRect(QRectF(s * 0.48, s * 0.22, s * 0.06, s * 0.48));
    QPainterPath flag;
    flag.moveTo(s * 0.54, s * 0.22);
    flag.cubicTo(s * 0.68, s * 0.30, s * 0.74, s * 0.38, s * 0.68, s * 0.50);
    // The flag's two curves leave the stem top and return to the stem at 0.34 s, closed into one
    // filled shape.
    flag.cubicTo(s * 0.68, s * 0.40, s * 0.62, s * 0.36, s * 0.54, s * 0.34);
    flag.closeSubpath();
    p.drawPath(flag);
}

// A cart: the shop icon.
void Cart(QPainter& p, double s)
{
    // Stroke width 0.07 s, at least 1 px: 1.12 at size 16 and 3.36 at 48.
    QPen pen(Qt::white, qMax(1.0, s * 0.07), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath cart;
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

// Two plug halves pulled apart with a red slash: the disconnected panel's picture.
void Disconnected(QPainter& p, double s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.38, s * 0.30, s * 0.24), s * 0.05, s * 0.05);
    // Two prongs on the left half stick out into the gap toward the right half.
    p.drawRect(QRectF(s * 0.36, s * 0.42, s * 0.08, s * 0.05));
    p.drawRect(QRectF(s * 0.36, s * 0.53, s * 0.08, s * 0.05));
    p.drawRoundedRect(QRectF(s * 0.64, s * 0.38, s * 0.30, s * 0.24), s * 0.05, s * 0.05);
    QPen slash(QColor(220, 40, 40), s * 0.07, Qt::SolidLine, Qt::RoundCap);
    p.setPen(slash);
    p.drawLine(QPointF(s * 0.60, s * 0.20), QPointF(s * 0.40, s * 0.80));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: seat-assets <data/seat folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("icons"));
    out.mkpath(QStringLiteral("skin"));
    bool ok = true;

    const QColor blueTop(64, 180, 240), blueBottom(22, 120, 200);
    // &= on a bool evaluates the right side every time, so each later file is still written after
    // a failure.
    ok &= SaveIcon(out.filePath(QStringLiteral("icons/tray.png")), 16, 16, [&](QPainter& p) {
        Tile(p, 16, blueTop, blueBottom);
        Bell(p, 16);
    });
    ok &= SaveIcon(
        out.filePath(QStringLiteral("icons/disconnected.png")), 48, 48, [](QPainter& p) { Disconnected(p, 48); });

    struct Tag
    {
        const char16_t* file;
        const char16_t* glyph;
        QColor top, bottom;
    };
    const Tag tags[] = {
        {u"icons/hot.png", u"热", QColor(250, 90, 70), QColor(210, 30, 30)},
        {u"icons/recommended.png", u"荐", QColor(255, 170, 50), QColor(230, 120, 0)},
        {u"icons/new.png", u"新", QColor(90, 200, 90), QColor(30, 150, 50)},
    };
    for (const Tag& tag : tags) {
        ok &= SaveIcon(out.filePath(QString::fromUtf16(tag.file)), 16, 16, [&](QPainter& p) {
            Tile(p, 16, tag.top, tag.bottom);
            Glyph(p, 16, QString::fromUtf16(tag.glyph), 0.78);
        });
    }

    struct Launcher
    {
        const char16_t* file;
        QColor top, bottom;
        void (*symbol)(QPainter&, double);
    };
    const Launcher launchers[] = {
        {u"skin/呼叫.ico", blueTop, blueBottom, Bell},
        {u"skin/点歌.ico", QColor(190, 110, 240), QColor(130, 50, 200), Note},
        {u"skin/购物.ico", QColor(255, 170, 50), QColor(230, 110, 0), Cart},
    };
    for (const Launcher& launcher : launchers) {
        QList<QImage> sizes;
        // Each launcher becomes one ICO holding 16, 32 and 48 px images of the same tile and
        // symbol.
        for (int size : {16, 32, 48}) {
            sizes.append(Render(size, [&](QPainter& p, double s) {
                Tile(p, s, launcher.top, launcher.bottom);
                launcher.symbol(p, s);
            }));
        }
        ok &= WriteFile(out.filePath(QString::fromUtf16(launcher.file)), Ico(sizes));
    }
    return ok ? 0 : 1;
}
