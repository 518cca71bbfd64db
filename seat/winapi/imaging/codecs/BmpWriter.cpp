/*
 * Builds a BMP file in memory. EncodeBmp picks 1, 8, 24 or 32 bits per pixel from the picture's
 * format and converts the picture to a Qt layout whose bytes match that depth. It then fills an
 * info header, a palette and bottom-up rows padded to four bytes, and passes them to BmpFile.
 * BmpFile writes the file header, the header fields in little-endian order, the palette and the
 * rows.
 */
#include "seat/winapi/imaging/codecs/BmpWriter.h"

#include <cmath>
#include <cstring>

#include <QtEndian>

namespace {

template <typename T> void Append(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// A zero or negative resolution gets 3780, which is what 96 dpi gives: 96 / 0.0254 = 3779.5,
// rounded to 3780.
int32_t PixelsPerMeter(float dpi)
{
    return dpi > 0 ? static_cast<int32_t>(std::lround(dpi / 0.0254)) : 3780;
}

} // namespace

QByteArray BmpFile(const BitmapInfoHeader& header, const QByteArray& palette, const QByteArray& rows)
{
    // With a 256-entry palette the pixels start at 14 + 40 + 1024 = 1078.
    const auto pixelOffset = static_cast<uint32_t>(BmpFileHeaderSize + sizeof header + palette.size());
    QByteArray out;
    out.reserve(static_cast<qsizetype>(pixelOffset) + rows.size());
    out.append("BM", 2);
    // The size field counts the pixels the header describes, whatever rows the caller gave.
    Append<uint32_t>(out, pixelOffset + header.biSizeImage);
    Append<uint32_t>(out, 0); // two reserved 16-bit fields
    Append<uint32_t>(out, pixelOffset);
    Append(out, header.biSize);
    Append(out, header.biWidth);
    Append(out, header.biHeight);
    Append(out, header.biPlanes);
    Append(out, header.biBitCount);
    Append(out, header.biCompression);
    Append(out, header.biSizeImage);
    Append(out, header.biXPelsPerMeter);
    Append(out, header.biYPelsPerMeter);
    Append(out, header.biClrUsed);
    Append(out, header.biClrImportant);
    out.append(palette);
    out.append(rows);
    return out;
}

QByteArray EncodeBmp(const QImage& source, float dpiX, float dpiY)
{
    QImage image;
    int bits = 24;
    // Format_Mono puts the leftmost pixel in the high bit, as 1-bit BMP rows do.
    if (source.format() == QImage::Format_Mono || source.format() == QImage::Format_MonoLSB) {
        image = source.convertToFormat(QImage::Format_Mono);
        bits = 1;
    } else if (source.format() == QImage::Format_Indexed8) {
        image = source;
        bits = 8;
    } else if (source.hasAlphaChannel()) {
        image = source.convertToFormat(QImage::Format_ARGB32);
        bits = 32;
    } else {
        image = source.convertToFormat(QImage::Format_BGR888);
    }
    const int width = image.width();
    const int height = image.height();
    // 10 pixels at 24 bits give (240 + 31) / 32 * 4 = 32 bytes a row: 30 of them are copied from
    // the picture and the rest stay zero.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    const int paletteEntries = bits <= 8 ? static_cast<int>(image.colorCount()) : 0;

    BitmapInfoHeader header;
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<uint16_t>(bits);
    header.biSizeImage = static_cast<uint32_t>(rowBytes * height);
    header.biXPelsPerMeter = PixelsPerMeter(dpiX);
    header.biYPelsPerMeter = PixelsPerMeter(dpiY);
    header.biClrUsed = static_cast<uint32_t>(paletteEntries);

    QByteArray palette;
    for (int i = 0; i < paletteEntries; ++i) {
        // Palette entries are B, G, R, 0: a QRgb without its alpha, little-endian.
        Append<uint32_t>(palette, image.color(i) & 0x00FFFFFF);
    }
    QByteArray rows(static_cast<qsizetype>(rowBytes) * height, '\0');
    const int copyBytes = (width * bits + 7) / 8;
    for (int y = 0; y < height; ++y) {
        // Picture row y goes to file row height - 1 - y, as a positive biHeight means bottom-up
        // rows.
        char* row = rows.data() + static_cast<qsizetype>(rowBytes) * (height - 1 - y);
        std::memcpy(row, image.constScanLine(y), static_cast<size_t>(copyBytes));
    }
    return BmpFile(header, palette, rows);
}
