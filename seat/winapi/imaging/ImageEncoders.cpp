/*
 * Implements GDI+ image saving and encoder enumeration over a fixed table of three built-in
 * codecs. Saving finds the encoder by CLSID, reads the JPEG quality from the parameters and
 * encodes the current picture to bytes. It then writes those bytes to a file or a BlockStream.
 * Enumeration uses two calls: GdipGetImageEncodersSize reports the count and byte size, and
 * GdipGetImageEncoders fills one caller buffer with the records followed by the strings and
 * signatures they point at. The parameter-list calls describe the JPEG quality range the same way.
 */
#include "seat/winapi/imaging/ImageEncoders.h"

#include <cstring>
#include <vector>

#include <QSaveFile>

#include "seat/winapi/imaging/BmpWriter.h"
#include "seat/winapi/imaging/GlobalMemory.h"
#include "seat/winapi/imaging/GpGuids.h"
#include "seat/winapi/imaging/GpImage.h"
#include "seat/winapi/imaging/JpegCodec.h"
#include "seat/winapi/imaging/PngCodec.h"

namespace {

constexpr uint32_t CodecFlags = 0x00010007; // encoder, decoder, bitmaps, built in
constexpr int DefaultJpegQuality = 75;

enum class Codec { Bmp, Jpeg, Png };

struct EncoderEntry
{
    Codec codec;
    const Guid* clsid;
    const Guid* format;
    const char16_t* name;
    const char16_t* description;
    const char16_t* extension;
    const char16_t* mime;
    std::vector<uint8_t> signature;
};

// Built once on first use; its order is the order encoders are reported in, and its entries'
// addresses stay valid for Find's callers.
const std::vector<EncoderEntry>& Table()
{
    static const std::vector<EncoderEntry> table = {
        {Codec::Bmp,
         &GpGuids::BmpEncoder,
         &GpGuids::ImageFormatBmp,
         u"Built-in BMP Codec",
         u"BMP",
         u"*.BMP;*.DIB;*.RLE",
         u"image/bmp",
         {'B', 'M'}},
        {Codec::Jpeg,
         &GpGuids::JpegEncoder,
         &GpGuids::ImageFormatJpeg,
         u"Built-in JPEG Codec",
         u"JPEG",
         u"*.JPG;*.JPEG;*.JPE;*.JFIF",
         u"image/jpeg",
         {0xFF, 0xD8}},
        {Codec::Png,
         &GpGuids::PngEncoder,
         &GpGuids::ImageFormatPng,
         u"Built-in PNG Codec",
         u"PNG",
         u"*.PNG",
         u"image/png",
         {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
    };
    return table;
}

// Matches by GUID value, not by pointer; a null or unknown CLSID gives null.
const EncoderEntry* Find(const Guid* clsid)
{
    if (!clsid) {
        return nullptr;
    }
    for (const EncoderEntry& entry : Table()) {
        if (*entry.clsid == *clsid) {
            return &entry;
        }
    }
    return nullptr;
}

// Includes the terminating null: u"BMP" takes (3 + 1) * 2 = 8 bytes.
size_t TextBytes(const char16_t* text)
{
    return (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
}

// The byte count GdipGetImageEncoders writes: the records, then each entry's four strings and its
// signature twice, once as pattern and once as mask.
size_t EncodersSize()
{
    size_t size = Table().size() * sizeof(ImageCodecInfo);
    for (const EncoderEntry& e : Table()) {
        size += TextBytes(e.name) + TextBytes(e.description) + TextBytes(e.extension) + TextBytes(e.mime);
        size += 2 * e.signature.size();
    }
    return size;
}

// Copies text with its terminator to cursor, advances cursor past it and returns the new location,
// so the record points into the caller's buffer.
const char16_t* PlaceText(const char16_t* text, unsigned char*& cursor)
{
    const size_t bytes = TextBytes(text);
    std::memcpy(cursor, text, bytes);
    const auto* placed = reinterpret_cast<const char16_t*>(cursor);
    cursor += bytes;
    return placed;
}

// The JPEG quality the parameters ask for; save flags ask for multi-frame files, which are not written here.
GpStatus ReadParameters(const EncoderParameters* parameters, int& quality)
{
    if (!parameters) {
        return GpStatus::Ok;
    }
    // A count with a null array is rejected before any element is read; parameters with other
    // GUIDs are skipped.
    if (parameters->Count > 0 && !parameters->Parameter) {
        return GpStatus::InvalidParameter;
    }
    for (uint32_t i = 0; i < parameters->Count; ++i) {
        const EncoderParameter& p = parameters->Parameter[i];
        if (p.Guid == GpGuids::EncoderSaveFlag) {
            return GpStatus::NotImplemented;
        }
        if (p.Guid == GpGuids::EncoderQuality) {
            if (p.Type != GpEncoderValueType::Long || p.NumberOfValues < 1 || !p.Value) {
                return GpStatus::InvalidParameter;
            }
            uint32_t value = 0;
            // The first value is read as an unsigned 32-bit number, so quality runs 0 to 100 and a
            // negative stored value reads as a large number and is rejected.
            std::memcpy(&value, p.Value, sizeof value);
            if (value > 100) {
                return GpStatus::InvalidParameter;
            }
            quality = static_cast<int>(value);
        }
    }
    return GpStatus::Ok;
}

GpStatus Encode(GpImage* image, const Guid* clsid, const EncoderParameters* parameters, QByteArray& out)
{
    if (!image || !clsid) {
        return GpStatus::InvalidParameter;
    }
    const EncoderEntry* entry = Find(clsid);
    if (!entry) {
        return GpStatus::InvalidParameter;
    }
    // Quality is parsed for every codec but only JPEG uses it; a rejected parameter stops the save
    // before anything is encoded.
    int quality = DefaultJpegQuality;
    const GpStatus status = ReadParameters(parameters, quality);
    if (status != GpStatus::Ok) {
        return status;
    }
    const QImage& picture = image->Current();
    switch (entry->codec) {
    case Codec::Bmp:
        out = EncodeBmp(picture, image->dpiX, image->dpiY);
        return GpStatus::Ok;
    case Codec::Jpeg:
        return EncodeJpeg(picture, quality, image->dpiX, image->dpiY, out);
    case Codec::Png:
        return EncodePng(picture, out);
    }
    // Reached only if a codec value has no case above.
    return GpStatus::GenericError;
}

} // namespace

GpStatus GdipGetImageEncodersSize(uint32_t* count, uint32_t* size)
{
    if (!count || !size) {
        return GpStatus::InvalidParameter;
    }
    *count = static_cast<uint32_t>(Table().size());
    *size = static_cast<uint32_t>(EncodersSize());
    return GpStatus::Ok;
}

GpStatus GdipGetImageEncoders(uint32_t count, uint32_t size, ImageCodecInfo* encoders)
{
    // count must equal the table size and size must cover EncodersSize, as
    // GdipGetImageEncodersSize reports them; a larger buffer is accepted.
    if (!encoders || count != Table().size() || size < EncodersSize()) {
        return GpStatus::InvalidParameter;
    }
    // The variable-length data starts right after the count records.
    auto* cursor = reinterpret_cast<unsigned char*>(encoders + count);
    for (uint32_t i = 0; i < count; ++i) {
        const EncoderEntry& e = Table()[i];
        ImageCodecInfo info;
        info.Clsid = *e.clsid;
        info.FormatID = *e.format;
        info.CodecName = PlaceText(e.name, cursor);
        info.FormatDescription = PlaceText(e.description, cursor);
        info.FilenameExtension = PlaceText(e.extension, cursor);
        info.MimeType = PlaceText(e.mime, cursor);
        info.Flags = CodecFlags;
        info.Version = 1;
        info.SigCount = 1;
        info.SigSize = static_cast<uint32_t>(e.signature.size());
        std::memcpy(cursor, e.signature.data(), e.signature.size());
        info.SigPattern = cursor;
        cursor += e.signature.size();
        // A mask of all 0xFF bytes means every signature byte must match.
        std::memset(cursor, 0xFF, e.signature.size());
        info.SigMask = cursor;
        cursor += e.signature.size();
        encoders[i] = info;
    }
    return GpStatus::Ok;
}

GpStatus
GdipSaveImageToFile(GpImage* image, const char16_t* fileName, const Guid* encoder, const EncoderParameters* parameters)
{
    // A null or empty name is rejected before any encoding work.
    if (!fileName || !*fileName) {
        return GpStatus::InvalidParameter;
    }
    QByteArray bytes;
    const GpStatus status = Encode(image, encoder, parameters, bytes);
    if (status != GpStatus::Ok) {
        return status;
    }
    // Written beside the target and renamed into place, so that no half-written picture is ever seen.
    QSaveFile file(QString::fromUtf16(fileName));
    // If open, write or commit fails, QSaveFile discards its temporary file and leaves an existing
    // target as it was; every such failure maps to Win32Error.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return GpStatus::Win32Error;
    }
    return GpStatus::Ok;
}

GpStatus
GdipSaveImageToStream(GpImage* image, BlockStream* stream, const Guid* encoder, const EncoderParameters* parameters)
{
    if (!stream) {
        return GpStatus::InvalidParameter;
    }
    QByteArray bytes;
    const GpStatus status = Encode(image, encoder, parameters, bytes);
    if (status != GpStatus::Ok) {
        return status;
    }
    uint32_t written = 0;
    // A short write counts as a failure, as does a false return.
    if (!stream->Write(bytes.constData(), static_cast<uint32_t>(bytes.size()), &written) ||
        written != static_cast<uint32_t>(bytes.size())) {
        return GpStatus::Win32Error;
    }
    return GpStatus::Ok;
}

GpStatus GdipSaveAdd(GpImage* image, const EncoderParameters* parameters)
{
    // Arguments are still checked so that null input reports InvalidParameter; multi-frame saving
    // is not supported, in line with ReadParameters refusing save flags.
    if (!image || !parameters) {
        return GpStatus::InvalidParameter;
    }
    return GpStatus::NotImplemented;
}

GpStatus GdipSaveAddImage(GpImage* image, GpImage* newImage, const EncoderParameters* parameters)
{
    if (!image || !newImage || !parameters) {
        return GpStatus::InvalidParameter;
    }
    return GpStatus::NotImplemented;
}

namespace {

// The JPEG encoder's one parameter: quality, as a range of one pair (lowest, highest).
constexpr uint32_t QualityRange[2] = {0, 100};

// One EncoderParameters header, one EncoderParameter and the two range values, laid out in that
// order in the caller's buffer.
size_t ParameterListSize()
{
    return sizeof(EncoderParameters) + sizeof(EncoderParameter) + sizeof QualityRange;
}

GpStatus ParameterListFor(GpImage* image, const Guid* encoder)
{
    if (!image || !encoder) {
        return GpStatus::InvalidParameter;
    }
    const EncoderEntry* entry = Find(encoder);
    if (!entry) {
        return GpStatus::InvalidParameter;
    }
    // Only JPEG has a parameter list; a known BMP or PNG encoder reports NotImplemented.
    return entry->codec == Codec::Jpeg ? GpStatus::Ok : GpStatus::NotImplemented;
}

} // namespace

GpStatus GdipGetEncoderParameterListSize(GpImage* image, const Guid* encoder, uint32_t* size)
{
    if (!size) {
        return GpStatus::InvalidParameter;
    }
    const GpStatus status = ParameterListFor(image, encoder);
    // size is written only on success.
    if (status == GpStatus::Ok) {
        *size = static_cast<uint32_t>(ParameterListSize());
    }
    return status;
}

GpStatus GdipGetEncoderParameterList(GpImage* image, const Guid* encoder, uint32_t size, EncoderParameters* buffer)
{
    if (!buffer) {
        return GpStatus::InvalidParameter;
    }
    const GpStatus status = ParameterListFor(image, encoder);
    if (status != GpStatus::Ok) {
        return status;
    }
    // Checked after the encoder, so an unknown or non-JPEG encoder reports its own status first.
    if (size < ParameterListSize()) {
        return GpStatus::InvalidParameter;
    }
    // The parameter sits right after the header and the range values right after the parameter;
    // Value points into the same buffer, so the list lives as long as the caller keeps it, and its
    // one LongRange value is the pair (0, 100).
    auto* parameter = reinterpret_cast<EncoderParameter*>(buffer + 1);
    auto* values = reinterpret_cast<unsigned char*>(parameter + 1);
    std::memcpy(values, QualityRange, sizeof QualityRange);
    *parameter = EncoderParameter{GpGuids::EncoderQuality, 1, GpEncoderValueType::LongRange, values};
    buffer->Count = 1;
    buffer->Parameter = parameter;
    return GpStatus::Ok;
}
