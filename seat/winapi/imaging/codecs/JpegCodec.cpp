/*
 * Decodes and encodes JPEG with libjpeg, turning its fatal errors into a longjmp back into
 * RunDecode or RunEncode. The public functions put the libjpeg structures and results in a heap
 * state, run the work, and copy results out only on success. Decoding checks the size after the
 * header, records colour space and JFIF resolution, and reads scanlines straight into a QImage.
 * Encoding first converts to 24-bit BGR and writes into a memory buffer that libjpeg allocates and
 * EncodeJpeg frees.
 */
#include "seat/winapi/imaging/codecs/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/imaging/images/ImageLimits.h"

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the call.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    // This cast holds because ErrorManager begins with the jpeg_error_mgr whose address was given
    // to libjpeg as info->err.
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Everything that lives across the jump is kept here, on the heap, so that nothing the jump skips has a
// destructor and no local is left indeterminate by it.
struct DecodeState
{
    ErrorManager errors;
    jpeg_decompress_struct info;
    QImage image;
    bool cmyk = false;
    uint32_t colourFlags = 0;
    float dpiX = 96;
    float dpiY = 96;
    bool realDpi = false;
    GpStatus status = GpStatus::GenericError;
};

void RunDecode(DecodeState* s, const QByteArray* bytes)
{
    // The error hooks are set before jpeg_create_decompress, which can itself fail fatally.
    s->info.err = jpeg_std_error(&s->errors.base);
    s->errors.base.error_exit = OnJpegError;
    s->errors.base.output_message = IgnoreJpegMessage;
    // Reached again from OnJpegError; status is still GenericError, so a corrupt file ends as
    // GenericError.
    if (setjmp(s->errors.jump)) {
        jpeg_destroy_decompress(&s->info);
        return;
    }
    jpeg_create_decompress(&s->info);
    jpeg_mem_src(&s->info,
                 reinterpret_cast<const unsigned char*>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(&s->info, TRUE);
    // Checked once the header gives the size and before any pixel memory is allocated.
    if (!PictureSizeAllowed(s->info.image_width, s->info.image_height)) {
        s->status = GpStatus::OutOfMemory;
        jpeg_destroy_decompress(&s->info);
        return;
    }
    switch (s->info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        s->colourFlags = GpImageFlags::ColorSpaceGray;
        break;
    case JCS_CMYK:
        s->colourFlags = GpImageFlags::ColorSpaceCmyk;
        break;
    case JCS_YCCK:
        s->colourFlags = GpImageFlags::ColorSpaceYcck;
        break;
    default:
        s->colourFlags = GpImageFlags::ColorSpaceYcbcr;
        break;
    }
    s->cmyk = s->info.jpeg_color_space == JCS_CMYK || s->info.jpeg_color_space == JCS_YCCK;
    // CMYK and YCCK both come out as four bytes per pixel; anything else comes out as B, G, R
    // bytes, the byte order of Format_BGR888.
    s->info.out_color_space = s->cmyk ? JCS_CMYK : JCS_EXT_BGR;
    if (s->info.saw_JFIF_marker && s->info.X_density > 0 && s->info.Y_density > 0 &&
        (s->info.density_unit == 1 || s->info.density_unit == 2)) {
        // Density unit 1 is dots per inch and 2 is dots per centimetre; for example, 118 dots/cm
        // gives 118 × 2.54 = 299.72 dpi.
        const float scale = s->info.density_unit == 1 ? 1.0f : 2.54f;
        s->dpiX = s->info.X_density * scale;
        s->dpiY = s->info.Y_density * scale;
        s->realDpi = true;
    }
    jpeg_start_decompress(&s->info);
    // output_width is only known after jpeg_start_decompress; Format_RGB32 gives each row room for
    // the four bytes per pixel libjpeg writes for CMYK.
    s->image = QImage(static_cast<int>(s->info.output_width),
                      static_cast<int>(s->info.output_height),
                      s->cmyk ? QImage::Format_RGB32 : QImage::Format_BGR888);
    if (s->image.isNull()) {
        s->status = GpStatus::OutOfMemory;
        jpeg_destroy_decompress(&s->info);
        return;
    }
    while (s->info.output_scanline < s->info.output_height) {
        JSAMPROW row = s->image.scanLine(static_cast<int>(s->info.output_scanline));
        jpeg_read_scanlines(&s->info, &row, 1);
        if (s->cmyk) {
            // Four bytes C, M, Y, K per pixel, stored inverted as Adobe writes them; turned into B, G, R, X in place.
            for (JDIMENSION x = 0; x < s->info.output_width; ++x) {
                unsigned char* p = row + 4 * x;
                const unsigned k = p[3];
                // With inverted bytes each channel is scaled by the K byte; for example, p[0] 200
                // with K byte 128 gives red 200 × 128 / 255 = 100.
                const unsigned char r = static_cast<unsigned char>(p[0] * k / 255);
                const unsigned char g = static_cast<unsigned char>(p[1] * k / 255);
                const unsigned char b = static_cast<unsigned char>(p[2] * k / 255);
                p[0] = b;
                p[1] = g;
                p[2] = r;
                p[3] = 0xFF;
            }
        }
    }
    jpeg_finish_decompress(&s->info);
    jpeg_destroy_decompress(&s->info);
    s->status = GpStatus::Ok;
}

struct EncodeState
{
    ErrorManager errors;
    jpeg_compress_struct info;
    // jpeg_mem_dest fills in a buffer that libjpeg allocates, along with its length; EncodeJpeg
    // frees it with std::free whether or not encoding succeeded.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = false;
};

void RunEncode(EncodeState* s, const QImage* image, int quality, float dpiX, float dpiY)
{
    s->info.err = jpeg_std_error(&s->errors.base);
    s->errors.base.error_exit = OnJpegError;
    s->errors.base.output_message = IgnoreJpegMessage;
    if (setjmp(s->errors.jump)) {
        jpeg_destroy_compress(&s->info);
        return;
    }
    jpeg_create_compress(&s->info);
    jpeg_mem_dest(&s->info, &s->buffer, &s->size);
    s->info.image_width = static_cast<JDIMENSION>(image->width());
    s->info.image_height = static_cast<JDIMENSION>(image->height());
    s->info.input_components = 3;
    s->info.in_color_space = JCS_EXT_BGR;
    // The defaults are applied before the JFIF fields below, since jpeg_set_defaults resets them.
    jpeg_set_defaults(&s->info);
    jpeg_set_quality(&s->info, quality, TRUE);
    s->info.write_JFIF_header = TRUE;
    s->info.density_unit = 1;
    // The density field is 16 bits wide, so a resolution not above 0, or of 65536 or more, falls
    // back to 96; fractions are cut off, so 300.7 becomes 300.
    s->info.X_density = static_cast<UINT16>(dpiX > 0 && dpiX < 65536 ? dpiX : 96);
    s->info.Y_density = static_cast<UINT16>(dpiY > 0 && dpiY < 65536 ? dpiY : 96);
    jpeg_start_compress(&s->info, TRUE);
    while (s->info.next_scanline < s->info.image_height) {
        // libjpeg takes non-const rows but only reads them while compressing.
        auto row = const_cast<JSAMPROW>(image->constScanLine(static_cast<int>(s->info.next_scanline)));
        jpeg_write_scanlines(&s->info, &row, 1);
    }
    jpeg_finish_compress(&s->info);
    jpeg_destroy_compress(&s->info);
    s->ok = true;
}

} // namespace

GpStatus DecodeJpeg(const QByteArray& bytes, DecodedPicture& picture)
{
    auto state = std::make_unique<DecodeState>();
    RunDecode(state.get(), &bytes);
    // On failure the picture is left as it was.
    if (state->status == GpStatus::Ok) {
        picture.image = state->image;
        picture.colourFlags = state->colourFlags;
        picture.dpiX = state->dpiX;
        picture.dpiY = state->dpiY;
        picture.realDpi = state->realDpi;
    }
    return state->status;
}

GpStatus EncodeJpeg(const QImage& source, int quality, float dpiX, float dpiY, QByteArray& jpeg)
{
    // Converted to the three-byte B, G, R layout declared as the input colour space; any alpha is
    // dropped.
    const QImage image = source.convertToFormat(QImage::Format_BGR888);
    if (image.isNull()) {
        return GpStatus::OutOfMemory;
    }
    auto state = std::make_unique<EncodeState>();
    RunEncode(state.get(), &image, quality, dpiX, dpiY);
    if (state->ok && state->buffer) {
        jpeg = QByteArray(reinterpret_cast<const char*>(state->buffer), static_cast<qsizetype>(state->size));
    }
    std::free(state->buffer);
    return state->ok ? GpStatus::Ok : GpStatus::GenericError;
}
