#pragma once

#include <algorithm>

#include <QByteArray>
#include <QByteArrayView>

#include "common/protocol/FrameContext.h"

// Cuts a stream that arrives in chunks of any size into frames, with a FrameContext underneath. A step
// that lies whole inside a chunk is taken in place; only a header or body cut by a chunk boundary is
// gathered in a buffer, which holds at most one step and so never more than the length cap.
class FrameCutter final
{
  public:
    // `maxLength`: MaxFrameLengthFromSeat or MaxFrameLengthFromCounter, after the peer.
    explicit FrameCutter(qint32 maxLength);

    // Feeds the next bytes of the stream and calls `onFrame(const SeatFrameView&)` once for every frame
    // they complete, in stream order; the body view is valid only during that call, which must not
    // feed or reset this cutter. Returns false when a header holds a length below 1 or above the cap:
    // the connection is to be closed. A failed cutter takes nothing more until Reset().
    template <typename OnFrame> bool Feed(QByteArrayView chunk, OnFrame&& onFrame);

    // Forgets any partial frame, for a new connection.
    void Reset();

    const FrameContext& context() const { return m_context; }

  private:
    template <typename OnFrame> bool TakeStep(const char* bytes, OnFrame& onFrame);
    void ClearPartial();

    FrameContext m_context;
    QByteArray m_partial;
};

template <typename OnFrame> bool FrameCutter::Feed(QByteArrayView chunk, OnFrame&& onFrame)
{
    if (m_context.failed())
        return false;
    const char* data = chunk.data();
    qsizetype left = chunk.size();
    if (!m_partial.isEmpty()) {
        const qsizetype missing = m_context.needed() - m_partial.size();
        const qsizetype take = std::min(missing, left);
        m_partial.append(data, take);
        if (take < missing)
            return true;
        data += take;
        left -= take;
        const bool ok = TakeStep(m_partial.constData(), onFrame);
        ClearPartial();
        if (!ok)
            return false;
    }
    while (left >= m_context.needed()) {
        const qsizetype step = m_context.needed();
        if (!TakeStep(data, onFrame))
            return false;
        data += step;
        left -= step;
    }
    // The buffer grows with the bytes that arrive, not with the length a header announces.
    m_partial.append(data, left);
    return true;
}

template <typename OnFrame> bool FrameCutter::TakeStep(const char* bytes, OnFrame& onFrame)
{
    SeatFrameView frame;
    switch (m_context.Take(bytes, frame)) {
    case FrameContext::Step::HeaderRead:
        return true;
    case FrameContext::Step::FrameComplete:
        onFrame(std::as_const(frame));
        return true;
    case FrameContext::Step::BadLength:
        break;
    }
    return false;
}
