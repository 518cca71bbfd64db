/*
 * Decodes a picture file by its leading bytes. DecodeImage tests the signatures in turn and hands
 * the bytes to one decoder. PNG and JPEG fill a DecodedPicture that TakePicture copies into the
 * image, BMP and icons go through Qt's readers in DecodeWithQt, and GIF, TIFF and metafiles fill
 * the image themselves. Frames taken here pass through WithKnownFormat.
 */
#include "seat/winapi/imaging/codecs/ImageDecoders.h"

#include <algorithm>

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include "common/files/PngChunks.h"
#include "seat/winapi/imaging/codecs/GifDecoding.h"
#include "seat/winapi/imaging/codecs/JpegCodec.h"
#include "seat/winapi/imaging/codecs/PngCodec.h"
#include "seat/winapi/imaging/codecs/TiffCodec.h"
#include "seat/winapi/imaging/images/ExifProperties.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/ImageLimits.h"
#include "seat/winapi/imaging/metafiles/WmfPicture.h"

namespace {

constexpr uint32_t DecodedFileFlags = GpImageFlags::HasRealPixelSize | GpImageFlags::ReadOnly;

bool StartsWith(const QByteArray& bytes, const char* signature, qsizetype length)
{
    // The length is passed explicitly because some signatures hold NUL bytes, such as the icon's.
    return bytes.size() >= length && std::equal(signature, signature + length, bytes.constData());
}

void TakePicture(const DecodedPicture& picture, const Guid& format, GpImage& image)
{
    image.frame = WithKnownFormat(picture.image);
    image.activeFrame = 0;
    image.rawFormat = format;
    image.frameDimension = GpGuids::FrameDimensionPage;
    image.dpiX = picture.dpiX;
    image.dpiY = picture.dpiY;
    image.fileFlags = picture.colourFlags | DecodedFileFlags | (picture.realDpi ? GpImageFlags::HasRealDpi : 0);
}

// The resolution a BMP header gives in pixels per metre.
void ReadBmpResolution(const QByteArray& bytes, GpImage& image)
{
    // 46 bytes reach the end of the vertical resolution field; an info header under 40 bytes has
    // no resolution fields.
    if (bytes.size() < 46 || qFromLittleEndian<uint32_t>(bytes.constData() + 14) < 40) {
        return;
    }
    const int32_t x = qFromLittleEndian<int32_t>(bytes.constData() + 38);
    const int32_t y = qFromLittleEndian<int32_t>(bytes.constData() + 42);
    if (x > 0 && y > 0) {
        // Pixels per metre times 0.0254 give dots per inch, so 3780 gives 96.012. A zero or
        // negative field leaves the resolution and its flag as they were.
        image.dpiX = static_cast<float>(x * 0.0254);
        image.dpiY = static_cast<float>(y * 0.0254);
        image.fileFlags |= GpImageFlags::HasRealDpi;
    }
}

// BMP and icons through Qt's readers: one frame each.
GpStatus DecodeWithQt(const QByteArray& bytes, const char* format, const Guid& rawFormat, GpImage& image)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    // The header's size is checked before decoding, so an oversized picture is refused before it
    // is allocated. The decoded frame is checked again for files whose size was not known up
    // front.
    if (size.isValid() && !PictureSizeAllowed(size.width(), size.height())) {
        return GpStatus::OutOfMemory;
    }
    QImage frame;
    if (!reader.read(&frame)) {
        // Qt's unsupported-format error maps to UnknownImageFormat; any other failure maps to
        // GenericError.
        return reader.error() == QImageReader::UnsupportedFormatError ? GpStatus::UnknownImageFormat
                                                                      : GpStatus::GenericError;
    }
    if (!PictureSizeAllowed(frame.width(), frame.height())) {
        return GpStatus::OutOfMemory;
    }
    image.frame = WithKnownFormat(frame);
    image.activeFrame = 0;
    image.rawFormat = rawFormat;
    image.frameDimension = GpGuids::FrameDimensionPage;
    image.fileFlags = GpImageFlags::ColorSpaceRgb | DecodedFileFlags;
    if (rawFormat == GpGuids::ImageFormatBmp) {
        ReadBmpResolution(bytes, image);
        // Qt reads 24-bit files into 32-bit pictures; GDI+ keeps them at 24 bits.
        if (bytes.size() >= 30 && qFromLittleEndian<uint16_t>(bytes.constData() + 28) == 24) {
            image.frame = image.frame.convertToFormat(QImage::Format_BGR888);
        }
    }
    return GpStatus::Ok;
}

} // namespace

// The listed formats are returned as they are. MonoLSB differs from Mono only in bit order, and
// anything else becomes 32-bit, keeping alpha when the picture has it.
QImage WithKnownFormat(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale16:
    case QImage::Format_RGB555:
    case QImage::Format_RGB16:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    case QImage::Format_MonoLSB:
        return image.convertToFormat(QImage::Format_Mono);
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

GpStatus DecodeImage(const QByteArray& bytes, GpImage& image)
{
    // Checked before any signature test; a claim it flags ends the decode with OutOfMemory.
    if (ClaimsAnOverlongPngChunk(bytes)) {
        return GpStatus::OutOfMemory;
    }
    DecodedPicture picture;
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8)) {
        const GpStatus status = DecodePng(bytes, picture);
        // The image is touched only when decoding succeeds.
        if (status == GpStatus::Ok) {
            TakePicture(picture, GpGuids::ImageFormatPng, image);
        }
        return status;
    }
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) {
        const GpStatus status = DecodeJpeg(bytes, picture);
        if (status == GpStatus::Ok) {
            TakePicture(picture, GpGuids::ImageFormatJpeg, image);
            // The properties are replaced by the EXIF tags read from the file.
            image.properties = ReadExifProperties(bytes);
        }
        return status;
    }
    if (StartsWith(bytes, "BM", 2)) {
        return DecodeWithQt(bytes, "bmp", GpGuids::ImageFormatBmp, image);
    }
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) {
        return DecodeGif(bytes, image);
    }
    if (StartsWith(bytes, "\0\0\1\0", 4)) {
        return DecodeWithQt(bytes, "ico", GpGuids::ImageFormatIcon, image);
    }
    // Both TIFF byte orders are accepted: little-endian II and big-endian MM.
    if (StartsWith(bytes, "II*\0", 4) || StartsWith(bytes, "MM\0*", 4)) {
        return DecodeTiff(bytes, image);
    }
    // Tried only once every signature test has failed.
    if (LooksLikeWmf(bytes)) {
        return DecodeWmf(bytes, image);
    }
    return GpStatus::UnknownImageFormat;
}
