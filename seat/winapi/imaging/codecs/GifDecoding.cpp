#include "seat/winapi/imaging/codecs/GifDecoding.h"

#include <algorithm>
#include <memory>

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include "seat/winapi/imaging/codecs/ImageDecoders.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/ImageLimits.h"

namespace {

constexpr int MaxFrames = 1000;
constexpr int DefaultDelay = 10; // hundredths of a second

// What a GIF's blocks tell without decoding a pixel: the frames a reader finds in it and how long each is
// shown. The blocks are walked as Qt's reader takes them: a frame counts once its pixel data begins (a frame
// cut short by the file's end still shows what it has); the walk ends at the trailer, at a block no GIF
// has, or where the bytes end. A frame is shown for the delay of the control block before it (a delay
// below 2 is taken for 10, as browsers do), one without such a block as long as the frame before it.
class GifTimeline
{
public:
    explicit GifTimeline(const QByteArray& bytes)
        : m_data(reinterpret_cast<const uint8_t*>(bytes.constData())), m_size(bytes.size())
    {
        Walk();
    }

    int Frames() const { return static_cast<int>(m_delays.size() / 4); }
    const QByteArray& Delays() const { return m_delays; }

private:
    bool Has(qsizetype count) const { return m_at + count <= m_size; }

    // Skips a colour table of 2^(bits + 1) entries when the flags say one follows.
    void SkipColourTable(uint8_t flags)
    {
        if (flags & 0x80) {
            m_at += 3 * (qsizetype(2) << (flags & 7));
        }
    }

    // Skips data sub-blocks up to their terminator.
    void SkipSubBlocks()
    {
        while (Has(1)) {
            const int length = m_data[m_at++];
            if (length == 0) {
                return;
            }
            m_at += length;
        }
    }

    // The first block of an extension, then the sub-blocks after it; a control block sets the delay.
    void ReadExtension()
    {
        const uint8_t label = m_data[m_at++];
        if ((label == 0xF9 || label == 0xFF) && Has(1)) {
            const int length = m_data[m_at];
            if (label == 0xF9 && Has(1 + length)) {
                const int delay = length >= 3 ? qFromLittleEndian<uint16_t>(m_data + m_at + 2) : 1;
                m_delay = delay < 2 ? DefaultDelay : delay;
            }
            m_at += 1 + length;
        }
        SkipSubBlocks();
    }

    // An image descriptor and the frame's pixel data; false when the walk ends here.
    bool ReadFrame()
    {
        if (!Has(9)) {
            return false;
        }
        const uint8_t flags = m_data[m_at + 8];
        m_at += 9;
        SkipColourTable(flags);
        constexpr int MaxCodeSize = 12;
        if (!Has(2) || m_data[m_at] > MaxCodeSize) {
            return false;
        }
        const bool started = m_data[m_at + 1] == 0 || Has(3);
        if (started) {
            char delay[4];
            qToLittleEndian<int32_t>(m_delay, delay);
            m_delays.append(delay, 4);
        }
        ++m_at;
        SkipSubBlocks();
        return started;
    }

    void Walk()
    {
        constexpr qsizetype ScreenDescriptorEnd = 13;
        if (m_size < ScreenDescriptorEnd) {
            return;
        }
        m_at = ScreenDescriptorEnd;
        SkipColourTable(m_data[10]);
        while (Has(1) && Frames() < MaxFrames) {
            const uint8_t introducer = m_data[m_at++];
            if (introducer == 0x21 && Has(1)) {
                ReadExtension();
            } else if (introducer != 0x2C || !ReadFrame()) {
                return;
            }
        }
    }

    const uint8_t* m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
    int m_delay = DefaultDelay;
    QByteArray m_delays;
};

// The frames of one GIF, decoded by one reader in order: the next frame costs one step, an earlier one
// starts the reader again. The reader's canvas is the only copy of the frame shown until it is drawn on.
class GifFrames final : public FrameDecoder
{
public:
    explicit GifFrames(const QByteArray& bytes) : m_bytes(bytes) {}

    std::unique_ptr<FrameDecoder> Fresh() const override { return std::make_unique<GifFrames>(m_bytes); }

    GpStatus Decode(uint32_t index, QImage& frame) override
    {
        // The frame shown came off the reader's canvas and still shares it: let go of it when the reader
        // goes on, so that it draws the next frames in place rather than copying its canvas first. Should
        // they fail, the frame shown is decoded again (what was drawn on it goes, as with any change of frame).
        const bool onward = m_reader && index >= m_next;
        const uint32_t shown = m_next - 1;
        if (onward) {
            frame = QImage();
        }
        const GpStatus status = ReadUpTo(index, frame);
        if (status != GpStatus::Ok && onward) {
            ReadUpTo(shown, frame);
        }
        return status;
    }

private:
    GpStatus ReadUpTo(uint32_t index, QImage& frame)
    {
        if (!m_reader || index < m_next) {
            Restart();
        }
        QImage decoded;
        while (m_next <= index) {
            decoded = QImage(); // nothing else holds the canvas while the reader draws on it
            if (!m_reader->read(&decoded)) {
                const bool unsupported = m_reader->error() == QImageReader::UnsupportedFormatError;
                m_reader.reset();
                return unsupported ? GpStatus::UnknownImageFormat : GpStatus::GenericError;
            }
            ++m_next;
        }
        frame = WithKnownFormat(decoded);
        return GpStatus::Ok;
    }

    void Restart()
    {
        m_reader.reset();
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(m_bytes);
        m_buffer->open(QIODevice::ReadOnly);
        m_reader = std::make_unique<QImageReader>(m_buffer.get(), "gif");
        m_next = 0;
    }

    QByteArray m_bytes;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QImageReader> m_reader;
    uint32_t m_next = 0; // the frame the reader gives next
};

// The first frame's size and the loop count, from Qt's reading of the file's blocks.
struct GifHeader
{
    QSize size;
    int loops = 0;
};

GifHeader ReadHeader(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    // GDI+ counts 0 as "loop for ever", which Qt reports as -1.
    return GifHeader{reader.size(), std::max(0, reader.loopCount())};
}

} // namespace

GpStatus DecodeGif(const QByteArray& bytes, GpImage& image)
{
    const GifHeader header = ReadHeader(bytes);
    if (header.size.isValid() && !PictureSizeAllowed(header.size.width(), header.size.height())) {
        return GpStatus::OutOfMemory;
    }
    auto frames = std::make_unique<GifFrames>(bytes);
    QImage first;
    const GpStatus status = frames->Decode(0, first);
    if (status != GpStatus::Ok) {
        return status;
    }
    if (!PictureSizeAllowed(first.width(), first.height())) {
        return GpStatus::OutOfMemory;
    }
    const GifTimeline timeline(bytes);
    QByteArray delays = timeline.Delays();
    if (delays.isEmpty()) {
        char delay[4];
        qToLittleEndian<int32_t>(DefaultDelay, delay);
        delays = QByteArray(delay, 4);
    }
    image.frame = first;
    image.frameCount = static_cast<uint32_t>(delays.size() / 4);
    image.activeFrame = 0;
    if (image.frameCount > 1) {
        image.frameDecoder = std::move(frames);
    }
    image.rawFormat = GpGuids::ImageFormatGif;
    image.frameDimension = GpGuids::FrameDimensionTime;
    image.fileFlags = GpImageFlags::ColorSpaceRgb | GpImageFlags::HasRealPixelSize | GpImageFlags::ReadOnly;
    image.properties[GpPropertyTag::FrameDelay] = GpImageProperty{GpPropertyType::Long, delays};
    char loops[2];
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(header.loops), loops);
    image.properties[GpPropertyTag::LoopCount] = GpImageProperty{GpPropertyType::Short, QByteArray(loops, 2)};
    return GpStatus::Ok;
}
