#pragma once

#include <cstdint>

#include <QByteArray>
#include <QImage>

// GDI's BITMAPINFOHEADER (40 bytes).
struct BitmapInfoHeader
{
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "BITMAPINFOHEADER is 40 bytes");

// The one writer of BMP files: the 14-byte file header, the info header as given, the palette (entries of
// B, G, R, 0) and the rows as given. The pixels start right after the palette; the file size field counts
// the header's biSizeImage.
constexpr int BmpFileHeaderSize = 14;
QByteArray BmpFile(const BitmapInfoHeader& header, const QByteArray& palette, const QByteArray& rows);

// A BMP file of a picture, bottom row first: 1 and 8 bits per pixel with their palette for indexed
// pictures, 32 bits (alpha kept in the fourth byte) for pictures with alpha, 24 bits for the rest.
QByteArray EncodeBmp(const QImage& image, float dpiX, float dpiY);
