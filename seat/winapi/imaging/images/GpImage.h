#pragma once

#include <map>
#include <memory>

#include <QByteArray>
#include <QImage>

#include "seat/winapi/GpTypes.h"

class BlockStream;
struct GpMultiFrameSave;

// Images of our GDI+ layer: the active frame decoded as a QImage (PNG through libpng, JPEG through libjpeg,
// BMP, GIF and icons through Qt's readers), with the format it came from, its resolution and the property
// items its file carried. A one-frame picture is decoded completely when it is loaded and never reads its
// file or stream again. A multi-frame picture (GIF, TIFF) keeps its file's bytes and decodes a frame when it
// is chosen, so it holds one frame's pixels however many frames the file has; as in GDI+, choosing another
// frame discards what was drawn on the one before.

namespace GpPixelFormat {
constexpr int32_t Indexed1 = 0x00030101;
constexpr int32_t Indexed4 = 0x00030402;
constexpr int32_t Indexed8 = 0x00030803;
constexpr int32_t Gray16 = 0x00101004;
constexpr int32_t Rgb555 = 0x00021005;
constexpr int32_t Rgb565 = 0x00021006;
constexpr int32_t Argb1555 = 0x00061007;
constexpr int32_t Rgb24 = 0x00021808;
constexpr int32_t Rgb32 = 0x00022009;
constexpr int32_t Argb32 = 0x0026200A;
constexpr int32_t PArgb32 = 0x000E200B;
constexpr int32_t Rgb48 = 0x0010300C;
constexpr int32_t Argb64 = 0x0034400D;
} // namespace GpPixelFormat

namespace GpImageFlags {
constexpr uint32_t HasAlpha = 0x0002;
constexpr uint32_t ColorSpaceRgb = 0x0010;
constexpr uint32_t ColorSpaceCmyk = 0x0020;
constexpr uint32_t ColorSpaceGray = 0x0040;
constexpr uint32_t ColorSpaceYcbcr = 0x0080;
constexpr uint32_t ColorSpaceYcck = 0x0100;
constexpr uint32_t HasRealDpi = 0x1000;
constexpr uint32_t HasRealPixelSize = 0x2000;
constexpr uint32_t ReadOnly = 0x00010000;
} // namespace GpImageFlags

namespace GpPropertyTag {
constexpr uint32_t FrameDelay = 0x5100;
constexpr uint32_t LoopCount = 0x5101;
} // namespace GpPropertyTag

namespace GpPropertyType {
constexpr uint16_t Byte = 1;
constexpr uint16_t Ascii = 2;
constexpr uint16_t Short = 3;
constexpr uint16_t Long = 4;
constexpr uint16_t Rational = 5;
constexpr uint16_t Undefined = 7;
constexpr uint16_t SLong = 9;
constexpr uint16_t SRational = 10;
} // namespace GpPropertyType

struct GpImageProperty
{
    uint16_t type = 0;
    QByteArray value;
};

// The frames of a multi-frame file, decoded one at a time.
class FrameDecoder
{
public:
    virtual ~FrameDecoder() = default;
    // A decoder of the same file that starts afresh, for a clone that chooses its frames on its own.
    virtual std::unique_ptr<FrameDecoder> Fresh() const = 0;
    // Decodes frame `index` (below the picture's frame count) into `frame`, which holds the frame shown; on
    // failure it holds that frame again (decoded afresh when the decoder had to let go of it).
    virtual GpStatus Decode(uint32_t index, QImage& frame) = 0;
};

struct GpImage : GpObject
{
    QImage frame; // the active frame
    uint32_t frameCount = 1;
    uint32_t activeFrame = 0;
    // Decodes the other frames when they are chosen; none for a one-frame picture.
    std::shared_ptr<FrameDecoder> frameDecoder;
    Guid rawFormat;
    Guid frameDimension;
    float dpiX = 96;
    float dpiY = 96;
    uint32_t fileFlags = 0; // colour space and "real size" bits of a decoded file
    std::map<uint32_t, GpImageProperty> properties;
    // The multi-frame file a save opened, until it is flushed (see ImageEncoders); never cloned.
    std::shared_ptr<GpMultiFrameSave> multiFrameSave;

    QImage& Current() { return frame; }
    const QImage& Current() const { return frame; }
};

// GDI+ PropertyItem; value points at length bytes.
struct PropertyItem
{
    uint32_t id = 0;
    uint32_t length = 0;
    uint16_t type = 0;
    void* value = nullptr;
};

// GDI+ ColorPalette: the header; Count ARGB entries (uint32) follow it directly in memory.
struct ColorPalette
{
    uint32_t Flags = 0;
    uint32_t Count = 0;
};

namespace GpPaletteFlags {
constexpr uint32_t HasAlpha = 1;
constexpr uint32_t GrayScale = 2;
} // namespace GpPaletteFlags

// The pixel format GDI+ would report for a picture held in this Qt format (0 for none).
int32_t PixelFormatOf(QImage::Format format);
// True for a frame with a palette (1 or 8 bits per pixel): no graphics can draw on it.
bool IsIndexedFrame(const QImage& image);

GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipCloneImage(GpImage* image, GpImage** clone);

// Bitmaps. scan0 (optional) is copied; the picture does not keep pointing at the caller's memory.
// Formats without a Qt twin (4 bits per pixel, ARGB 1555, 48 and 64 bits) are NotImplemented.
GpStatus GdipCreateBitmapFromScan0(
    int32_t width, int32_t height, int32_t stride, int32_t pixelFormat, const uint8_t* scan0, GpBitmap** bitmap);
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, int32_t x, int32_t y, uint32_t* argb);
GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, int32_t x, int32_t y, uint32_t argb);

// Queries.
GpStatus GdipGetImageRawFormat(GpImage* image, Guid* format);
// unit may be null.
GpStatus GdipGetImageBounds(GpImage* image, GpRectF* rect, int32_t* unit);
GpStatus GdipGetImageDimension(GpImage* image, float* width, float* height);
GpStatus GdipGetImageType(GpImage* image, int32_t* type);
GpStatus GdipGetImageWidth(GpImage* image, uint32_t* width);
GpStatus GdipGetImageHeight(GpImage* image, uint32_t* height);
GpStatus GdipGetImageHorizontalResolution(GpImage* image, float* dpi);
GpStatus GdipGetImageVerticalResolution(GpImage* image, float* dpi);
GpStatus GdipGetImageFlags(GpImage* image, uint32_t* flags);
GpStatus GdipGetImagePixelFormat(GpImage* image, int32_t* format);
// 0 x 0 asks for the default thumbnail size (120 x 120). The callback arguments are not used.
GpStatus GdipGetImageThumbnail(
    GpImage* image, uint32_t width, uint32_t height, GpImage** thumbnail, void* abortCallback, void* callbackData);

// Frames.
GpStatus GdipImageGetFrameDimensionsCount(GpImage* image, uint32_t* count);
GpStatus GdipImageGetFrameDimensionsList(GpImage* image, Guid* dimensions, uint32_t count);
GpStatus GdipImageGetFrameCount(GpImage* image, const Guid* dimension, uint32_t* count);
GpStatus GdipImageSelectActiveFrame(GpImage* image, const Guid* dimension, uint32_t index);

// Property items. Any picture keeps the items set on it; the JPEG encoder writes them as the file's EXIF
// block, the GIF encoder its frame delays and loop count. A value must be whole values of its type.
GpStatus GdipGetPropertyCount(GpImage* image, uint32_t* count);
GpStatus GdipGetPropertyIdList(GpImage* image, uint32_t count, uint32_t* ids);
GpStatus GdipGetPropertyItemSize(GpImage* image, uint32_t id, uint32_t* size);
// buffer receives the PropertyItem followed by its value.
GpStatus GdipGetPropertyItem(GpImage* image, uint32_t id, uint32_t size, PropertyItem* buffer);
GpStatus GdipSetPropertyItem(GpImage* image, const PropertyItem* item);
GpStatus GdipRemovePropertyItem(GpImage* image, uint32_t id);

// 0 none ... 7 rotate 270 and flip horizontally, on the active frame.
GpStatus GdipImageRotateFlip(GpImage* image, int32_t rotateFlipType);

// Palettes: indexed pictures have one; the others report an empty one and refuse a new one.
GpStatus GdipGetImagePaletteSize(GpImage* image, int32_t* size);
GpStatus GdipGetImagePalette(GpImage* image, ColorPalette* palette, int32_t size);
GpStatus GdipSetImagePalette(GpImage* image, const ColorPalette* palette);
