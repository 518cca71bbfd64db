#pragma once

#include "common/protocol/SeatFrame.h"

// The largest `length` each side accepts. A seat sends texts, small records and goods IDs; the counter
// also sends goods pictures. A longer or a non-positive length closes the connection.
inline constexpr qint32 MaxFrameLengthFromSeat = 1 << 20;     // 1 MiB
inline constexpr qint32 MaxFrameLengthFromCounter = 16 << 20; // 16 MiB

// The receive state of one connection: it cuts the byte stream into frames, 8 bytes of header, then
// `length` bytes of body, then the next header. Nothing is skipped or resynchronised.
//
// The owner takes exactly needed() bytes from the stream at a time and hands them to Take(). With a
// socket that reports how many bytes it holds (`available`, all not taken yet):
//
//     while (available >= context.needed()) {
//         const qint32 step = context.needed();
//         if (!fetch(buffer, step))   // the bytes stay buffered; try at the next notification
//             break;
//         available -= step;
//         SeatFrameView frame;
//         switch (context.Take(buffer, frame)) {
//         case FrameContext::Step::HeaderRead: break;
//         case FrameContext::Step::FrameComplete: deliver(frame); break;
//         case FrameContext::Step::BadLength: close the connection; return;
//         }
//     }
//
// One context serves one connection and one thread at a time.
class FrameContext final
{
  public:
    enum class Step {
        HeaderRead,    // a header was taken; needed() is now its length
        FrameComplete, // a body was taken; the frame is complete
        BadLength,     // the header's length is below 1 or above the cap; the context stays failed
    };

    // `maxLength` is the largest body length accepted, at least 1.
    explicit FrameContext(qint32 maxLength);

    // 1 while a header is expected, 0 while a body is expected.
    qint32 state() const { return m_state; }
    // Bytes the next step takes: 8 for a header, the header's length for a body.
    qint32 needed() const { return m_needed; }
    // While a body is expected, the command of its header; 0 otherwise.
    qint32 pendingCommand() const { return m_pendingCommand; }
    qint32 maxLength() const { return m_maxLength; }
    // True after BadLength, until Reset().
    bool failed() const { return m_failed; }

    // Takes the next needed() bytes of the stream. On FrameComplete, `frame` holds the command and a
    // view of `bytes` as its body. After BadLength every call returns BadLength again.
    Step Take(const char* bytes, SeatFrameView& frame);

    // Back to the fresh state {1, 8, 0}, for a new connection.
    void Reset();

  private:
    qint32 m_state = 1;
    qint32 m_needed = SeatFrameHeaderSize;
    qint32 m_pendingCommand = 0;
    qint32 m_maxLength;
    bool m_failed = false;
};
