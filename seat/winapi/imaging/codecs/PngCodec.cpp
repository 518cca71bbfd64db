/*
 * Decodes PNG through libpng's simplified API into BGR or BGRA QImages, then reads the pHYs
 * resolution by walking the chunk list directly. Encoding asks libpng for the output size first
 * and then writes into a buffer of that size.
 */
#include "seat/winapi/imaging/codecs/PngCodec.h"

#include <png.h>

#include <QtEndian>

#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/imaging/images/ImageLimits.h"

namespace {

// The resolution from the pHYs chunk (the simplified API does not report it).
void ReadResolution(const QByteArray& bytes, DecodedPicture& picture)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    // Chunks start after the 8-byte signature; each is a 4-byte length, a 4-byte type, the data
    // and a 4-byte CRC, hence the step of 12 plus length.
    qsizetype pos = 8;
    while (pos + 8 <= bytes.size()) {
        const uint32_t length = qFromBigEndian<uint32_t>(data + pos);
        const QByteArray type = bytes.mid(pos + 4, 4);
        // pHYs must come before IDAT, so the search stops there; a length larger than the whole
        // file also ends it.
        if (type == "IDAT" || length > static_cast<uint32_t>(bytes.size())) {
            return;
        }
        if (type == "pHYs" && length >= 9 && pos + 8 + 9 <= bytes.size()) {
            const uint32_t x = qFromBigEndian<uint32_t>(data + pos + 8);
            const uint32_t y = qFromBigEndian<uint32_t>(data + pos + 12);
            // pHYs data holds x and y pixels per unit, then a unit byte where 1 means metre; for
            // example, 3780 per metre × 0.0254 gives 96.012 dpi.
            if (data[pos + 16] == 1 && x > 0 && y > 0) {
                picture.dpiX = static_cast<float>(x * 0.0254);
                picture.dpiY = static_cast<float>(y * 0.0254);
                picture.realDpi = true;
            }
            return;
        }
        pos += 12 + static_cast<qsizetype>(length);
    }
}

} // namespace

GpStatus DecodePng(const QByteArray& bytes, DecodedPicture& picture)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), static_cast<size_t>(bytes.size()))) {
        return GpStatus::GenericError;
    }
    if (!PictureSizeAllowed(png.width, png.height)) {
        png_image_free(&png);
        return GpStatus::OutOfMemory;
    }
    // These format bits come from the header alone, as read by png_image_begin_read_from_memory.
    const bool alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
    const bool colour = png.format & PNG_FORMAT_FLAG_COLOR;
    QImage image(static_cast<int>(png.width),
                 static_cast<int>(png.height),
                 alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    if (image.isNull()) {
        png_image_free(&png);
        return GpStatus::OutOfMemory;
    }
    // The requested layout matches the QImage, and rows are passed with Qt's stride because Qt
    // pads each line to four bytes; for example, width 3 in BGR888 is 9 bytes of pixels in a
    // 12-byte line.
    png.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    if (!png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
        return GpStatus::GenericError;
    }
    picture.image = image;
    picture.colourFlags = colour ? GpImageFlags::ColorSpaceRgb : GpImageFlags::ColorSpaceGray;
    ReadResolution(bytes, picture);
    return GpStatus::Ok;
}

GpStatus EncodePng(const QImage& source, QByteArray& png)
{
    const bool alpha = source.hasAlphaChannel();
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    if (image.isNull()) {
        return GpStatus::OutOfMemory;
    }
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width());
    header.height = static_cast<png_uint_32>(image.height());
    header.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    const auto stride = static_cast<png_int_32>(image.bytesPerLine());
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes into a buffer
    // of that size, and the final resize keeps only the bytes written.
    if (!png_image_write_to_memory(&header, nullptr, &size, 0, image.constBits(), stride, nullptr)) {
        return GpStatus::GenericError;
    }
    png.resize(static_cast<qsizetype>(size));
    if (!png_image_write_to_memory(&header, png.data(), &size, 0, image.constBits(), stride, nullptr)) {
        png.clear();
        return GpStatus::GenericError;
    }
    png.resize(static_cast<qsizetype>(size));
    return GpStatus::Ok;
}
