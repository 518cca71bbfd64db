/*
 * Loads a picture from a named file or from the rest of a stream into memory and passes the bytes
 * to the shared decoder, which picks the codec. Both paths clear the output first, refuse more
 * than MaxPictureFileBytes before reading anything, and hand back a new GpImage only when decoding
 * succeeds.
 */
#include "seat/winapi/imaging/codecs/ImageLoading.h"

#include <memory>

#include <QFile>
#include <QFileInfo>

#include "seat/winapi/imaging/codecs/ImageDecoders.h"
#include "seat/winapi/imaging/memory/GlobalMemory.h"

namespace {

// A picture file bigger than this is not read at all.
constexpr qint64 MaxPictureFileBytes = 256LL * 1024 * 1024;

GpStatus Load(const QByteArray& bytes, GpImage** image)
{
    // The image is owned here until decoding reports Ok; on any other status it is destroyed and
    // *image keeps the null the callers stored.
    auto created = std::make_unique<GpImage>();
    const GpStatus status = DecodeImage(bytes, *created);
    if (status == GpStatus::Ok) {
        *image = created.release();
    }
    return status;
}

} // namespace

GpStatus GdipLoadImageFromFile(const char16_t* fileName, GpImage** image)
{
    if (!image) {
        return GpStatus::InvalidParameter;
    }
    *image = nullptr;
    // The output is already null here, so every failure below leaves the caller holding null.
    if (!fileName) {
        return GpStatus::InvalidParameter;
    }
    const QString path = QString::fromUtf16(fileName);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return GpStatus::FileNotFound;
    }
    // The size comes from file metadata before opening, so an oversized file is never read.
    if (info.size() > MaxPictureFileBytes) {
        return GpStatus::OutOfMemory;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return GpStatus::AccessDenied;
    }
    return Load(file.readAll(), image);
}

GpStatus GdipLoadImageFromFileICM(const char16_t* fileName, GpImage** image)
{
    return GdipLoadImageFromFile(fileName, image);
}

GpStatus GdipLoadImageFromStream(BlockStream* stream, GpImage** image)
{
    if (!image) {
        return GpStatus::InvalidParameter;
    }
    *image = nullptr;
    if (!stream) {
        return GpStatus::InvalidParameter;
    }
    uint64_t position = 0;
    stream->Seek(0, 1, &position);
    const uint64_t size = stream->Size();
    // Bytes from the current position to the end, zero when the position is at or past the end;
    // for example, size 1000 at position 200 gives 800.
    const uint64_t left = size > position ? size - position : 0;
    if (left > static_cast<uint64_t>(MaxPictureFileBytes)) {
        return GpStatus::OutOfMemory;
    }
    QByteArray bytes(static_cast<qsizetype>(left), '\0');
    uint32_t read = 0;
    stream->Read(bytes.data(), static_cast<uint32_t>(left), &read);
    // A short read keeps only the bytes actually delivered.
    bytes.truncate(read);
    return Load(bytes, image);
}

GpStatus GdipLoadImageFromStreamICM(BlockStream* stream, GpImage** image)
{
    return GdipLoadImageFromStream(stream, image);
}
