/*
 * Encodes frames as a GIF in memory through giflib. EncodeGif checks the frames and opens a writer
 * whose output callback appends to a QByteArray. It writes a screen as large as the largest frame
 * and an optional looping block. PutFrame then turns each frame into palette indices with Index
 * and writes its control extension, local colour table and rows. The writer is closed before the
 * bytes are handed out, so the trailer is in them.
 */
#include "seat/winapi/imaging/codecs/GifCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include <gif_lib.h>

namespace {

constexpr int PaletteSize = 256;

struct IndexedFrame
{
    QByteArray pixels; // one index per pixel, rows top to bottom
    std::vector<GifColorType> palette;
    int transparent = NO_TRANSPARENT_COLOR;
};

GifColorType ColourOf(QRgb rgb)
{
    return GifColorType{static_cast<GifByteType>(qRed(rgb)),
                        static_cast<GifByteType>(qGreen(rgb)),
                        static_cast<GifByteType>(qBlue(rgb))};
}

bool IsTransparent(QRgb pixel)
{
    return qAlpha(pixel) < 128;
}

IndexedFrame Index(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    IndexedFrame frame;
    frame.pixels.resize(static_cast<qsizetype>(width) * height);
    bool anyTransparent = false;
    std::unordered_map<QRgb, int> exact;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (IsTransparent(row[x])) {
                anyTransparent = true;
            } else if (exact.size() <= PaletteSize) {
                exact.emplace(row[x] | 0xFF000000u, 0);
            }
        }
    }
    // A transparent entry needs a slot of its own, which leaves 255 colours.
    const int room = anyTransparent ? PaletteSize - 1 : PaletteSize;
    if (static_cast<int>(exact.size()) <= room) {
        for (auto& [rgb, index] : exact) {
            index = static_cast<int>(frame.palette.size());
            frame.palette.push_back(ColourOf(rgb));
        }
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                frame.pixels[y * width + x] =
                    static_cast<char>(IsTransparent(row[x]) ? 0 : exact[row[x] | 0xFF000000u]);
            }
        }
    } else {
        std::vector<GifByteType> red(frame.pixels.size());
        std::vector<GifByteType> green(frame.pixels.size());
        std::vector<GifByteType> blue(frame.pixels.size());
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                red[y * width + x] = static_cast<GifByteType>(qRed(row[x]));
                green[y * width + x] = static_cast<GifByteType>(qGreen(row[x]));
                blue[y * width + x] = static_cast<GifByteType>(qBlue(row[x]));
            }
        }
        // size goes in as the count asked for and comes back as the count used. The palette is
        // sized to 256 for the quantizer to write into, then cut to that count, kept within 1 to
        // room.
        int size = room;
        frame.palette.resize(PaletteSize);
        GifQuantizeBuffer(static_cast<unsigned>(width),
                          static_cast<unsigned>(height),
                          &size,
                          red.data(),
                          green.data(),
                          blue.data(),
                          reinterpret_cast<GifByteType*>(frame.pixels.data()),
                          frame.palette.data());
        frame.palette.resize(static_cast<size_t>(std::clamp(size, 1, room)));
    }
    if (anyTransparent) {
        // The transparent entry goes last, at index 255 at most.
        frame.transparent = static_cast<int>(frame.palette.size());
        frame.palette.push_back(GifColorType{0, 0, 0});
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (IsTransparent(row[x])) {
                    frame.pixels[y * width + x] = static_cast<char>(frame.transparent);
                }
            }
        }
    }
    // Only a frame without pixels gets here with no colours.
    if (frame.palette.empty()) {
        frame.palette.push_back(GifColorType{0, 0, 0});
    }
    return frame;
}

int AppendBytes(GifFileType* file, const GifByteType* bytes, int length)
{
    // UserData is the QByteArray given to EGifOpen; returning the whole length reports every byte
    // as taken.
    static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

struct Closer
{
    void operator()(GifFileType* file) const
    {
        int error = 0;
        EGifCloseFile(file, &error);
    }
};

bool PutLoops(GifFileType* file, int loops)
{
    const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The count follows a 1 as 16-bit little-endian: 300 loops give 1, 0x2C, 0x01.
    const GifByteType count[] = {1, static_cast<GifByteType>(loops & 0xFF), static_cast<GifByteType>(loops >> 8)};
    return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(file, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(file, sizeof count, count) == GIF_OK && EGifPutExtensionTrailer(file) == GIF_OK;
}

bool PutFrame(GifFileType* file, const GifFrame& source)
{
    IndexedFrame frame = Index(source.image);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    // The delay field holds 16 bits, so the delay is clamped to 0..65535.
    control.DelayTime = std::clamp(source.delay, 0, 0xFFFF);
    control.TransparentColor = frame.transparent;
    GifByteType extension[4];
    const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
    if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK) {
        return false;
    }
    // Colour tables hold a power of two entries, at least 2: 5 colours give a table of 8, padded
    // with black.
    int mapSize = 2;
    while (mapSize < static_cast<int>(frame.palette.size())) {
        mapSize *= 2;
    }
    frame.palette.resize(static_cast<size_t>(mapSize), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(mapSize, frame.palette.data());
    if (!map) {
        return false;
    }
    const int width = source.image.width();
    bool ok = EGifPutImageDesc(file, 0, 0, width, source.image.height(), false, map) == GIF_OK;
    GifFreeMapObject(map);
    for (int y = 0; ok && y < source.image.height(); ++y) {
        ok = EGifPutLine(file,
                         reinterpret_cast<GifPixelType*>(frame.pixels.data() + static_cast<qsizetype>(y) * width),
                         width) == GIF_OK;
    }
    return ok;
}

} // namespace

GpStatus EncodeGif(const std::vector<GifFrame>& frames, std::optional<int> loops, QByteArray& gif)
{
    if (frames.empty()) {
        return GpStatus::InvalidParameter;
    }
    int width = 0;
    int height = 0;
    for (const GifFrame& frame : frames) {
        // GIF stores sizes in 16 bits.
        if (frame.image.width() > 0xFFFF || frame.image.height() > 0xFFFF) {
            return GpStatus::InvalidParameter;
        }
        width = std::max(width, frame.image.width());
        height = std::max(height, frame.image.height());
    }
    QByteArray bytes;
    int error = 0;
    std::unique_ptr<GifFileType, Closer> file(EGifOpen(&bytes, AppendBytes, &error));
    if (!file) {
        return GpStatus::GenericError;
    }
    // Sets version 89a, which the control and application extensions belong to.
    EGifSetGifVersion(file.get(), true);
    // There is no global colour table: each frame carries its own.
    if (EGifPutScreenDesc(file.get(), width, height, 8, 0, nullptr) != GIF_OK) {
        return GpStatus::GenericError;
    }
    // The caller's loop count is clamped to 16 bits before it is split into bytes.
    if (loops && !PutLoops(file.get(), std::clamp(*loops, 0, 0xFFFF))) {
        return GpStatus::GenericError;
    }
    for (const GifFrame& frame : frames) {
        if (!PutFrame(file.get(), frame)) {
            return GpStatus::GenericError;
        }
    }
    // Closing writes the trailer into bytes before they are copied. On an earlier return gif is
    // left as it was, and the closer still frees the file.
    file.reset();
    gif = bytes;
    return GpStatus::Ok;
}
