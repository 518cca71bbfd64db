/*
 * Answers the GDI+ image calls that describe, clone, free and re-frame an existing GpImage, and
 * that read and edit its property items. Each entry point checks its pointers first and returns
 * InvalidParameter before it writes anything. Size, flag and format queries read the active frame
 * through Current(), so their answers follow GdipImageSelectActiveFrame, which asks the image's
 * frameDecoder to decode the chosen frame into `frame`. Property items live in a map keyed by id,
 * so id lists come out in ascending id order. A caller reads an item in two steps: first it asks
 * for the item's size, then it passes a buffer of exactly that size.
 */
#include "seat/winapi/imaging/images/GpImage.h"

#include <cstring>

#include "seat/winapi/imaging/images/ExifProperties.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/memory/GlobalMemory.h"

namespace {

// The value is worked out by the caller before this runs, which is why callers write "image ? ...
// : default". That default is never stored, because a null image returns InvalidParameter here.
template <typename T> GpStatus Answer(GpImage* image, T* out, T value)
{
    if (!image || !out) {
        return GpStatus::InvalidParameter;
    }
    *out = value;
    return GpStatus::Ok;
}

} // namespace

// Mono and MonoLSB differ only in bit order within a byte, and RGB888 and BGR888 only in byte
// order, so each pair reports one GDI+ format. Any other Qt format reports 0. Indexed4, Argb1555,
// Rgb48 and Argb64 are never returned.
int32_t PixelFormatOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return GpPixelFormat::Indexed1;
    case QImage::Format_Indexed8:
        return GpPixelFormat::Indexed8;
    case QImage::Format_Grayscale16:
        return GpPixelFormat::Gray16;
    case QImage::Format_RGB555:
        return GpPixelFormat::Rgb555;
    case QImage::Format_RGB16:
        return GpPixelFormat::Rgb565;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return GpPixelFormat::Rgb24;
    case QImage::Format_RGB32:
        return GpPixelFormat::Rgb32;
    case QImage::Format_ARGB32:
        return GpPixelFormat::Argb32;
    case QImage::Format_ARGB32_Premultiplied:
        return GpPixelFormat::PArgb32;
    default:
        return 0;
    }
}

// Deleting the image drops its references to the frame decoder and to any open multi-frame save.
// Those objects are freed only if nothing else shares them.
GpStatus GdipDisposeImage(GpImage* image)
{
    if (!image) {
        return GpStatus::InvalidParameter;
    }
    delete image;
    return GpStatus::Ok;
}

// The out pointer is cleared before the image is checked, so a caller that passes a null image
// still reads null rather than a stale value.
GpStatus GdipCloneImage(GpImage* image, GpImage** clone)
{
    if (!clone) {
        return GpStatus::InvalidParameter;
    }
    *clone = nullptr;
    if (!image) {
        return GpStatus::InvalidParameter;
    }
    // The member-wise copy would otherwise share the decoder and the pending save with the
    // original. Both are replaced below. The clone keeps the original's active frame index and
    // pixels.
    auto* copy = new GpImage(*image);
    copy->multiFrameSave.reset();
    // QImage copies share their pixels until written; detach so that the clone is independent at once.
    copy->frame.detach();
    // A fresh decoder lets the clone select frames without moving the original's decoder.
    if (image->frameDecoder) {
        copy->frameDecoder = image->frameDecoder->Fresh();
    }
    *clone = copy;
    return GpStatus::Ok;
}

GpStatus GdipGetImageRawFormat(GpImage* image, Guid* format)
{
    return Answer(image, format, image ? image->rawFormat : Guid());
}

// The bounds always start at 0,0 and are measured in pixels of the active frame.
GpStatus GdipGetImageBounds(GpImage* image, GpRectF* rect, int32_t* unit)
{
    if (!image || !rect) {
        return GpStatus::InvalidParameter;
    }
    *rect = GpRectF{0, 0, float(image->Current().width()), float(image->Current().height())};
    if (unit) {
        *unit = GpUnit::Pixel;
    }
    return GpStatus::Ok;
}

GpStatus GdipGetImageDimension(GpImage* image, float* width, float* height)
{
    if (!image || !width || !height) {
        return GpStatus::InvalidParameter;
    }
    *width = static_cast<float>(image->Current().width());
    *height = static_cast<float>(image->Current().height());
    return GpStatus::Ok;
}

GpStatus GdipGetImageType(GpImage* image, int32_t* type)
{
    return Answer(image, type, 1); // bitmap
}

GpStatus GdipGetImageWidth(GpImage* image, uint32_t* width)
{
    return Answer(image, width, image ? static_cast<uint32_t>(image->Current().width()) : 0u);
}

GpStatus GdipGetImageHeight(GpImage* image, uint32_t* height)
{
    return Answer(image, height, image ? static_cast<uint32_t>(image->Current().height()) : 0u);
}

GpStatus GdipGetImageHorizontalResolution(GpImage* image, float* dpi)
{
    return Answer(image, dpi, image ? image->dpiX : 0.0f);
}

GpStatus GdipGetImageVerticalResolution(GpImage* image, float* dpi)
{
    return Answer(image, dpi, image ? image->dpiY : 0.0f);
}

// RGB is added only when the file set none of the other colour-space bits. Alpha comes from the
// frame now held, not from the file. For example, fileFlags 0 with an ARGB32 frame gives
// ColorSpaceRgb | HasAlpha.
GpStatus GdipGetImageFlags(GpImage* image, uint32_t* flags)
{
    if (!image || !flags) {
        return GpStatus::InvalidParameter;
    }
    uint32_t value = image->fileFlags;
    if (!(value & (GpImageFlags::ColorSpaceGray | GpImageFlags::ColorSpaceCmyk | GpImageFlags::ColorSpaceYcbcr |
                   GpImageFlags::ColorSpaceYcck))) {
        value |= GpImageFlags::ColorSpaceRgb;
    }
    if (image->Current().hasAlphaChannel()) {
        value |= GpImageFlags::HasAlpha;
    }
    *flags = value;
    return GpStatus::Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, int32_t* format)
{
    return Answer(image, format, image ? PixelFormatOf(image->Current().format()) : 0);
}

// Each image has exactly one frame dimension, the one stored in frameDimension.
GpStatus GdipImageGetFrameDimensionsCount(GpImage* image, uint32_t* count)
{
    return Answer(image, count, 1u);
}

// Only the first slot is written; a count above 1 is accepted and the extra slots are left
// untouched.
GpStatus GdipImageGetFrameDimensionsList(GpImage* image, Guid* dimensions, uint32_t count)
{
    if (!image || !dimensions || count < 1) {
        return GpStatus::InvalidParameter;
    }
    dimensions[0] = image->frameDimension;
    return GpStatus::Ok;
}

// Any dimension other than the image's own is refused, so callers must ask for it through the list
// call first.
GpStatus GdipImageGetFrameCount(GpImage* image, const Guid* dimension, uint32_t* count)
{
    if (!image || !dimension || !count || *dimension != image->frameDimension) {
        return GpStatus::InvalidParameter;
    }
    *count = image->frameCount;
    return GpStatus::Ok;
}

// An index past the last frame is refused. Selecting the frame already active returns Ok without
// decoding, so what was drawn on it stays.
GpStatus GdipImageSelectActiveFrame(GpImage* image, const Guid* dimension, uint32_t index)
{
    if (!image || !dimension || *dimension != image->frameDimension || index >= image->frameCount) {
        return GpStatus::InvalidParameter;
    }
    if (index == image->activeFrame) {
        return GpStatus::Ok;
    }
    // A frame that cannot be decoded is refused; the frame shown before stays.
    const GpStatus decoded = image->frameDecoder->Decode(index, image->frame);
    if (decoded == GpStatus::Ok) {
        image->activeFrame = index;
    }
    return decoded;
}

GpStatus GdipGetPropertyCount(GpImage* image, uint32_t* count)
{
    return Answer(image, count, image ? static_cast<uint32_t>(image->properties.size()) : 0u);
}

// The count must equal the number of items exactly. With no items, a count of 0 is accepted even
// when ids is null.
GpStatus GdipGetPropertyIdList(GpImage* image, uint32_t count, uint32_t* ids)
{
    if (!image || count != image->properties.size() || (count > 0 && !ids)) {
        return GpStatus::InvalidParameter;
    }
    uint32_t i = 0;
    for (const auto& [id, property] : image->properties) {
        ids[i++] = id;
    }
    return GpStatus::Ok;
}

// The size is the PropertyItem header plus the value bytes. A 4-byte value, for example, needs
// sizeof(PropertyItem) + 4.
GpStatus GdipGetPropertyItemSize(GpImage* image, uint32_t id, uint32_t* size)
{
    if (!image || !size) {
        return GpStatus::InvalidParameter;
    }
    const auto found = image->properties.find(id);
    if (found == image->properties.end()) {
        return GpStatus::PropertyNotFound;
    }
    *size = static_cast<uint32_t>(sizeof(PropertyItem) + found->second.value.size());
    return GpStatus::Ok;
}

// The size must match the one GdipGetPropertyItemSize gave. The value is copied into the bytes
// just after the header, and buffer->value points there, so the item stays readable for as long as
// the caller's buffer lives.
GpStatus GdipGetPropertyItem(GpImage* image, uint32_t id, uint32_t size, PropertyItem* buffer)
{
    if (!image || !buffer) {
        return GpStatus::InvalidParameter;
    }
    const auto found = image->properties.find(id);
    if (found == image->properties.end()) {
        return GpStatus::PropertyNotFound;
    }
    const QByteArray& value = found->second.value;
    if (size != sizeof(PropertyItem) + value.size()) {
        return GpStatus::InvalidParameter;
    }
    auto* valueBytes = reinterpret_cast<char*>(buffer) + sizeof(PropertyItem);
    std::memcpy(valueBytes, value.constData(), static_cast<size_t>(value.size()));
    buffer->id = id;
    buffer->length = static_cast<uint32_t>(value.size());
    buffer->type = found->second.type;
    buffer->value = valueBytes;
    return GpStatus::Ok;
}

// A type with no known element size is refused, and so is an empty value or a length that is not
// whole elements. With an element size of 4, for example, a length of 6 is refused. Setting an id
// that already exists replaces its type and value.
GpStatus GdipSetPropertyItem(GpImage* image, const PropertyItem* item)
{
    if (!image || !item) {
        return GpStatus::InvalidParameter;
    }
    const int size = PropertyTypeSize(item->type);
    if (size == 0 || item->length == 0 || item->length % static_cast<uint32_t>(size) != 0 || !item->value) {
        return GpStatus::InvalidParameter;
    }
    // The value bytes are copied, so the caller's memory can be released once this returns.
    image->properties[item->id] = GpImageProperty{
        item->type, QByteArray(static_cast<const char*>(item->value), static_cast<qsizetype>(item->length))};
    return GpStatus::Ok;
}

GpStatus GdipRemovePropertyItem(GpImage* image, uint32_t id)
{
    if (!image) {
        return GpStatus::InvalidParameter;
    }
    // erase returns how many items it removed, 0 or 1, which decides between Ok and
    // PropertyNotFound.
    return image->properties.erase(id) > 0 ? GpStatus::Ok : GpStatus::PropertyNotFound;
}
