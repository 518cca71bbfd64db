/*
 * Decodes TIFF files from memory with libtiff and writes pages back to memory. MemoryFile and its
 * callbacks stand in for a file, so libtiff reads and writes a QByteArray through a moving
 * position. DecodeTiff reads the first page's pixels and resolution, then walks the remaining
 * directories only to count them and check their sizes. When there is more than one page, a
 * TiffPages decoder keeps its own handle and moves to a page's directory only when that page is
 * asked for. EncodeTiff sets each page's tags, writes its rows and closes its directory before
 * starting the next page.
 */
#include "seat/winapi/imaging/codecs/TiffCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <tiffio.h>

#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/ImageLimits.h"

namespace {

// The page count stops here; a file with more directories reports 1,000 pages, and the rest cannot
// be reached.
constexpr uint32_t MaxPages = 1000;

// The file libtiff reads and writes: bytes in memory and a position.
struct MemoryFile
{
    QByteArray bytes;
    qint64 position = 0;
};

MemoryFile& FileOf(thandle_t handle)
{
    return *static_cast<MemoryFile*>(handle);
}

tmsize_t ReadBytes(thandle_t handle, void* buffer, tmsize_t size)
{
    MemoryFile& file = FileOf(handle);
    // Reads at most what lies between the position and the end. A position at or past the end
    // gives 0 bytes rather than a negative count.
    const qint64 count = std::clamp<qint64>(file.bytes.size() - file.position, 0, size);
    std::memcpy(buffer, file.bytes.constData() + file.position, static_cast<size_t>(count));
    file.position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t WriteBytes(thandle_t handle, void* buffer, tmsize_t size)
{
    MemoryFile& file = FileOf(handle);
    // A write past the end grows the array, and any gap left by an earlier seek past the end is
    // filled with zero bytes.
    const qint64 end = file.position + size;
    if (end > file.bytes.size()) {
        file.bytes.resize(end, '\0');
    }
    std::memcpy(file.bytes.data() + file.position, buffer, static_cast<size_t>(size));
    file.position = end;
    return size;
}

toff_t SeekBytes(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile& file = FileOf(handle);
    qint64 base = 0;
    if (whence == SEEK_CUR) {
        base = file.position;
    } else if (whence == SEEK_END) {
        base = file.bytes.size();
    }
    // toff_t is unsigned, so a backward SEEK_CUR offset arrives wrapped; the cast to qint64 turns
    // it negative again before it is added.
    const qint64 target = base + static_cast<qint64>(offset);
    if (target < 0) {
        return static_cast<toff_t>(-1);
    }
    // The position may pass the end of the bytes: a later read there returns 0, and a later write
    // fills the gap with zeros.
    file.position = target;
    return static_cast<toff_t>(target);
}

int CloseBytes(thandle_t)
{
    return 0;
}

toff_t SizeOfBytes(thandle_t handle)
{
    return static_cast<toff_t>(FileOf(handle).bytes.size());
}

// Returning 0 tells libtiff that no mapping exists, so it reads only through ReadBytes. The "m" in
// the read mode also asks it not to map.
int MapBytes(thandle_t, void**, toff_t*)
{
    return 0;
}

void UnmapBytes(thandle_t, void*, toff_t) {}

TIFF* Open(MemoryFile& file, const char* mode)
{
    // Damaged files are answered with a status; libtiff's own reports would only reach the console.
    static const bool silenced = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
    // TIFFClientOpen reads the header and first directory through the callbacks right away, so a
    // file that is not a TIFF fails here and returns null.
    return TIFFClientOpen(
        "memory", mode, &file, ReadBytes, WriteBytes, SeekBytes, CloseBytes, SizeOfBytes, MapBytes, UnmapBytes);
}

struct Closer
{
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, Closer>;

float DotsPerInch(float value, uint16_t unit)
{
    return unit == RESUNIT_CENTIMETER ? value * 2.54f : value;
}

// libtiff takes memory for a whole strip or tile of the page before it reads one (for the sample planes of
// a page that keeps them apart, up to four of them at once), sized by the page's directory: a page at the
// picture limit with four 16-bit samples a pixel takes 512 MB, and no page may claim more.
constexpr uint64_t MaxPageBufferBytes = static_cast<uint64_t>(MaxPicturePixels) * 8;

bool PageBufferAllowed(TIFF* tiff)
{
    uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    // With separate planes, the buffer limit is divided by four. For example, a strip claiming a
    // quarter of MaxPageBufferBytes passes when contiguous but fails when separate.
    const uint64_t planes = planar == PLANARCONFIG_SEPARATE ? 4 : 1;
    const uint64_t buffer = TIFFIsTiled(tiff) ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff);
    return buffer <= MaxPageBufferBytes / planes;
}

// Whether the current page's size may be decoded; Ok, or the status that refuses it.
GpStatus CheckPageSize(TIFF* tiff, uint32_t& width, uint32_t& height)
{
    width = 0;
    height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    if (!PictureSizeAllowed(width, height)) {
        // A missing or zero dimension is treated as a damaged file; any other size
        // PictureSizeAllowed refuses is reported as too big.
        return width == 0 || height == 0 ? GpStatus::GenericError : GpStatus::OutOfMemory;
    }
    return PageBufferAllowed(tiff) ? GpStatus::Ok : GpStatus::OutOfMemory;
}

GpStatus ReadPage(TIFF* tiff, QImage& page)
{
    uint32_t width = 0;
    uint32_t height = 0;
    const GpStatus size = CheckPageSize(tiff, width, height);
    if (size != GpStatus::Ok) {
        return size;
    }
    uint16_t extraCount = 0;
    uint16_t* extraKinds = nullptr;
    // Any extra sample, alpha or not, makes the page decode as ARGB32.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds);
    // libtiff hands out premultiplied R, G, B, A bytes.
    QImage rgba(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888_Premultiplied);
    if (rgba.isNull()) {
        return GpStatus::OutOfMemory;
    }
    if (!TIFFReadRGBAImageOriented(
            tiff, width, height, reinterpret_cast<uint32_t*>(rgba.bits()), ORIENTATION_TOPLEFT, 0)) {
        return GpStatus::GenericError;
    }
    // Pages without extra samples go to BGR888, the byte layout used for 24-bit RGB. Pages with
    // extra samples are unpremultiplied into ARGB32.
    page = extraCount > 0 ? rgba.convertToFormat(QImage::Format_ARGB32) : rgba.convertToFormat(QImage::Format_BGR888);
    return GpStatus::Ok;
}

// The pages of one TIFF, each read when it is chosen from a handle kept open on the file's bytes.
class TiffPages final : public FrameDecoder
{
public:
    // The decoder keeps its own MemoryFile, so its position does not depend on the one DecodeTiff
    // used.
    explicit TiffPages(const QByteArray& bytes) : m_file{bytes, 0} {}

    // The new decoder has no handle open; it opens its own on its first Decode, so the two never
    // share a position.
    std::unique_ptr<FrameDecoder> Fresh() const override { return std::make_unique<TiffPages>(m_file.bytes); }

    GpStatus Decode(uint32_t index, QImage& frame) override
    {
        // The handle is opened on the first Decode, and again after a failed open, always from the
        // start of the bytes.
        if (!m_tiff) {
            m_file.position = 0;
            m_tiff.reset(Open(m_file, "rm"));
        }
        // Page indexes are zero-based directory numbers. An index past the last directory makes
        // TIFFSetDirectory fail, which is reported as GenericError.
        if (!m_tiff || !TIFFSetDirectory(m_tiff.get(), static_cast<tdir_t>(index))) {
            return GpStatus::GenericError;
        }
        return ReadPage(m_tiff.get(), frame);
    }

private:
    MemoryFile m_file;
    TiffHandle m_tiff;
};

} // namespace

GpStatus DecodeTiff(const QByteArray& bytes, GpImage& image)
{
    MemoryFile file{bytes, 0};
    const TiffHandle tiff(Open(file, "rm"));
    if (!tiff) {
        return GpStatus::GenericError;
    }
    float x = 0;
    float y = 0;
    uint16_t unit = RESUNIT_INCH;
    // Both resolutions must be present and positive; otherwise the picture keeps its default DPI
    // and no HasRealDpi flag.
    const bool realDpi = TIFFGetField(tiff.get(), TIFFTAG_XRESOLUTION, &x) &&
                         TIFFGetField(tiff.get(), TIFFTAG_YRESOLUTION, &y) && x > 0 && y > 0;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    QImage first;
    // ReadPage reads the first directory, which the open has already loaded. This must happen
    // before the TIFFReadDirectory loop moves past it.
    const GpStatus status = ReadPage(tiff.get(), first);
    if (status != GpStatus::Ok) {
        return status;
    }
    // The other pages are counted, and their sizes checked, from their directories alone: a page's pixels
    // are read when it is chosen.
    uint32_t pages = 1;
    while (pages < MaxPages && TIFFReadDirectory(tiff.get())) {
        uint32_t width = 0;
        uint32_t height = 0;
        const GpStatus size = CheckPageSize(tiff.get(), width, height);
        // A single later page that is too big or has no size fails the whole decode, although its
        // pixels are never read here.
        if (size != GpStatus::Ok) {
            return size;
        }
        ++pages;
    }

    image.frame = std::move(first);
    image.frameCount = pages;
    image.activeFrame = 0;
    if (pages > 1) {
        // A single-page picture gets no frame decoder; its only frame is already decoded.
        image.frameDecoder = std::make_shared<TiffPages>(bytes);
    }
    image.rawFormat = GpGuids::ImageFormatTiff;
    image.frameDimension = GpGuids::FrameDimensionPage;
    image.fileFlags = GpImageFlags::ColorSpaceRgb | GpImageFlags::HasRealPixelSize | GpImageFlags::ReadOnly;
    if (realDpi) {
        // For example, 100 pixels per centimetre becomes 254 DPI; inch units and unknown units
        // pass through unchanged.
        image.dpiX = DotsPerInch(x, unit);
        image.dpiY = DotsPerInch(y, unit);
        image.fileFlags |= GpImageFlags::HasRealDpi;
    }
    return GpStatus::Ok;
}

GpStatus EncodeTiff(const std::vector<QImage>& pages, float dpiX, float dpiY, QByteArray& tiff)
{
    MemoryFile file;
    TiffHandle out(Open(file, "w"));
    if (!out) {
        return GpStatus::GenericError;
    }
    const auto count = static_cast<uint16_t>(pages.size());
    for (uint16_t index = 0; index < count; ++index) {
        const QImage& page = pages[index];
        const bool alpha = page.hasAlphaChannel();
        // RGBA8888 and RGB888 lay samples out as R, G, B(, A), one byte each, which matches the
        // contiguous 8-bit RGB layout the tags declare.
        const QImage rows = page.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        TIFF* t = out.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(rows.width()));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(rows.height()));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, alpha ? 4 : 3);
        if (alpha) {
            // Unassociated alpha matches RGBA8888, whose colours are not premultiplied.
            const uint16_t kind = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &kind);
        }
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        // Passing 0 lets libtiff choose the number of rows per strip from the page's row size.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        TIFFSetField(t, TIFFTAG_XRESOLUTION, dpiX > 0 ? dpiX : 96.0f);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, dpiY > 0 ? dpiY : 96.0f);
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        if (count > 1) {
            TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            // Pages are numbered from 0, together with the total, only when there is more than one
            // page.
            TIFFSetField(t, TIFFTAG_PAGENUMBER, index, count);
        }
        for (int y = 0; y < rows.height(); ++y) {
            if (TIFFWriteScanline(t, const_cast<uchar*>(rows.constScanLine(y)), static_cast<uint32_t>(y), 0) < 0) {
                return GpStatus::GenericError;
            }
        }
        // This finishes the current page and starts a fresh directory, so the next loop pass sets
        // tags for a new page.
        if (!TIFFWriteDirectory(t)) {
            return GpStatus::GenericError;
        }
    }
    // Closing the handle flushes what libtiff still holds; only then are the file's bytes complete
    // enough to copy.
    out.reset();
    tiff = file.bytes;
    return GpStatus::Ok;
}
