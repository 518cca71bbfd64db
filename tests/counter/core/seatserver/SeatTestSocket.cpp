/*
 * Gives the seat-server tests raw POSIX loopback sockets and a way to wait on the Qt event loop.
 * SeatTestSocket owns one connected descriptor. Write loops over send until every byte has gone
 * out. Read and WaitForEnd each fix one deadline per call and poll against it, so the timeout
 * bounds the whole call rather than each recv. PortBlocker keeps a system-chosen port taken by
 * listening on it, while FreePort binds and releases a port to return a number that is free only
 * at that moment.
 */
#include "SeatTestSocket.h"

#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>

namespace {

using Clock = std::chrono::steady_clock;

// Port 0 lets bind choose an ephemeral port, which LocalPort then reads back.
sockaddr_in Loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Returns 0 when getsockname fails, which callers take as no port.
quint16 LocalPort(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

// Clamps a passed deadline to 0 because a negative poll timeout would mean waiting forever.
int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitReadable(int fd, Clock::time_point deadline)
{
    pollfd entry{fd, POLLIN, 0};
    const int left = MillisecondsLeft(deadline);
    // With no time left it returns false without polling, so the read loops end at the deadline
    // even if data is ready.
    return left > 0 && ::poll(&entry, 1, left) > 0;
}

} // namespace

// A condition that already holds needs no event loop. Otherwise a 1 ms timer re-checks done and
// quits, and the single-shot deadline quits regardless. The closing done() call decides the
// result, so a condition met right at the deadline still counts.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QTimer deadline;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(1);
    deadline.setSingleShot(true);
    deadline.start(timeout);
    loop.exec();
    return done();
}

// On a failed socket or connect the descriptor is closed and set to -1, which leaves IsValid
// false. TCP_NODELAY turns off Nagle's delay so short writes are not held back to merge.
SeatTestSocket::SeatTestSocket(quint16 port) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const sockaddr_in address = Loopback(port);
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return;
    }
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

SeatTestSocket::~SeatTestSocket()
{
    Close();
}

// The moved-from object gets -1, so its destructor closes nothing.
SeatTestSocket::SeatTestSocket(SeatTestSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

bool SeatTestSocket::Write(QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // MSG_NOSIGNAL makes a send to a closed peer fail instead of raising SIGPIPE, which would
        // end the test process.
        const ssize_t result = ::send(m_fd, bytes.data() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (result <= 0)
            return false;
        written += result;
    }
    return true;
}

QByteArray SeatTestSocket::Read(qsizetype size, std::chrono::milliseconds timeout)
{
    QByteArray bytes(size, '\0');
    qsizetype received = 0;
    const auto deadline = Clock::now() + timeout;
    // Stops on timeout, on a peer close (recv returns 0) or on an error. Asking for 8 bytes and
    // getting 5 before a close returns those 5.
    while (received < size && WaitReadable(m_fd, deadline)) {
        const ssize_t result = ::recv(m_fd, bytes.data() + received, size_t(size - received), 0);
        if (result <= 0)
            break;
        received += result;
    }
    bytes.truncate(received);
    return bytes;
}

bool SeatTestSocket::WaitForEnd(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    char sink[4096];
    // Received data is thrown away. Only recv returning 0 or failing counts as the end, so a peer
    // still sending at the deadline gives false.
    while (WaitReadable(m_fd, deadline)) {
        if (::recv(m_fd, sink, sizeof sink, 0) <= 0)
            return true; // orderly end or reset
    }
    return false;
}

void SeatTestSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Binds port 0 and listens with a backlog of 4. m_port stays 0 if any step fails.
PortBlocker::PortBlocker() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const sockaddr_in address = Loopback(0);
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(m_fd, 4) == 0)
        m_port = LocalPort(m_fd);
}

PortBlocker::~PortBlocker()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The socket is closed before returning, so another process may take the port before the caller
// uses it.
quint16 FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    quint16 port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        port = LocalPort(fd);
    if (fd >= 0)
        ::close(fd);
    return port;
}
