/*
 * Serialises a QImage into an uncompressed BMP in memory. It picks the bit depth from the image
 * format and converts the pixels to a layout whose bytes match BMP's order. It fills the 14-byte
 * file header and 40-byte info header at fixed offsets, writes the palette for indexed images, and
 * copies the rows bottom-up into 4-byte-aligned slots.
 */
#include "seat/winapi/imaging/BmpWriter.h"

#include <cmath>
#include <cstring>

#include <QtEndian>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

void Put16(QByteArray& out, int at, uint16_t value)
{
    qToLittleEndian(value, out.data() + at);
}

void Put32(QByteArray& out, int at, uint32_t value)
{
    qToLittleEndian(value, out.data() + at);
}

int32_t PixelsPerMeter(float dpi)
{
    // Inches per metre: 96 dpi is 96 / 0.0254 ≈ 3779.5, rounded to 3780, which is also what a
    // non-positive dpi yields.
    return dpi > 0 ? static_cast<int32_t>(std::lround(dpi / 0.0254)) : 3780;
}

} // namespace

QByteArray EncodeBmp(const QImage& source, float dpiX, float dpiY)
{
    QImage image;
    int bits = 24;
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
    // Rows are padded to whole 4-byte words: width 3 at 24 bits is 72 bits, (72 + 31) / 32 * 4 =
    // 12 bytes, of which copyBytes is 9.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    const int paletteEntries = bits <= 8 ? static_cast<int>(image.colorCount()) : 0;
    const int pixelOffset = FileHeaderSize + InfoHeaderSize + 4 * paletteEntries;
    const int fileSize = pixelOffset + rowBytes * height;

    // Zero-filled, so the compression field, the important-colours count and every row's padding
    // stay 0 without being written.
    QByteArray out(fileSize, '\0');
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(fileSize));
    Put32(out, 10, static_cast<uint32_t>(pixelOffset));
    Put32(out, 14, InfoHeaderSize);
    Put32(out, 18, static_cast<uint32_t>(width));
    Put32(out, 22, static_cast<uint32_t>(height));
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<uint16_t>(bits));
    Put32(out, 34, static_cast<uint32_t>(rowBytes * height));
    Put32(out, 38, static_cast<uint32_t>(PixelsPerMeter(dpiX)));
    Put32(out, 42, static_cast<uint32_t>(PixelsPerMeter(dpiY)));
    Put32(out, 46, static_cast<uint32_t>(paletteEntries));
    for (int i = 0; i < paletteEntries; ++i) {
        // Palette entries are B, G, R, 0: a QRgb without its alpha, little-endian.
        Put32(out, FileHeaderSize + InfoHeaderSize + 4 * i, image.color(i) & 0x00FFFFFF);
    }
    const int copyBytes = (width * bits + 7) / 8;
    for (int y = 0; y < height; ++y) {
        // Scanline y goes to BMP row height - 1 - y, so the image's top row is stored last.
        char* row = out.data() + pixelOffset + rowBytes * (height - 1 - y);
        std::memcpy(row, image.constScanLine(y), static_cast<size_t>(copyBytes));
    }
    return out;
}
