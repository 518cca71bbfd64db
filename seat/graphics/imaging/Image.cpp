/*
 * Wraps a GDI+ image handle together with the ByteStream its picture was loaded from. Loads and
 * clones dispose the image held first, let the flat API write m_image and register it through
 * SetNativeHandle, which also calls the virtual OnClassHandleSet so derived wrappers can cache
 * their own pointer. Getters return a plain value, or a default on failure. Property, frame and
 * palette calls first query a size, allocate a scratch block for it and then copy the
 * variable-sized GDI+ record into Qt and std containers without reading past the block. Disposing
 * the image also frees the stream bytes.
 */
#include "seat/graphics/imaging/Image.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/imaging/codecs/ImageLoading.h"
#include "seat/winapi/imaging/images/GpImage.h"

namespace {

// Property id of the frame delays read by GetFrameDelays; its value holds one 4-byte delay per
// frame.
constexpr int32_t FrameDelayTag = 0x5100;

} // namespace

Image::~Image()
{
    DisposeImage();
}

// The stream moves with the handle, because a picture loaded from bytes keeps needing them.
Image::Image(Image&& other) noexcept : m_stream(std::move(other.m_stream))
{
    SetNativeHandle(other.GetNativeHandle());
    other.SetNativeHandle(nullptr);
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other) {
        DisposeImage();
        m_stream = std::move(other.m_stream);
        SetNativeHandle(other.GetNativeHandle());
        other.SetNativeHandle(nullptr);
    }
    return *this;
}

void Image::OnNativeHandleSet(GpObject* handle)
{
    m_image = dynamic_cast<GpImage*>(handle);
    // The base implementation is empty; subclasses override it to keep a typed pointer in step
    // with the handle.
    OnClassHandleSet(handle);
}

void Image::OnClassHandleSet(GpObject*) {}

bool Image::DisposeImage()
{
    // With no image the result is false, the status is left untouched and m_stream is not freed.
    if (!m_image) {
        return false;
    }
    const bool ok = Stored(GdipDisposeImage(m_image));
    SetNativeHandle(nullptr);
    // The bytes go only after the picture made from them.
    m_stream.FreeStream();
    return ok;
}

int32_t Image::BitmapGetPixel(int32_t x, int32_t y)
{
    uint32_t argb = 0;
    // argb starts at 0, so a call that writes nothing yields 0. A colour whose alpha is 0x80 or
    // more comes out negative: 0xFF0000FF becomes -16776961.
    Stored(GdipBitmapGetPixel(m_image, x, y, &argb));
    return static_cast<int32_t>(argb);
}

bool Image::LoadImageFromFile(const QByteArray& path, bool colourManagement)
{
    DisposeImage();
    // GDI+ takes a wide path, so the text is converted first; colourManagement picks the ICM
    // variant.
    const QByteArray wide = TextToWide(path);
    const GpStatus status = colourManagement ? GdipLoadImageFromFileICM(WidePointer(wide), &m_image)
                                             : GdipLoadImageFromFile(WidePointer(wide), &m_image);
    const bool ok = Stored(status);
    SetNativeHandle(m_image);
    return ok;
}

bool Image::LoadImageFromBytes(const QByteArray& bytes, bool colourManagement)
{
    DisposeImage();
    // The stream is kept in m_stream, not in a local, so the bytes outlive this call and are freed
    // only by DisposeImage.
    BlockStream* stream = m_stream.CreateStream(bytes);
    const GpStatus status =
        colourManagement ? GdipLoadImageFromStreamICM(stream, &m_image) : GdipLoadImageFromStream(stream, &m_image);
    const bool ok = Stored(status);
    SetNativeHandle(m_image);
    return ok;
}

bool Image::CloneImage(Image& target)
{
    GpImage* clone = nullptr;
    return HandOver(GdipCloneImage(m_image, &clone), clone, target, &Image::DisposeImage);
}

QByteArray Image::GetImageRawFormat()
{
    Guid format;
    Stored(GdipGetImageRawFormat(m_image, &format));
    return GuidToText(format);
}

RectF Image::GetImageBounds(int32_t* unit)
{
    GpRectF bounds;
    if (!Stored(GdipGetImageBounds(m_image, &bounds, unit))) {
        return RectF();
    }
    return RectF{bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

SizeF Image::GetImageDimension()
{
    float width = 0;
    float height = 0;
    if (!Stored(GdipGetImageDimension(m_image, &width, &height))) {
        return SizeF();
    }
    return SizeF{width, height};
}

int32_t Image::GetImageType()
{
    int32_t type = 0;
    return ValueOf(GdipGetImageType(m_image, &type), type);
}

int32_t Image::GetImageWidth()
{
    uint32_t width = 0;
    return static_cast<int32_t>(ValueOf(GdipGetImageWidth(m_image, &width), width));
}

int32_t Image::GetImageHeight()
{
    uint32_t height = 0;
    return static_cast<int32_t>(ValueOf(GdipGetImageHeight(m_image, &height), height));
}

float Image::GetImageHorizontalResolution()
{
    float dpi = 0;
    return ValueOf(GdipGetImageHorizontalResolution(m_image, &dpi), dpi);
}

float Image::GetImageVerticalResolution()
{
    float dpi = 0;
    return ValueOf(GdipGetImageVerticalResolution(m_image, &dpi), dpi);
}

int32_t Image::GetImageFlags()
{
    uint32_t flags = 0;
    return static_cast<int32_t>(ValueOf(GdipGetImageFlags(m_image, &flags), flags));
}

int32_t Image::GetImagePixelFormat()
{
    int32_t format = 0;
    return ValueOf(GdipGetImagePixelFormat(m_image, &format), format);
}

bool Image::GetImageThumbnail(int32_t width, int32_t height, Image& target)
{
    GpImage* thumbnail = nullptr;
    // Negative sizes go through HandOver with InvalidParameter and a null thumbnail, so the target
    // is treated as after a failed call.
    if (width < 0 || height < 0) {
        return HandOver(GpStatus::InvalidParameter, thumbnail, target, &Image::DisposeImage);
    }
    const GpStatus status = GdipGetImageThumbnail(
        m_image, static_cast<uint32_t>(width), static_cast<uint32_t>(height), &thumbnail, nullptr, nullptr);
    return HandOver(status, thumbnail, target, &Image::DisposeImage);
}

int32_t Image::GetFrameCount(const QByteArray& dimension)
{
    // The dimension arrives as a GUID in text form.
    const Guid guid = GuidFromText(dimension);
    uint32_t count = 0;
    return static_cast<int32_t>(ValueOf(GdipImageGetFrameCount(m_image, &guid, &count), count));
}

bool Image::GetFrameDimensionsList(std::vector<QByteArray>& list)
{
    uint32_t count = 0;
    if (!Stored(GdipImageGetFrameDimensionsCount(m_image, &count))) {
        return false;
    }
    std::vector<Guid> dimensions(count);
    // The list is sized before the fetch, so it has count entries even when the fetch fails; the
    // fetch's result is what gets returned.
    list.assign(count, QByteArray());
    const bool ok = Stored(GdipImageGetFrameDimensionsList(m_image, dimensions.data(), count));
    for (uint32_t k = 0; k < count; ++k) {
        list[k] = GuidToText(dimensions[k]);
    }
    return ok;
}

bool Image::SelectActiveFrame(const QByteArray& dimension, int32_t index)
{
    const Guid guid = GuidFromText(dimension);
    // Negative indexes are refused instead of being cast to huge unsigned values.
    if (index < 0) {
        return Refused();
    }
    return Stored(GdipImageSelectActiveFrame(m_image, &guid, static_cast<uint32_t>(index)));
}

bool Image::GetFrameDelays(std::vector<int32_t>& list)
{
    ImagePropertyItem item;
    if (!GetPropertyItem(FrameDelayTag, item)) {
        return false;
    }
    // Only as many delays as the value really holds, whatever its length field says.
    const qsizetype bytes = std::min<qsizetype>(std::max(item.Length, 0), item.Value.size());
    list.assign(static_cast<size_t>(bytes / 4), 0);
    if (!list.empty()) {
        std::memcpy(list.data(), item.Value.constData(), list.size() * 4);
    }
    return true;
}

bool Image::GetPropertyItem(int32_t id, ImagePropertyItem& item)
{
    uint32_t size = 0;
    if (!Stored(GdipGetPropertyItemSize(m_image, static_cast<uint32_t>(id), &size))) {
        return false;
    }
    // The block holds at least one PropertyItem, so its header can be read even when the reported
    // size is smaller.
    ScratchBlock block(std::max<size_t>(size, sizeof(PropertyItem)));
    const bool ok = Stored(GdipGetPropertyItem(m_image, static_cast<uint32_t>(id), size, block.As<PropertyItem>()));
    const PropertyItem* native = block.As<PropertyItem>();
    item.Id = static_cast<int32_t>(native->id);
    item.Length = static_cast<int32_t>(native->length);
    item.Type = native->type;
    // Value bytes can only lie after the header and within size. With 8 bytes past the header and
    // a length field of 12, only 8 bytes are copied, while item.Length still says 12.
    const size_t room = size > sizeof(PropertyItem) ? size - sizeof(PropertyItem) : 0;
    const size_t length = std::min<size_t>(native->length, room);
    item.Value = native->value ? QByteArray(static_cast<const char*>(native->value), static_cast<qsizetype>(length))
                               : QByteArray();
    // The item is filled even if the fetch failed; the result is returned for the caller to check.
    return ok;
}

bool Image::SetPropertyItem(ImagePropertyItem& item)
{
    // Length must fit inside Value, since the call reads Length bytes from it: a Length of 6 with
    // a 4-byte Value is refused.
    if (item.Length < 0 || item.Length > item.Value.size()) {
        return Refused();
    }
    PropertyItem native;
    native.id = static_cast<uint32_t>(item.Id);
    native.length = static_cast<uint32_t>(item.Length);
    native.type = static_cast<uint16_t>(item.Type);
    native.value = item.Value.data();
    const bool ok = Stored(GdipSetPropertyItem(m_image, &native));
    // The fields are copied back from the native record after the call.
    item.Id = static_cast<int32_t>(native.id);
    item.Length = static_cast<int32_t>(native.length);
    item.Type = native.type;
    return ok;
}

bool Image::RemovePropertyItem(int32_t id)
{
    return Stored(GdipRemovePropertyItem(m_image, static_cast<uint32_t>(id)));
}

int32_t Image::GetPropertyIdList(std::vector<int32_t>& list)
{
    uint32_t count = 0;
    if (!Stored(GdipGetPropertyCount(m_image, &count))) {
        return 0;
    }
    // The list gets count ids even if the id fetch fails; 0 is returned only when the count itself
    // cannot be had.
    std::vector<uint32_t> ids(count, 0);
    Stored(GdipGetPropertyIdList(m_image, count, ids.data()));
    list.assign(ids.begin(), ids.end());
    return static_cast<int32_t>(count);
}

bool Image::RotateFlip(int32_t rotateFlipType)
{
    return Stored(GdipImageRotateFlip(m_image, rotateFlipType));
}

bool Image::GetImagePalette(ImagePalette& palette)
{
    int32_t size = 0;
    if (!Stored(GdipGetImagePaletteSize(m_image, &size))) {
        return false;
    }
    // At least one ColorPalette header is allocated, even when GDI+ reports a smaller size.
    ScratchBlock block(static_cast<size_t>(std::max<int32_t>(size, sizeof(ColorPalette))));
    if (!Stored(GdipGetImagePalette(m_image, block.As<ColorPalette>(), size))) {
        return false;
    }
    const ColorPalette* native = block.As<ColorPalette>();
    // Entries are 4 bytes each and follow the header, and the copy stops at what fits. Example: 16
    // bytes after the header hold 4 entries, so a native Count of 256 gives 4 Entries while
    // palette.Count stays 256.
    const size_t room = (block.Size() - sizeof(ColorPalette)) / 4;
    const size_t count = std::min<size_t>(native->Count, room);
    palette.Flags = static_cast<int32_t>(native->Flags);
    palette.Count = static_cast<int32_t>(native->Count);
    palette.Entries.assign(count, 0);
    if (count > 0) {
        std::memcpy(palette.Entries.data(), block.As<const unsigned char>() + sizeof(ColorPalette), count * 4);
    }
    return true;
}

bool Image::SetImagePalette(const ImagePalette& palette)
{
    // Count must not exceed Entries: a Count of 2 with 5 entries copies only the first 2, and a
    // Count of 6 with 5 entries is refused.
    if (palette.Count < 0 || static_cast<size_t>(palette.Count) > palette.Entries.size()) {
        return Refused();
    }
    // The block is the header plus 4 bytes for each counted entry.
    ScratchBlock block(sizeof(ColorPalette) + 4 * static_cast<size_t>(palette.Count));
    ColorPalette* native = block.As<ColorPalette>();
    native->Flags = static_cast<uint32_t>(palette.Flags);
    native->Count = static_cast<uint32_t>(palette.Count);
    if (native->Count > 0) {
        std::memcpy(block.As<unsigned char>() + sizeof(ColorPalette), palette.Entries.data(), 4 * native->Count);
    }
    return Stored(GdipSetImagePalette(m_image, native));
}
