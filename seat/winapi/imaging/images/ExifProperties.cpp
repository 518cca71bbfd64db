/*
 * Moves EXIF properties between JPEG bytes and a map of GDI+ properties keyed by tag, with libexif
 * doing the parsing and serialising. Reading loads the file, walks the main, EXIF and GPS
 * directories, and stores each value in little-endian order under its GDI+ type. Writing builds
 * fresh entries from the map, puts each in the directory libexif knows its tag by, saves the
 * block, and wraps it in an APP1 segment inserted into the file. Both directions create their
 * ExifData through NewData, so libexif keeps tags as they are instead of dropping or adding any.
 */
#include "seat/winapi/imaging/images/ExifProperties.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

namespace {

constexpr ExifIfd ReadIfds[] = {EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_GPS};
// A segment's 16-bit length field counts its own two bytes, so the data may take at most 65,533
// bytes.
constexpr int MaxSegmentData = 0xFFFF - 2;

bool IsOwnTag(uint32_t tag)
{
    return tag >= 0x5000 && tag <= 0x5FFF;
}

uint16_t GdiplusType(ExifFormat format)
{
    switch (format) {
    case EXIF_FORMAT_SBYTE:
        return GpPropertyType::Byte;
    case EXIF_FORMAT_SSHORT:
        return GpPropertyType::Short;
    case EXIF_FORMAT_FLOAT:
    case EXIF_FORMAT_DOUBLE:
        return GpPropertyType::Undefined;
    default:
        // The remaining EXIF format codes are passed through unchanged as the GDI+ type number.
        return static_cast<uint16_t>(format);
    }
}

struct DataRelease
{
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifHandle = std::unique_ptr<ExifData, DataRelease>;

ExifHandle NewData()
{
    ExifHandle data(exif_data_new());
    if (data) {
        // Keep what the file holds as it is: no tags dropped, none added or "fixed".
        exif_data_unset_option(data.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
        exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    }
    return data;
}

ExifIfd IfdOf(uint32_t tag)
{
    // The first directory in which libexif has a name for the tag wins, tried in the order main,
    // EXIF, GPS.
    for (const ExifIfd ifd : ReadIfds) {
        if (exif_tag_get_name_in_ifd(static_cast<ExifTag>(tag), ifd)) {
            return ifd;
        }
    }
    return EXIF_IFD_0;
}

// Where the EXIF block goes: after the start of image and the JFIF header, when there is one.
qsizetype InsertionPoint(const QByteArray& jpeg)
{
    qsizetype at = 2;
    if (jpeg.size() >= 6 && static_cast<uint8_t>(jpeg[2]) == 0xFF && static_cast<uint8_t>(jpeg[3]) == 0xE0) {
        // The APP0 length is big-endian and counts its own two bytes but not the marker. For
        // example, length 16 gives 4 + 16 = 20, just past the JFIF header.
        at = 4 + (static_cast<uint8_t>(jpeg[4]) << 8 | static_cast<uint8_t>(jpeg[5]));
    }
    // The point is clamped to the file's size, so an APP0 length running past the end puts the
    // block at the end.
    return std::min(at, jpeg.size());
}

} // namespace

int PropertyTypeSize(uint16_t type)
{
    switch (type) {
    case GpPropertyType::Byte:
    case GpPropertyType::Ascii:
    case GpPropertyType::Undefined:
        return 1;
    case GpPropertyType::Short:
        return 2;
    case GpPropertyType::Long:
    case GpPropertyType::SLong:
        return 4;
    case GpPropertyType::Rational:
    case GpPropertyType::SRational:
        return 8;
    default:
        return 0;
    }
}

std::map<uint32_t, GpImageProperty> ReadExifProperties(const QByteArray& jpeg)
{
    std::map<uint32_t, GpImageProperty> properties;
    ExifHandle data = NewData();
    if (!data || jpeg.isEmpty()) {
        return properties;
    }
    // If the bytes hold no readable EXIF, the directories stay empty and the map comes back empty.
    exif_data_load_data(
        data.get(), reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned int>(jpeg.size()));
    const ExifByteOrder order = exif_data_get_byte_order(data.get());
    for (const ExifIfd ifd : ReadIfds) {
        ExifContent* content = data->ifd[ifd];
        for (unsigned int i = 0; content && i < content->count; ++i) {
            const ExifEntry* entry = content->entries[i];
            // Skips entries without data and tags in the reserved 0x5000 to 0x5FFF range.
            if (!entry || !entry->data || IsOwnTag(entry->tag)) {
                continue;
            }
            const unsigned int size = exif_format_get_size(entry->format);
            // Skips unknown formats and entries whose declared components need more bytes than the
            // entry holds. The product is taken in 64 bits so a large count cannot wrap.
            if (size == 0 || static_cast<uint64_t>(size) * entry->components > entry->size) {
                continue;
            }
            QByteArray value(reinterpret_cast<const char*>(entry->data),
                             static_cast<qsizetype>(size * entry->components));
            exif_array_set_byte_order(entry->format,
                                      reinterpret_cast<unsigned char*>(value.data()),
                                      entry->components,
                                      order,
                                      EXIF_BYTE_ORDER_INTEL);
            // The map is keyed by tag alone: a tag found in more than one directory keeps the
            // value from the last one read, in the order main, EXIF, GPS.
            properties[entry->tag] = GpImageProperty{GdiplusType(entry->format), value};
        }
    }
    return properties;
}

GpStatus WriteExifProperties(const std::map<uint32_t, GpImageProperty>& properties, QByteArray& jpeg)
{
    ExifHandle data = NewData();
    if (!data) {
        return GpStatus::OutOfMemory;
    }
    exif_data_set_byte_order(data.get(), EXIF_BYTE_ORDER_INTEL);
    exif_data_set_data_type(data.get(), EXIF_DATA_TYPE_COMPRESSED);
    ExifMem* memory = exif_mem_new_default();
    bool any = false;
    for (const auto& [tag, property] : properties) {
        const int size = PropertyTypeSize(property.type);
        // Skips reserved-range tags, tags wider than EXIF's 16 bits, types PropertyTypeSize does
        // not know, and empty values.
        if (IsOwnTag(tag) || tag > 0xFFFF || size == 0 || property.value.isEmpty()) {
            continue;
        }
        ExifEntry* entry = exif_entry_new_mem(memory);
        if (!entry) {
            exif_mem_unref(memory);
            return GpStatus::OutOfMemory;
        }
        entry->data = static_cast<unsigned char*>(exif_mem_alloc(memory, static_cast<ExifLong>(property.value.size())));
        if (!entry->data) {
            exif_entry_unref(entry);
            exif_mem_unref(memory);
            return GpStatus::OutOfMemory;
        }
        std::memcpy(entry->data, property.value.constData(), static_cast<size_t>(property.value.size()));
        entry->size = static_cast<unsigned int>(property.value.size());
        entry->tag = static_cast<ExifTag>(tag);
        entry->format = static_cast<ExifFormat>(property.type);
        // The component count is the value's length divided by one value's size. For example, 12
        // bytes of Short gives 6 components; bytes left over past a whole component are not
        // counted.
        entry->components = static_cast<unsigned long>(property.value.size() / size);
        exif_content_add_entry(data->ifd[IfdOf(tag)], entry);
        // The directory takes its own reference in exif_content_add_entry, so dropping this one
        // leaves the entry alive inside it.
        exif_entry_unref(entry);
        any = true;
    }
    exif_mem_unref(memory);
    if (!any) {
        return GpStatus::Ok;
    }
    unsigned char* block = nullptr;
    unsigned int length = 0;
    exif_data_save_data(data.get(), &block, &length);
    // libexif hands the saved block over to the caller, and it is released with free on every
    // return below.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(block, &std::free);
    if (!block || length == 0) {
        return GpStatus::GenericError;
    }
    if (length > static_cast<unsigned int>(MaxSegmentData)) {
        return GpStatus::ValueOverflow;
    }
    QByteArray segment;
    segment.append('\xFF');
    segment.append('\xE1');
    // The length is written big-endian and counts itself. For example, a 1,000-byte block gives
    // 1,002, written as 0x03 then 0xEA.
    segment.append(static_cast<char>((length + 2) >> 8));
    segment.append(static_cast<char>((length + 2) & 0xFF));
    segment.append(reinterpret_cast<const char*>(block), static_cast<qsizetype>(length));
    jpeg.insert(InsertionPoint(jpeg), segment);
    return GpStatus::Ok;
}
