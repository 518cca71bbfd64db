// Feeds the frame cutter a stream cut into chunks by the input itself and checks it against a plain
// reading of the whole stream: the same frames in the same order, and the same verdict on bad lengths.
//
// Input: one byte choosing the length cap, then chunks, each a length byte followed by that many bytes
// of stream (the last chunk may be shorter).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QtEndian>

#include "common/protocol/FrameCutter.h"

namespace {

struct Outcome
{
    std::vector<SeatFrame> frames;
    bool ok = true;
};

qint32 CapFrom(uint8_t selector)
{
    if (selector == 0xFF)
        return MaxFrameLengthFromCounter;
    if (selector == 0xFE)
        return MaxFrameLengthFromSeat;
    return 1 + selector % 64;
}

// The stream read in one pass, without the cutter's state machine.
Outcome ReadPlainly(const QByteArray& stream, qint32 cap)
{
    Outcome outcome;
    qsizetype at = 0;
    while (stream.size() - at >= SeatFrameHeaderSize) {
        const qint32 command = qFromLittleEndian<qint32>(stream.constData() + at);
        const qint32 length = qFromLittleEndian<qint32>(stream.constData() + at + 4);
        if (length < 1 || length > cap) {
            outcome.ok = false;
            break;
        }
        if (stream.size() - at - SeatFrameHeaderSize < length)
            break;
        outcome.frames.push_back({command, stream.mid(at + SeatFrameHeaderSize, length)});
        at += SeatFrameHeaderSize + length;
    }
    return outcome;
}

Outcome Cut(FrameCutter& cutter, const std::vector<QByteArrayView>& chunks)
{
    Outcome outcome;
    for (QByteArrayView chunk : chunks) {
        outcome.ok = cutter.Feed(chunk, [&](const SeatFrameView& frame) {
            outcome.frames.push_back({frame.command, frame.body.toByteArray()});
        });
        if (!outcome.ok)
            break;
    }
    return outcome;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const qint32 cap = CapFrom(data[0]);
    std::vector<QByteArrayView> chunks;
    QByteArray stream;
    size_t at = 1;
    while (at < size) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const auto* begin = reinterpret_cast<const char*>(data + at + 1);
        chunks.emplace_back(begin, static_cast<qsizetype>(length));
        stream.append(begin, static_cast<qsizetype>(length));
        at += 1 + length;
    }

    const Outcome expected = ReadPlainly(stream, cap);
    FrameCutter chunked(cap);
    const Outcome fromChunks = Cut(chunked, chunks);
    Check(fromChunks.ok == expected.ok);
    Check(fromChunks.frames == expected.frames);
    Check(chunked.context().failed() == !expected.ok);

    FrameCutter whole(cap);
    const Outcome fromWhole = Cut(whole, {QByteArrayView(stream)});
    Check(fromWhole.ok == expected.ok);
    Check(fromWhole.frames == expected.frames);

    // After a reset the cutter reads a stream from its start again.
    chunked.Reset();
    Check(Cut(chunked, {QByteArrayView(stream)}).frames == expected.frames);
    return 0;
}
