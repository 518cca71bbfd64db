/*
 * Names, checks and encodes goods picture files. A goods name becomes a stored picture name by
 * hashing its GBK bytes, and IsStoredPictureName guards names read back from the database.
 * EncodeJpeg compresses a QImage to JPEG in memory with libjpeg, and WriteGoodsImage hands those
 * bytes to a CheckedSaveFile. libjpeg's error exit is replaced by a longjmp back into EncodeJpeg,
 * so a failed encode returns empty bytes instead of taking libjpeg's default exit.
 */
#include "manager/editor/GoodsPictureFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "common/GbkCodec.h"
#include "common/files/CheckedSaveFile.h"
#include "common/security/Md5Hex.h"

QString GoodsImageName(const QString& goodsName)
{
    return Md5Hex(Gbk::Encode(goodsName), true, true);
}

bool IsStoredPictureName(const QString& name)
{
    // Any other length is refused before the character loop.
    if (name.size() != 16)
        return false;
    for (const QChar c : name) {
        // Lower-case hex is refused too, so "00ff00ff00ff00ff" fails while "00FF00FF00FF00FF"
        // passes.
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

namespace {

struct ErrorManager
{
    // The libjpeg error manager must come first, so the pointer libjpeg holds in info->err can be
    // cast back to the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    // info->err points at errors.base, the first member, so this cast reaches the jump buffer set
    // in EncodeJpeg.
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

} // namespace

QByteArray EncodeJpeg(const QImage& picture, int quality)
{
    if (picture.isNull())
        return {};
    // RGB888 gives three bytes per pixel, matching input_components 3 and JCS_RGB below.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Everything that libjpeg may jump out of lies below; nothing with a destructor is made there.
    if (setjmp(errors.jump) != 0) {
        // Reached after any libjpeg error; the buffer libjpeg may have allocated through
        // jpeg_mem_dest is released here as well.
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads input scanlines, so dropping const on Qt's row pointer leaves the
        // image unchanged.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied into Qt's array before libjpeg's malloc'd buffer is freed.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

bool WriteGoodsImage(const QImage& picture, CheckedSaveFile& file)
{
    const QByteArray jpeg = EncodeJpeg(picture);
    // Short-circuit order: when encoding fails, the file is never opened.
    return !jpeg.isEmpty() && file.Open() && file.Write(jpeg);
}
