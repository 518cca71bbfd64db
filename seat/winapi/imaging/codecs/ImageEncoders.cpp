/*
 * Implements the GDI+ encoder calls over six built-in encoders held in one table. A save to a file
 * or stream looks the encoder up by class id, reads the quality and save-flag parameters, encodes
 * the image's current frame and writes it whole. A save asking for a multi-frame GIF or TIFF also
 * leaves a GpMultiFrameSave on the image. GdipSaveAdd and GdipSaveAddImage need that session: each
 * added frame re-encodes all frames so far and rewrites the output from its start, until Flush or
 * LastFrame ends it. The list calls lay structures and their data out in one caller buffer sized
 * by the matching size calls.
 */
#include "seat/winapi/imaging/codecs/ImageEncoders.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include "common/files/CheckedSaveFile.h"
#include "seat/winapi/imaging/codecs/BmpWriter.h"
#include "seat/winapi/imaging/codecs/GifCodec.h"
#include "seat/winapi/imaging/codecs/JpegCodec.h"
#include "seat/winapi/imaging/codecs/PngCodec.h"
#include "seat/winapi/imaging/codecs/TiffCodec.h"
#include "seat/winapi/imaging/images/ExifProperties.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/imaging/memory/GlobalMemory.h"

namespace {

constexpr uint32_t CodecFlags = 0x00010007; // encoder, decoder, bitmaps, built in
// Used when no quality parameter is given.
constexpr int DefaultJpegQuality = 75;

// Which encoding routine a table row leads to.
enum class Codec { Bmp, Jpeg, Gif, Tiff, Png, Icon };

namespace SaveFlag {
// Values of the save-flag parameter. A save starts a session only on MultiFrame, and AddFrame
// accepts only the two dimension flags, Flush and LastFrame.
constexpr uint32_t MultiFrame = 18;
constexpr uint32_t LastFrame = 19;
constexpr uint32_t Flush = 20;
constexpr uint32_t FrameDimensionTime = 21;
constexpr uint32_t FrameDimensionPage = 23;
} // namespace SaveFlag

// One row of the encoder table. The text fields become the strings of an ImageCodecInfo, and
// signature is copied out as its pattern, followed by a mask of the same length.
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

const std::vector<EncoderEntry>& Table()
{
    // Built once on first use. Its order is the order GdipGetImageEncoders reports, and that
    // function indexes it by position.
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
        {Codec::Gif,
         &GpGuids::GifEncoder,
         &GpGuids::ImageFormatGif,
         u"Built-in GIF Codec",
         u"GIF",
         u"*.GIF",
         u"image/gif",
         {'G', 'I', 'F', '8', '9', 'a'}},
        {Codec::Tiff,
         &GpGuids::TiffEncoder,
         &GpGuids::ImageFormatTiff,
         u"Built-in TIFF Codec",
         u"TIFF",
         u"*.TIF;*.TIFF",
         u"image/tiff",
         {'I', 'I', '*', 0}},
        {Codec::Png,
         &GpGuids::PngEncoder,
         &GpGuids::ImageFormatPng,
         u"Built-in PNG Codec",
         u"PNG",
         u"*.PNG",
         u"image/png",
         {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
        {Codec::Icon,
         &GpGuids::IconEncoder,
         &GpGuids::ImageFormatIcon,
         u"Built-in ICO Codec",
         u"ICO",
         u"*.ICO",
         u"image/x-icon",
         {0, 0, 1, 0}},
    };
    return table;
}

// Linear search by class id; returns null for a null id or one that no row has.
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

size_t TextBytes(const char16_t* text)
{
    // Bytes of a UTF-16 string with its terminator: u"BMP" takes (3 + 1) * 2 = 8.
    return (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
}

size_t EncodersSize()
{
    // The codec info array comes first, then each row's four strings, then its signature pattern
    // and mask, hence twice the signature size (2 + 2 bytes for BMP).
    size_t size = Table().size() * sizeof(ImageCodecInfo);
    for (const EncoderEntry& e : Table()) {
        size += TextBytes(e.name) + TextBytes(e.description) + TextBytes(e.extension) + TextBytes(e.mime);
        size += 2 * e.signature.size();
    }
    return size;
}

const char16_t* PlaceText(const char16_t* text, unsigned char*& cursor)
{
    // Copies the string with its terminator to the cursor and returns where it landed, so the
    // codec info points into the caller's buffer rather than into the table.
    const size_t bytes = TextBytes(text);
    std::memcpy(cursor, text, bytes);
    const auto* placed = reinterpret_cast<const char16_t*>(cursor);
    cursor += bytes;
    return placed;
}

struct SaveRequest
{
    // quality stays 75 and saveFlag stays empty unless a parameter sets them.
    int quality = DefaultJpegQuality;
    std::optional<uint32_t> saveFlag;
};

// The JPEG quality and the save flag the parameters ask for.
GpStatus ReadParameters(const EncoderParameters* parameters, SaveRequest& request)
{
    if (!parameters) {
        return GpStatus::Ok;
    }
    if (parameters->Count > 0 && !parameters->Parameter) {
        return GpStatus::InvalidParameter;
    }
    for (uint32_t i = 0; i < parameters->Count; ++i) {
        const EncoderParameter& p = parameters->Parameter[i];
        const bool isQuality = p.Guid == GpGuids::EncoderQuality;
        // Parameters with any other GUID are skipped without being checked.
        if (!isQuality && p.Guid != GpGuids::EncoderSaveFlag) {
            continue;
        }
        // A quality or save flag must be a Long with at least one value. Only its first 4 bytes
        // are read, through memcpy, so the value needs no particular alignment.
        if (p.Type != GpEncoderValueType::Long || p.NumberOfValues < 1 || !p.Value) {
            return GpStatus::InvalidParameter;
        }
        uint32_t value = 0;
        std::memcpy(&value, p.Value, sizeof value);
        if (isQuality) {
            // Quality is unsigned, so 0 to 100 is the whole accepted range. A later parameter with
            // the same GUID overrides an earlier one.
            if (value > 100) {
                return GpStatus::InvalidParameter;
            }
            request.quality = static_cast<int>(value);
        } else {
            request.saveFlag = value;
        }
    }
    return GpStatus::Ok;
}

bool IsMultiFrame(Codec codec)
{
    return codec == Codec::Gif || codec == Codec::Tiff;
}

GifFrame GifFrameOf(const GpImage& image)
{
    // The delay starts at 0 and is taken from the frame-delay property's 4-byte entry for the
    // active frame. Active frame 2, for example, needs at least 12 bytes and reads bytes 8 to 11.
    GifFrame frame{image.Current(), 0};
    const auto delays = image.properties.find(GpPropertyTag::FrameDelay);
    if (delays != image.properties.end() && delays->second.value.size() >= 4 * (image.activeFrame + 1)) {
        frame.delay = qFromLittleEndian<int32_t>(delays->second.value.constData() + 4 * image.activeFrame);
    }
    return frame;
}

std::optional<int> LoopsOf(const GpImage& image)
{
    const auto loops = image.properties.find(GpPropertyTag::LoopCount);
    // Without a loop-count property of at least 2 bytes, the GIF gets no looping block.
    if (loops == image.properties.end() || loops->second.value.size() < 2) {
        return std::nullopt;
    }
    return qFromLittleEndian<uint16_t>(loops->second.value.constData());
}

GpStatus EncodeFrames(Codec codec, const std::vector<GifFrame>& frames, const GpImage& first, QByteArray& out)
{
    // GIF takes its loop count from the first frame's properties. TIFF takes only the pictures and
    // the first frame's resolution, so the delays are dropped.
    if (codec == Codec::Gif) {
        return EncodeGif(frames, LoopsOf(first), out);
    }
    std::vector<QImage> pages;
    for (const GifFrame& frame : frames) {
        pages.push_back(frame.image);
    }
    return EncodeTiff(pages, first.dpiX, first.dpiY, out);
}

GpStatus EncodeIcon(const QImage& image, QByteArray& out)
{
    // The buffer writes straight into out through Qt's icon writer.
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    return writer.write(image) ? GpStatus::Ok : GpStatus::GenericError;
}

GpStatus Encode(GpImage* image, const EncoderEntry& entry, const SaveRequest& request, QByteArray& out)
{
    const QImage& picture = image->Current();
    switch (entry.codec) {
    case Codec::Bmp:
        out = EncodeBmp(picture, image->dpiX, image->dpiY);
        return GpStatus::Ok;
    case Codec::Jpeg: {
        const GpStatus status = EncodeJpeg(picture, request.quality, image->dpiX, image->dpiY, out);
        // The EXIF properties are written into the JPEG bytes after encoding, and their status
        // becomes the save's status.
        return status == GpStatus::Ok ? WriteExifProperties(image->properties, out) : status;
    }
    case Codec::Gif:
    case Codec::Tiff:
        // A one-frame list built from the current frame, so a plain save encodes the same way as
        // the first frame of a session.
        return EncodeFrames(entry.codec, {GifFrameOf(*image)}, *image, out);
    case Codec::Png:
        return EncodePng(picture, out);
    case Codec::Icon:
        return EncodeIcon(picture, out);
    }
    // Reached only for a Codec value outside the switch.
    return GpStatus::GenericError;
}

GpStatus Prepare(GpImage* image,
                 const Guid* clsid,
                 const EncoderParameters* parameters,
                 const EncoderEntry*& entry,
                 SaveRequest& request)
{
    // entry is set only when the image and class id are present, and it stays null unless the id
    // names a table row.
    if (!image || !clsid) {
        return GpStatus::InvalidParameter;
    }
    entry = Find(clsid);
    if (!entry) {
        return GpStatus::InvalidParameter;
    }
    return ReadParameters(parameters, request);
}

// Written beside the target and renamed into place, so that no half-written picture is ever seen.
GpStatus WriteWhole(const QString& fileName, const QByteArray& bytes)
{
    return SaveWholeFile(fileName, bytes) ? GpStatus::Ok : GpStatus::Win32Error;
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
    // count must match the table exactly and size must cover EncodersSize, since every pointer
    // written leads into this same buffer.
    if (!encoders || count != Table().size() || size < EncodersSize()) {
        return GpStatus::InvalidParameter;
    }
    // Variable data starts right after the count ImageCodecInfo entries.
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
        // One signature per encoder; its mask of 0xFF bytes makes every byte of the pattern count.
        info.SigCount = 1;
        info.SigSize = static_cast<uint32_t>(e.signature.size());
        std::memcpy(cursor, e.signature.data(), e.signature.size());
        info.SigPattern = cursor;
        cursor += e.signature.size();
        std::memset(cursor, 0xFF, e.signature.size());
        info.SigMask = cursor;
        cursor += e.signature.size();
        encoders[i] = info;
    }
    return GpStatus::Ok;
}

// A multi-frame file: each frame added rewrites the whole file (in a stream, from where the file began),
// so that what is written is always a complete picture of the frames so far.
struct GpMultiFrameSave
{
    GpMultiFrameSave() = default;
    GpMultiFrameSave(const GpMultiFrameSave&) = delete;
    GpMultiFrameSave& operator=(const GpMultiFrameSave&) = delete;
    // The session holds one stream reference, taken in StartMultiFrame; copying is deleted so that
    // reference is released once.
    ~GpMultiFrameSave()
    {
        if (stream) {
            stream->Release();
        }
    }

    bool gif = false; // else TIFF
    QString fileName;
    BlockStream* stream = nullptr; // held until the file is closed
    // Where the file began in the stream; each add seeks back here before rewriting.
    uint64_t streamStart = 0;
    // Every frame written so far, the first included, since each add re-encodes them all.
    std::vector<GifFrame> frames;
    GpImage first; // its resolution, loop count (GIF)
};

namespace {

GpStatus WriteToStream(BlockStream* stream, const QByteArray& bytes)
{
    // A short write counts as a failure just like a failed call.
    uint32_t written = 0;
    if (!stream->Write(bytes.constData(), static_cast<uint32_t>(bytes.size()), &written) ||
        written != static_cast<uint32_t>(bytes.size())) {
        return GpStatus::Win32Error;
    }
    return GpStatus::Ok;
}

// Opens a multi-frame file on the image when the save asked for one and the encoder writes them.
void StartMultiFrame(GpImage* image,
                     const EncoderEntry& entry,
                     const SaveRequest& request,
                     const QString& fileName,
                     BlockStream* stream,
                     uint64_t streamStart)
{
    // Only a MultiFrame flag with GIF or TIFF opens a session. Any other save leaves the image
    // without one, since the callers reset it before encoding.
    if (request.saveFlag != SaveFlag::MultiFrame || !IsMultiFrame(entry.codec)) {
        return;
    }
    auto session = std::make_shared<GpMultiFrameSave>();
    session->gif = entry.codec == Codec::Gif;
    session->fileName = fileName;
    if (stream) {
        // A file is written again by name on each add, while a stream is kept with a reference of
        // its own.
        stream->AddRef();
        session->stream = stream;
        session->streamStart = streamStart;
    }
    // The frame just saved starts the list, and only the image's resolution and properties are
    // kept for later encodes.
    session->frames = {GifFrameOf(*image)};
    session->first.dpiX = image->dpiX;
    session->first.dpiY = image->dpiY;
    session->first.properties = image->properties;
    image->multiFrameSave = std::move(session);
}

} // namespace

GpStatus
GdipSaveImageToFile(GpImage* image, const char16_t* fileName, const Guid* encoder, const EncoderParameters* parameters)
{
    if (!fileName || !*fileName) {
        return GpStatus::InvalidParameter;
    }
    const EncoderEntry* entry = nullptr;
    SaveRequest request;
    GpStatus status = Prepare(image, encoder, parameters, entry, request);
    if (status != GpStatus::Ok) {
        return status;
    }
    // Any open session ends here, before encoding, so a new save always starts a new file.
    image->multiFrameSave.reset();
    QByteArray bytes;
    status = Encode(image, *entry, request, bytes);
    if (status != GpStatus::Ok) {
        return status;
    }
    status = WriteWhole(QString::fromUtf16(fileName), bytes);
    if (status == GpStatus::Ok) {
        // The session starts only after the first frame has reached the file.
        StartMultiFrame(image, *entry, request, QString::fromUtf16(fileName), nullptr, 0);
    }
    return status;
}

GpStatus
GdipSaveImageToStream(GpImage* image, BlockStream* stream, const Guid* encoder, const EncoderParameters* parameters)
{
    if (!stream) {
        return GpStatus::InvalidParameter;
    }
    const EncoderEntry* entry = nullptr;
    SaveRequest request;
    GpStatus status = Prepare(image, encoder, parameters, entry, request);
    if (status != GpStatus::Ok) {
        return status;
    }
    image->multiFrameSave.reset();
    QByteArray bytes;
    status = Encode(image, *entry, request, bytes);
    if (status != GpStatus::Ok) {
        return status;
    }
    uint64_t start = 0;
    // Records where the stream stands before writing, so that added frames can rewrite the file
    // from that point.
    stream->Seek(0, 1, &start);
    status = WriteToStream(stream, bytes);
    if (status == GpStatus::Ok) {
        StartMultiFrame(image, *entry, request, QString(), stream, start);
    }
    return status;
}

namespace {

// Adds the frame (when there is one) to the image's open multi-frame file, or closes the file, as the
// save flag says; the page and time dimensions (or no flag) add, Flush closes, LastFrame adds and closes.
GpStatus AddFrame(GpImage* image, const GpImage* frameSource, const EncoderParameters* parameters)
{
    SaveRequest request;
    // Parameters are checked before the session, so bad parameters fail even when no file is open.
    const GpStatus status = ReadParameters(parameters, request);
    if (status != GpStatus::Ok) {
        return status;
    }
    if (!image->multiFrameSave) {
        // Adding without an earlier MultiFrame save fails with Win32Error.
        return GpStatus::Win32Error;
    }
    // No save flag counts as the page dimension, which adds a frame.
    const uint32_t flag = request.saveFlag.value_or(SaveFlag::FrameDimensionPage);
    // Flush closes without writing, since the output already holds every frame added.
    if (flag == SaveFlag::Flush) {
        image->multiFrameSave.reset();
        return GpStatus::Ok;
    }
    // MultiFrame and any unknown value are refused here.
    if (flag != SaveFlag::FrameDimensionPage && flag != SaveFlag::FrameDimensionTime && flag != SaveFlag::LastFrame) {
        return GpStatus::InvalidParameter;
    }
    GpMultiFrameSave& session = *image->multiFrameSave;
    session.frames.push_back(GifFrameOf(*frameSource));
    QByteArray bytes;
    // Every frame is encoded again: after the save and three adds, the third add writes four
    // frames.
    GpStatus written = EncodeFrames(session.gif ? Codec::Gif : Codec::Tiff, session.frames, session.first, bytes);
    if (written == GpStatus::Ok && session.stream) {
        // A stream is rewound to where the file began and written again; a file is written again
        // whole by name.
        written = session.stream->Seek(static_cast<int64_t>(session.streamStart), 0, nullptr)
                      ? WriteToStream(session.stream, bytes)
                      : GpStatus::Win32Error;
    } else if (written == GpStatus::Ok) {
        written = WriteWhole(session.fileName, bytes);
    }
    if (written != GpStatus::Ok) {
        // On failure the new frame is dropped, so the list matches what was last written.
        session.frames.pop_back();
        return written;
    }
    // LastFrame closes the session only after its frame has been written.
    if (flag == SaveFlag::LastFrame) {
        image->multiFrameSave.reset();
    }
    return GpStatus::Ok;
}

} // namespace

GpStatus GdipSaveAdd(GpImage* image, const EncoderParameters* parameters)
{
    if (!image || !parameters) {
        return GpStatus::InvalidParameter;
    }
    // Adds the image's own current frame to its session.
    return AddFrame(image, image, parameters);
}

GpStatus GdipSaveAddImage(GpImage* image, GpImage* newImage, const EncoderParameters* parameters)
{
    if (!image || !newImage || !parameters) {
        return GpStatus::InvalidParameter;
    }
    // newImage's current frame goes into image's session; newImage needs no session of its own.
    return AddFrame(image, newImage, parameters);
}

namespace {

// The JPEG encoder's quality, as a range of one pair (lowest, highest); the GIF and TIFF encoders' save
// flag, multi-frame. The others have none: their list is empty.
constexpr uint32_t QualityRange[2] = {0, 100};
constexpr uint32_t MultiFrameValue = SaveFlag::MultiFrame;

// Header, one parameter and its value bytes, laid out contiguously. JPEG's value is two 32-bit
// numbers, GIF's and TIFF's one, and the others need only the header with a count of 0.
size_t ParameterListSize(Codec codec)
{
    switch (codec) {
    case Codec::Jpeg:
        return sizeof(EncoderParameters) + sizeof(EncoderParameter) + sizeof QualityRange;
    case Codec::Gif:
    case Codec::Tiff:
        return sizeof(EncoderParameters) + sizeof(EncoderParameter) + sizeof MultiFrameValue;
    default:
        return sizeof(EncoderParameters);
    }
}

const EncoderEntry* ParameterListFor(GpImage* image, const Guid* encoder)
{
    // Null when the image or class id is null or the id is unknown, which both list calls report
    // as InvalidParameter.
    return image && encoder ? Find(encoder) : nullptr;
}

} // namespace

GpStatus GdipGetEncoderParameterListSize(GpImage* image, const Guid* encoder, uint32_t* size)
{
    const EncoderEntry* entry = ParameterListFor(image, encoder);
    if (!size || !entry) {
        return GpStatus::InvalidParameter;
    }
    *size = static_cast<uint32_t>(ParameterListSize(entry->codec));
    return GpStatus::Ok;
}

GpStatus GdipGetEncoderParameterList(GpImage* image, const Guid* encoder, uint32_t size, EncoderParameters* buffer)
{
    const EncoderEntry* entry = ParameterListFor(image, encoder);
    if (!buffer || !entry || size < ParameterListSize(entry->codec)) {
        return GpStatus::InvalidParameter;
    }
    // The parameter sits right after the header and its values right after the parameter.
    // Parameter points into the buffer even when Count stays 0.
    auto* parameter = reinterpret_cast<EncoderParameter*>(buffer + 1);
    auto* values = reinterpret_cast<unsigned char*>(parameter + 1);
    buffer->Count = 0;
    buffer->Parameter = parameter;
    if (entry->codec == Codec::Jpeg) {
        std::memcpy(values, QualityRange, sizeof QualityRange);
        *parameter = EncoderParameter{GpGuids::EncoderQuality, 1, GpEncoderValueType::LongRange, values};
        buffer->Count = 1;
    } else if (IsMultiFrame(entry->codec)) {
        std::memcpy(values, &MultiFrameValue, sizeof MultiFrameValue);
        *parameter = EncoderParameter{GpGuids::EncoderSaveFlag, 1, GpEncoderValueType::Long, values};
        buffer->Count = 1;
    }
    return GpStatus::Ok;
}
