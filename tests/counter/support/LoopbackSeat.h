#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <QByteArray>

#include "common/protocol/FrameCutter.h"
#include "common/protocol/SeatFrame.h"

// A seat on a loopback socket, as far as the counter's server can tell. It waits for the counter's frames
// while it keeps the calling thread's events running, since that thread (the tests' window thread) is the
// one that handles what the seat sent.
class LoopbackSeat final
{
public:
    // Connected, or invalid when the connection failed.
    explicit LoopbackSeat(quint16 port);
    ~LoopbackSeat();
    LoopbackSeat(const LoopbackSeat&) = delete;
    LoopbackSeat& operator=(const LoopbackSeat&) = delete;

    bool IsValid() const { return m_fd >= 0; }
    quint16 LocalPort() const;

    // One frame with the empty-body rule of the protocol.
    bool Send(qint32 command, const QByteArray& body);
    bool SendRaw(const QByteArray& bytes);

    // The next frame from the counter, or nothing when none came within the time.
    std::optional<SeatFrame> Next(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True when no frame arrives within the time.
    bool Quiet(std::chrono::milliseconds time);

private:
    // Moves whatever the socket holds into the cutter; false when the connection ended.
    bool Receive();

    int m_fd = -1;
    FrameCutter m_cutter;
    std::vector<SeatFrame> m_frames;
    std::size_t m_taken = 0;
};
