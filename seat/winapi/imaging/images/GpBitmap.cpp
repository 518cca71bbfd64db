/*
 * Implements GDI+ bitmap calls for a GpImage, working on the Qt image that Current() returns.
 * Bitmaps made from raw rows map the GDI+ pixel format to a Qt format with the same byte layout,
 * so rows can be copied straight in. Pixel access, rotation and palettes all act on the current
 * frame in place. Thumbnails, like new bitmaps, become new memory-bitmap GpImages owned by the
 * caller. Indexed frames (1-bit and 8-bit) are handled apart wherever a palette matters.
 */
#include <algorithm>
#include <cstring>
#include <memory>

#include <QTransform>

#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/imaging/images/ImageLimits.h"

namespace {

constexpr uint32_t DefaultThumbnailSide = 120;

// The Qt format that holds a GDI+ pixel format byte for byte, or Invalid when Qt has none.
QImage::Format QtFormatOf(int32_t pixelFormat)
{
    switch (pixelFormat) {
    case GpPixelFormat::Indexed1:
        return QImage::Format_Mono;
    case GpPixelFormat::Indexed8:
        return QImage::Format_Indexed8;
    case GpPixelFormat::Gray16:
        return QImage::Format_Grayscale16;
    case GpPixelFormat::Rgb555:
        return QImage::Format_RGB555;
    case GpPixelFormat::Rgb565:
        return QImage::Format_RGB16;
    case GpPixelFormat::Rgb24:
        return QImage::Format_BGR888;
    case GpPixelFormat::Rgb32:
        return QImage::Format_RGB32;
    case GpPixelFormat::Argb32:
        return QImage::Format_ARGB32;
    case GpPixelFormat::PArgb32:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        return QImage::Format_Invalid;
    }
}

bool Inside(const QImage& image, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

QList<QRgb> DefaultPalette(QImage::Format format)
{
    if (format == QImage::Format_Mono) {
        // Mono pictures start black and white; 8-bit indexed pictures start with a 256-step grey
        // ramp.
        return {0xFF000000, 0xFFFFFFFF};
    }
    QList<QRgb> grey;
    for (int i = 0; i < 256; ++i) {
        grey.append(qRgb(i, i, i));
    }
    return grey;
}

uint32_t PaletteFlags(const QList<QRgb>& colours)
{
    // Starts as grey and loses the flag at the first colour whose channels differ. HasAlpha is set
    // by any colour that is not fully opaque, and an empty list stays grey with no alpha.
    uint32_t flags = GpPaletteFlags::GrayScale;
    for (const QRgb c : colours) {
        if (qAlpha(c) != 255) {
            flags |= GpPaletteFlags::HasAlpha;
        }
        if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) {
            flags &= ~GpPaletteFlags::GrayScale;
        }
    }
    return flags;
}

} // namespace

bool IsIndexedFrame(const QImage& image)
{
    return image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono;
}

GpStatus GdipCreateBitmapFromScan0(
    int32_t width, int32_t height, int32_t stride, int32_t pixelFormat, const uint8_t* scan0, GpBitmap** bitmap)
{
    if (!bitmap) {
        return GpStatus::InvalidParameter;
    }
    *bitmap = nullptr;
    if (width <= 0 || height <= 0) {
        return GpStatus::InvalidParameter;
    }
    const QImage::Format format = QtFormatOf(pixelFormat);
    if (format == QImage::Format_Invalid) {
        // A zero pixel format counts as a bad argument; any other format Qt cannot hold is
        // reported as not implemented.
        return pixelFormat == 0 ? GpStatus::InvalidParameter : GpStatus::NotImplemented;
    }
    if (!PictureSizeAllowed(width, height)) {
        return GpStatus::OutOfMemory;
    }
    QImage image(width, height, format);
    if (image.isNull()) {
        return GpStatus::OutOfMemory;
    }
    // These are the bytes of real pixels per row, rounded up to whole bytes. For example, width 10
    // in Rgb24 needs 30 bytes, so the stride must be at least 30 and a multiple of 4, giving 32.
    // Width 10 in Indexed1 needs 2 bytes.
    const int rowBytes = (width * image.depth() + 7) / 8;
    if (scan0) {
        if (stride < rowBytes || stride % 4 != 0) {
            return GpStatus::InvalidParameter;
        }
        for (int y = 0; y < height; ++y) {
            // Only rowBytes bytes are copied per row; the stride padding in the source is skipped.
            // Each offset is computed in 64 bits.
            std::memcpy(image.scanLine(y), scan0 + static_cast<int64_t>(stride) * y, static_cast<size_t>(rowBytes));
        }
    } else {
        // Without source rows, the stride is not checked. The picture starts as zeros, which for
        // indexed formats is palette entry 0 (black).
        image.fill(0);
    }
    if (IsIndexedFrame(image)) {
        image.setColorTable(DefaultPalette(format));
    }
    auto* created = new GpImage;
    created->frame = image;
    created->rawFormat = GpGuids::ImageFormatMemoryBmp;
    created->frameDimension = GpGuids::FrameDimensionPage;
    *bitmap = created;
    return GpStatus::Ok;
}

GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, int32_t x, int32_t y, uint32_t* argb)
{
    if (!bitmap || !argb || !Inside(bitmap->Current(), x, y)) {
        return GpStatus::InvalidParameter;
    }
    *argb = bitmap->Current().pixelColor(x, y).rgba();
    return GpStatus::Ok;
}

GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, int32_t x, int32_t y, uint32_t argb)
{
    if (!bitmap || !Inside(bitmap->Current(), x, y) || IsIndexedFrame(bitmap->Current())) {
        return GpStatus::InvalidParameter;
    }
    bitmap->Current().setPixelColor(x, y, QColor::fromRgba(argb));
    return GpStatus::Ok;
}

GpStatus GdipGetImageThumbnail(GpImage* image, uint32_t width, uint32_t height, GpImage** thumbnail, void*, void*)
{
    if (!thumbnail) {
        return GpStatus::InvalidParameter;
    }
    *thumbnail = nullptr;
    if (!image) {
        return GpStatus::InvalidParameter;
    }
    if (width == 0 && height == 0) {
        // When both sides are zero, a 120 by 120 thumbnail is made. When only one side is zero,
        // the call is refused below.
        width = height = DefaultThumbnailSide;
    }
    if (width == 0 || height == 0 || !PictureSizeAllowed(width, height)) {
        return GpStatus::InvalidParameter;
    }
    const QImage scaled =
        image->Current()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(static_cast<int>(width), static_cast<int>(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto* created = new GpImage;
    created->frame = scaled;
    created->rawFormat = GpGuids::ImageFormatMemoryBmp;
    created->frameDimension = GpGuids::FrameDimensionPage;
    *thumbnail = created;
    return GpStatus::Ok;
}

GpStatus GdipImageRotateFlip(GpImage* image, int32_t rotateFlipType)
{
    if (!image || rotateFlipType < 0 || rotateFlipType > 7) {
        return GpStatus::InvalidParameter;
    }
    QImage& frame = image->Current();
    const QImage::Format format = frame.format();
    const QList<QRgb> palette = frame.colorTable();
    // Types 0 to 3 turn the picture clockwise by 0, 90, 180 or 270 degrees; types 4 to 7 make the
    // same turn followed by a left-right mirror. For example, 6 is a half turn then a mirror,
    // which amounts to flipping top to bottom.
    const int quarterTurns = rotateFlipType % 4;
    QImage turned = quarterTurns == 0 ? frame : frame.transformed(QTransform().rotate(90.0 * quarterTurns));
    if (rotateFlipType >= 4) {
        turned = turned.mirrored(true, false);
    }
    if (turned.format() != format) {
        // When the transform returns another format, the result is converted back. Indexed frames
        // are mapped onto their saved palette so that GdipGetImagePalette still reports the same
        // colours.
        turned = IsIndexedFrame(frame) ? turned.convertToFormat(format, palette) : turned.convertToFormat(format);
    }
    frame = turned;
    return GpStatus::Ok;
}

GpStatus GdipGetImagePaletteSize(GpImage* image, int32_t* size)
{
    if (!image || !size) {
        return GpStatus::InvalidParameter;
    }
    *size = static_cast<int32_t>(sizeof(ColorPalette) + 4 * image->Current().colorCount());
    return GpStatus::Ok;
}

GpStatus GdipGetImagePalette(GpImage* image, ColorPalette* palette, int32_t size)
{
    if (!image || !palette) {
        return GpStatus::InvalidParameter;
    }
    const QList<QRgb> colours = image->Current().colorTable();
    if (size < static_cast<int32_t>(sizeof(ColorPalette) + 4 * colours.size())) {
        return GpStatus::InvalidParameter;
    }
    palette->Flags = PaletteFlags(colours);
    palette->Count = static_cast<uint32_t>(colours.size());
    auto* entries = reinterpret_cast<unsigned char*>(palette) + sizeof(ColorPalette);
    for (qsizetype i = 0; i < colours.size(); ++i) {
        const uint32_t argb = colours[i];
        // Each colour is copied as a host-order 32-bit ARGB value right after the header, in
        // palette order.
        std::memcpy(entries + 4 * i, &argb, 4);
    }
    return GpStatus::Ok;
}

GpStatus GdipSetImagePalette(GpImage* image, const ColorPalette* palette)
{
    if (!image || !palette) {
        return GpStatus::InvalidParameter;
    }
    QImage& frame = image->Current();
    // Only indexed pictures keep a palette in Qt; the others have nowhere to put one.
    if (!IsIndexedFrame(frame)) {
        return GpStatus::NotImplemented;
    }
    // A mono frame holds at most 2 colours and an 8-bit frame at most 256.
    const uint32_t room = frame.format() == QImage::Format_Mono ? 2 : 256;
    if (palette->Count == 0 || palette->Count > room) {
        return GpStatus::InvalidParameter;
    }
    const auto* entries = reinterpret_cast<const unsigned char*>(palette) + sizeof(ColorPalette);
    QList<QRgb> colours(palette->Count);
    for (uint32_t i = 0; i < palette->Count; ++i) {
        std::memcpy(&colours[i], entries + 4 * i, 4);
    }
    // Indexes the picture already uses stay valid: a shorter palette is padded with opaque black.
    while (colours.size() < frame.colorCount()) {
        colours.append(0xFF000000);
    }
    frame.setColorTable(colours);
    return GpStatus::Ok;
}
