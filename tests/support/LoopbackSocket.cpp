/*
 * Thin wrappers over POSIX sockets on 127.0.0.1. Frame builds the length-prefixed messages, and
 * LoopbackSocket owns one move-only descriptor that it closes when destroyed. Connect and
 * ConnectFrom open client sockets, while LoopbackListener binds port 0 and accepts. Read and
 * WaitForEnd poll against a deadline. A descriptor of -1 is the invalid socket that every failing
 * call returns.
 */
#include "tests/support/LoopbackSocket.h"

#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtEndian>

namespace {

sockaddr_in Loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // The address fields are in network byte order, hence htons and htonl.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

quint16 BoundPort(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // After a bind to port 0 the system has picked the port, and getsockname reveals it; a failure
    // gives 0.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool WaitReadable(int fd, std::chrono::milliseconds timeout)
{
    pollfd entry{fd, POLLIN, 0};
    // A peer that closed also counts as readable. A timeout (0) or an error (negative) gives
    // false.
    return ::poll(&entry, 1, int(timeout.count())) > 0;
}

} // namespace

QByteArray Frame(qint32 command, QByteArrayView body)
{
    // For example, Frame(3, "ab") is 03 00 00 00, then 02 00 00 00, then 'a' 'b': ten bytes.
    QByteArray frame(8, '\0');
    qToLittleEndian<qint32>(command, frame.data());
    qToLittleEndian<qint32>(qint32(body.size()), frame.data() + 4);
    frame.append(body);
    return frame;
}

LoopbackSocket LoopbackSocket::Connect(quint16 port)
{
    // If socket() fails, the -1 makes IsValid false. On any failure a fresh invalid socket is
    // returned, and this one closes its descriptor in its destructor.
    LoopbackSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = Loopback(port);
    if (!socket.IsValid() || ::connect(socket.m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return LoopbackSocket();
    return socket;
}

LoopbackSocket LoopbackSocket::ConnectFrom(quint16 port, int lastByte)
{
    LoopbackSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in local = Loopback(0);
    // For example, lastByte 5 gives (127 << 24) | 5, which is 127.0.0.5. Only the low 8 bits are
    // kept, so 261 also gives 5. Port 0 lets the system choose the source port.
    local.sin_addr.s_addr = htonl((127u << 24) | quint32(lastByte & 0xFF));
    const sockaddr_in address = Loopback(port);
    if (!socket.IsValid() || ::bind(socket.m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(socket.m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return LoopbackSocket();
    return socket;
}

LoopbackSocket::LoopbackSocket(int fd) : m_fd(fd)
{
    // Each Write leaves as its own segment, so that split frames really arrive split.
    const int one = 1;
    if (m_fd >= 0)
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

LoopbackSocket::~LoopbackSocket()
{
    Close();
}

// The source is left at -1 so that its destructor closes nothing.
LoopbackSocket::LoopbackSocket(LoopbackSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

LoopbackSocket& LoopbackSocket::operator=(LoopbackSocket&& other) noexcept
{
    // Without this check, a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

quint16 LoopbackSocket::LocalPort() const
{
    return BoundPort(m_fd);
}

bool LoopbackSocket::Write(QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // send may take only part of the buffer, so the loop resumes where it stopped.
        // MSG_NOSIGNAL makes a closed peer an error result instead of a SIGPIPE that would end the
        // test process.
        const ssize_t result = ::send(m_fd, bytes.data() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (result <= 0)
            return false;
        written += result;
    }
    return true;
}

QByteArray LoopbackSocket::Read(qsizetype size, std::chrono::milliseconds timeout)
{
    QByteArray bytes(size, '\0');
    qsizetype received = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (received < size) {
        // The remaining time is recomputed every round, so the waits together never exceed the
        // timeout. For example, with 10 s given and 4 s spent on a partial read, 6 s remain.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(m_fd, left))
            break;
        const ssize_t result = ::recv(m_fd, bytes.data() + received, size_t(size - received), 0);
        // A result of 0 is the peer's orderly close: the bytes received so far are what is
        // returned.
        if (result <= 0)
            break;
        received += result;
    }
    // The buffer was sized for `size` bytes, so it is cut down to what actually arrived.
    bytes.truncate(received);
    return bytes;
}

bool LoopbackSocket::WaitForEnd(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char sink[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(m_fd, left))
            return false;
        // Data still arriving is thrown away until recv reports the end (0) or a reset (negative).
        const ssize_t result = ::recv(m_fd, sink, sizeof sink, 0);
        if (result <= 0)
            return true; // orderly end or reset
    }
}

void LoopbackSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Resetting to -1 makes a second Close, or the destructor, do nothing.
    m_fd = -1;
}

LoopbackListener::LoopbackListener() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const sockaddr_in address = Loopback(0);
    // If any step fails, m_port stays 0, so Port() == 0 marks a listener that could not be set up.
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(m_fd, 16) == 0)
        m_port = BoundPort(m_fd);
}

LoopbackListener::~LoopbackListener()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

LoopbackSocket LoopbackListener::Accept(std::chrono::milliseconds timeout)
{
    if (!WaitReadable(m_fd, timeout))
        return LoopbackSocket();
    // A failing accept4 gives -1, which becomes an invalid socket.
    return LoopbackSocket(::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC));
}

quint16 UnusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    quint16 port = 0;
    // The descriptor is closed right after the port is read, so the port is left with no listener.
    // The result is 0 when socket or bind failed.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        port = BoundPort(fd);
    if (fd >= 0)
        ::close(fd);
    return port;
}
