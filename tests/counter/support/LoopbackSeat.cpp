/*
 * Plays a seat over a raw nonblocking TCP socket to the counter's loopback port, sending whole
 * frames and collecting the counter's replies. Incoming bytes pass through the FrameCutter into
 * m_frames. Next hands those frames out in arrival order by advancing m_taken, so a frame that
 * arrives between calls is kept for later. Every wait, on a full send buffer or an empty socket,
 * runs the Qt event loop between 1 ms polls, because the counter that answers the seat runs on
 * this same thread.
 */
#include "tests/counter/support/LoopbackSeat.h"

#include <cerrno>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>

#include "common/protocol/FrameContext.h"

LoopbackSeat::LoopbackSeat(quint16 port)
    : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), m_cutter(MaxFrameLengthFromCounter)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed socket or connect leaves m_fd at -1, which IsValid reports; the connect itself
    // blocks, since O_NONBLOCK is set only afterwards.
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return;
    }
    // TCP_NODELAY sends small frames at once; nonblocking mode lets Send and Receive return
    // instead of stalling the thread the counter needs.
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
}

LoopbackSeat::~LoopbackSeat()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

quint16 LoopbackSeat::LocalPort() const
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // Gives 0 when the socket is invalid or its name can't be read.
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool LoopbackSeat::Send(qint32 command, const QByteArray& body)
{
    return SendRaw(SeatFrameBytes(command, body));
}

bool LoopbackSeat::SendRaw(const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // MSG_NOSIGNAL makes a send on a closed connection fail with an error instead of raising
        // SIGPIPE.
        const ssize_t result = ::send(m_fd, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (result > 0) {
            written += result;
            continue;
        }
        if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The counter reads only while its window thread runs.
            QCoreApplication::processEvents();
            // Waits at most 1 ms for room, then retries whether or not room came.
            pollfd entry{m_fd, POLLOUT, 0};
            ::poll(&entry, 1, 1);
            continue;
        }
        // Any other error, or a send of zero bytes, fails the whole send.
        return false;
    }
    return true;
}

bool LoopbackSeat::Receive()
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            // Each complete frame the cutter finds is copied out of its view into m_frames.
            m_cutter.Feed(QByteArrayView(buffer, got), [this](const SeatFrameView& frame) {
                m_frames.push_back({frame.command, frame.body.toByteArray()});
            });
            continue;
        }
        // A zero read means the peer closed, and other errors also give false; only would-block
        // means the connection is still open.
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

std::optional<SeatFrame> LoopbackSeat::Next(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_taken >= m_frames.size()) {
        QCoreApplication::processEvents();
        pollfd entry{m_fd, POLLIN, 0};
        // A closed connection ends the wait only when no unread frame is left, so frames read just
        // before the close are still handed out.
        if (::poll(&entry, 1, 1) > 0 && !Receive() && m_taken >= m_frames.size())
            return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
    }
    return m_frames[m_taken++];
}

bool LoopbackSeat::Quiet(std::chrono::milliseconds time)
{
    const std::size_t before = m_frames.size();
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, 1) > 0)
            Receive();
    }
    // True only when no new frame came and none was left unread, so an earlier frame not yet taken
    // also counts as not quiet.
    return m_frames.size() == before && m_taken == m_frames.size();
}
