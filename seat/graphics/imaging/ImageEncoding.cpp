// The encoding operations of Image: saving to files and bytes through the installed encoders.

#include <algorithm>
#include <cstring>
#include <vector>

#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/base/WrapperSupport.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/winapi/imaging/codecs/ImageEncoders.h"
#include "seat/winapi/imaging/images/GpImage.h"

namespace {

// The native EncoderParameters of a parameter set, alive as long as this object and the set are.
class NativeParameters final
{
public:
    // False when Count or a value does not fit the items (the caller's sizes are checked here).
    bool Build(const EncoderParamSet& set)
    {
        // Count may be smaller than Items, but it may not name more items than there are; the
        // native header then shows GDI+ only the first Count items.
        if (set.Count < 0 || static_cast<size_t>(set.Count) > set.Items.size()) {
            return false;
        }
        // Clearing lets a NativeParameters be built again. It also keeps Parameter pointing at
        // this vector's current storage.
        m_items.clear();
        for (const EncoderParamItem& item : set.Items) {
            // A value must hold NumberOfValues values of its type. For example, 2 values of type 5
            // (rational) need 2 × 8 = 16 bytes. An unknown type needs 0 bytes, so any Value
            // passes.
            const int64_t needed = int64_t(item.NumberOfValues) * EncoderValueBytes(item.Type);
            if (item.NumberOfValues < 0 || needed > item.Value.size()) {
                return false;
            }
            EncoderParameter native;
            native.Guid = GuidFromText(item.Guid);
            native.NumberOfValues = static_cast<uint32_t>(item.NumberOfValues);
            native.Type = static_cast<uint32_t>(item.Type);
            // The native parameter points into the caller's QByteArray without copying it, so the
            // set must outlive every use of Get().
            native.Value = item.Value.isEmpty() ? nullptr : const_cast<char*>(item.Value.constData());
            m_items.push_back(native);
        }
        // Every item, including those past Count, is converted and checked, but GDI+ reads only
        // Count of them.
        m_header.Count = static_cast<uint32_t>(set.Count);
        m_header.Parameter = m_items.data();
        return true;
    }
    const EncoderParameters* Get() const { return &m_header; }

private:
    EncoderParameters m_header;
    std::vector<EncoderParameter> m_items;
};

} // namespace

// Returns bytes per value by type code: 1, 2 and 7 take 1 byte; 3 takes 2; 4 takes 4; 5 and 6 take
// two 4-byte numbers each; 8 takes four.
int32_t EncoderValueBytes(int32_t type)
{
    switch (type) {
    case 1:
    case 2:
    case 7:
        return 1;
    case 3:
        return 2;
    case 4:
        return 4;
    case 5:
    case 6:
        return 8;
    case 8:
        return 16;
    default:
        return 0;
    }
}

int32_t Image::GetImageEncoderList(std::vector<ImageCodecRecord>& list)
{
    uint32_t count = 0;
    uint32_t size = 0;
    if (!Stored(GdipGetImageEncodersSize(&count, &size))) {
        return 0;
    }
    list.assign(count, ImageCodecRecord());
    // The block is at least count whole ImageCodecInfo entries. This keeps the loop below inside
    // it even when the reported size is smaller.
    ScratchBlock block(std::max<size_t>(size, count * sizeof(ImageCodecInfo)));
    Stored(GdipGetImageEncoders(count, size, block.As<ImageCodecInfo>()));
    for (uint32_t i = 0; i < count; ++i) {
        const ImageCodecInfo& info = block.As<ImageCodecInfo>()[i];
        ImageCodecRecord& record = list[i];
        record.Clsid = GuidToText(info.Clsid);
        record.FormatId = GuidToText(info.FormatID);
        record.CodecName = WideToText(info.CodecName);
        record.DllName = WideToText(info.DllName);
        record.FormatDescription = WideToText(info.FormatDescription);
        record.FilenameExtension = WideToText(info.FilenameExtension);
        record.MimeType = WideToText(info.MimeType);
        record.Flags = static_cast<int32_t>(info.Flags);
        record.Version = static_cast<int32_t>(info.Version);
        record.SigCount = static_cast<int32_t>(info.SigCount);
        record.SigSize = static_cast<int32_t>(info.SigSize);
        // The pattern and the mask each hold SigCount signatures of SigSize bytes. For example, 2
        // signatures of 8 bytes give 16 bytes each.
        const auto signatureBytes = static_cast<qsizetype>(info.SigCount) * info.SigSize;
        if (info.SigPattern) {
            record.SigPattern = QByteArray(reinterpret_cast<const char*>(info.SigPattern), signatureBytes);
        }
        if (info.SigMask) {
            record.SigMask = QByteArray(reinterpret_cast<const char*>(info.SigMask), signatureBytes);
        }
    }
    return static_cast<int32_t>(count);
}

// Scans the whole encoder list on every call and compares GUID texts exactly. The first encoder
// whose format matches wins.
QByteArray Image::EncoderClsidForFormat(const QByteArray& format)
{
    std::vector<ImageCodecRecord> encoders;
    GetImageEncoderList(encoders);
    for (const ImageCodecRecord& encoder : encoders) {
        // Both sides come from GuidToText when the format comes from GetImageRawFormat, so they
        // share one text form.
        if (encoder.FormatId == format) {
            return encoder.Clsid;
        }
    }
    return QByteArray();
}

bool Image::SaveImageToFile(const QByteArray& path,
                            const std::optional<QByteArray>& format,
                            const EncoderParamSet* parameters)
{
    // Finding the encoder is not the save: when there is none, the status stays as it was.
    const int32_t statusBefore = LastGdiPlusStatus;
    // With no format given, the picture's raw format chooses the encoder, so a loaded picture is
    // saved back in its own format.
    const QByteArray clsidText = EncoderClsidForFormat(format ? *format : GetImageRawFormat());
    if (clsidText.isEmpty()) {
        LastGdiPlusStatus = statusBefore;
        return false;
    }
    const Guid clsid = GuidFromText(clsidText);
    NativeParameters native;
    // A malformed parameter set stops the save before GDI+ sees it. The result and status are
    // those of Refused.
    if (parameters && !native.Build(*parameters)) {
        return Refused();
    }
    const QByteArray wide = TextToWide(path);
    // native must still be alive here, because the native parameters point into it and into
    // *parameters.
    return Stored(GdipSaveImageToFile(m_image, WidePointer(wide), &clsid, parameters ? native.Get() : nullptr));
}

QByteArray Image::SaveImageToBytes(const std::optional<QByteArray>& format, const EncoderParamSet* parameters)
{
    MemoryStream stream;
    const int32_t statusBefore = LastGdiPlusStatus;
    const QByteArray clsidText = EncoderClsidForFormat(format ? *format : GetImageRawFormat());
    if (clsidText.isEmpty()) {
        LastGdiPlusStatus = statusBefore;
        return QByteArray();
    }
    const Guid clsid = GuidFromText(clsidText);
    NativeParameters native;
    if (parameters && !native.Build(*parameters)) {
        Refused();
        return QByteArray();
    }
    // A growing block owned by its stream lets the encoder write any length. GetStreamBytes then
    // copies the whole block.
    stream.CreateStream();
    Stored(GdipSaveImageToStream(m_image, stream.GetStream(), &clsid, parameters ? native.Get() : nullptr));
    return stream.GetStreamBytes();
}

bool Image::SaveAdd(const EncoderParamSet& parameters)
{
    NativeParameters native;
    if (!native.Build(parameters)) {
        return Refused();
    }
    // Adds a frame to the file or stream this picture was last saved to with GDI+'s multi-frame
    // save flag.
    return Stored(GdipSaveAdd(m_image, native.Get()));
}

bool Image::SaveAddImage(const GdiPlusObject& other, const EncoderParamSet& parameters)
{
    NativeParameters native;
    if (!native.Build(parameters)) {
        return Refused();
    }
    // The other picture is read through its native handle, as an Image or any GdiPlusObject
    // holding one.
    return Stored(GdipSaveAddImage(m_image, HandleOf<GpImage>(&other), native.Get()));
}

bool Image::GetEncoderParameterList(const QByteArray& format, EncoderParamSet& parameters)
{
    // The CLSID comes from the format through the installed encoder list.
    const Guid clsid = GuidFromText(EncoderClsidForFormat(format));
    uint32_t size = 0;
    if (!Stored(GdipGetEncoderParameterListSize(m_image, &clsid, &size))) {
        return false;
    }
    // The block holds at least the EncoderParameters header, so reading Count below stays inside
    // it.
    ScratchBlock block(std::max<size_t>(size, sizeof(EncoderParameters)));
    if (!Stored(GdipGetEncoderParameterList(m_image, &clsid, size, block.As<EncoderParameters>()))) {
        return false;
    }
    const EncoderParameters* native = block.As<EncoderParameters>();
    parameters.Count = static_cast<int32_t>(native->Count);
    // Items are rebuilt from scratch, so the result has exactly Count items.
    parameters.Items.assign(native->Count, EncoderParamItem());
    for (uint32_t k = 0; k < native->Count; ++k) {
        const EncoderParameter& p = native->Parameter[k];
        EncoderParamItem& item = parameters.Items[k];
        item.Guid = GuidToText(p.Guid);
        item.NumberOfValues = static_cast<int32_t>(p.NumberOfValues);
        item.Type = static_cast<int32_t>(p.Type);
        // Values are copied out of the scratch block, which is freed on return. An unknown type
        // gives 0 bytes and leaves Value empty.
        const int64_t bytes = int64_t(p.NumberOfValues) * EncoderValueBytes(item.Type);
        if (p.Value && bytes > 0) {
            item.Value = QByteArray(static_cast<const char*>(p.Value), static_cast<qsizetype>(bytes));
        }
    }
    return true;
}
