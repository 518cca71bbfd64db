// Bytes in arbitrary pieces through the counter's seat server as a whole: real loopback connections, the
// server's reading, each connection's buffer and FrameContext, its limits (small here, so that they act), and
// the hand-over to the window thread. Checked against a plain reading of each connection's stream:
//   - every connection is announced first and closed last, exactly once, with its address;
//   - the seat that said hello gets every frame it sent, whole and in order, up to a bad length;
//   - the other connections share one address and the small bounds, which may close them early: they get
//     the start of their frames, whole and in order, and nothing else;
//   - nothing waits for ever: every close is handed over within seconds.
//
// Input: one byte giving the number of other connections (its value mod 3), then pieces, each a byte naming
// the connection (mod the count), a length byte and that many bytes of its stream (the last may be shorter).
// Longer inputs are cut, so that no address needs more than its burst of the window thread's budget.

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>
#include <QtEndian>

#include "common/protocol/FrameContext.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatFrame.h"
#include "counter/core/seatserver/SeatServer.h"

namespace {

constexpr size_t MaxInput = 700;
constexpr int MaxOthers = 2;
const QByteArray Hello = SeatFrameBytes(MsgSeatHello, "FUZZ");

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// What the window thread got from one connection, in order; the close last.
struct Handed
{
    std::vector<SeatFrame> frames; // MsgSeatConnected first
    std::optional<QString> closedFrom;
    bool afterClose = false;
};

class Sinks final : public SeatMessageSink, public SeatCloseSink
{
public:
    void OnSeatMessage(qint32 id, qint32 command, const QByteArray& body) override
    {
        Handed& handed = connections[id];
        handed.afterClose |= handed.closedFrom.has_value();
        handed.frames.push_back({command, body});
    }
    void OnSeatClose(qint32 id, const QString& ip) override
    {
        Handed& handed = connections[id];
        handed.afterClose |= handed.closedFrom.has_value();
        handed.closedFrom = ip;
    }

    std::map<qint32, Handed> connections;
};

struct Server
{
    Sinks sinks;
    SeatServer server{Limits()};

    static PullServerLimits Limits()
    {
        PullServerLimits limits = SeatServerLimits::Defaults();
        limits.maxReceivedBytes = 512;
        limits.maxReceivedPerAddress = 256;
        return limits;
    }
};

Server* g_server = nullptr;
quint32 g_addresses = 0; // each run takes fresh addresses: the window thread's budget is per address

// 127.a.b.c with c never 0 or 255.
quint32 NextAddress()
{
    const quint32 n = g_addresses++;
    return (127u << 24) | ((1 + (n / (254 * 256)) % 254) << 16) | (((n / 254) % 256) << 8) | (1 + n % 254);
}

// One try at a connection from `source`; -1 when the machine refused it for now.
int TryConnectFrom(quint32 source)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(source);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(g_server->server.Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    // libFuzzer's own timer signal may cut a blocking connect short; the connection goes on and is waited for.
    int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && (errno == EINTR || errno == EALREADY || errno == EINPROGRESS)) {
        pollfd writable{fd, POLLOUT, 0};
        ::poll(&writable, 1, 1000);
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    if (result != 0 && errno != EISCONN) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// A connection from `source`. A busy machine (other programs' sockets, ports still waiting after their close)
// may refuse a try for a moment: that is not the server's fault, so it is tried again before it counts as one.
int ConnectFrom(quint32 source)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int fd = TryConnectFrom(source);
        if (fd >= 0)
            return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::abort();
}

quint16 LocalPort(int fd)
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

// Runs the window thread until done() holds; a hang is a fault.
template <typename Done> void RunUntil(Done done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        Check(std::chrono::steady_clock::now() < until);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// The complete frames of a stream before its first bad length.
std::vector<SeatFrame> ReadPlainly(const QByteArray& stream)
{
    std::vector<SeatFrame> frames;
    qsizetype at = 0;
    while (stream.size() - at >= SeatFrameHeaderSize) {
        const qint32 command = qFromLittleEndian<qint32>(stream.constData() + at);
        const qint32 length = qFromLittleEndian<qint32>(stream.constData() + at + 4);
        if (length < 1 || length > MaxFrameLengthFromSeat || stream.size() - at - SeatFrameHeaderSize < length)
            break;
        frames.push_back({command, stream.mid(at + SeatFrameHeaderSize, length)});
        at += SeatFrameHeaderSize + length;
    }
    return frames;
}

QString DottedText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

struct Peer
{
    int fd = -1;
    quint32 address = 0;
    qint32 id = 0;
    QByteArray stream;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    static Server server;
    g_server = &server;
    Check(server.server.Listen(server.sinks, server.sinks, QStringLiteral("127.0.0.1"), 0));
    // Wakes the waits above now and then, so that their deadline is looked at.
    static QTimer tick;
    tick.start(5);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    size = std::min(size, MaxInput);
    Sinks& sinks = g_server->sinks;
    sinks.connections.clear();

    std::vector<Peer> peers(1 + data[0] % (MaxOthers + 1));
    const quint32 seatAddress = NextAddress();
    const quint32 othersAddress = NextAddress();
    for (std::size_t i = 0; i < peers.size(); ++i) {
        peers[i].address = i == 0 ? seatAddress : othersAddress;
        peers[i].fd = ConnectFrom(peers[i].address);
    }
    // Each announced, found by its port.
    RunUntil([&] { return sinks.connections.size() == peers.size(); });
    for (const auto& [id, handed] : sinks.connections) {
        Check(handed.frames.size() == 1 && handed.frames[0].command == MsgSeatConnected);
        const std::optional<SeatAddress> address = g_server->server.AddressOf(id);
        Check(address.has_value());
        for (Peer& peer : peers) {
            if (address->port == LocalPort(peer.fd) && address->ip == DottedText(peer.address))
                peer.id = id;
        }
    }
    for (const Peer& peer : peers)
        Check(peer.id != 0);

    // The seat says hello first, and is known to the server once it has been handed over.
    Peer& seat = peers[0];
    Check(::send(seat.fd, Hello.constData(), size_t(Hello.size()), MSG_NOSIGNAL) == Hello.size());
    seat.stream = Hello;
    RunUntil([&] { return sinks.connections[seat.id].frames.size() == 2; });

    size_t at = 1;
    while (at + 1 < size) {
        Peer& peer = peers[data[at] % peers.size()];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        const auto* bytes = reinterpret_cast<const char*>(data + at + 2);
        // A connection the server has closed refuses more; what it took already is in its stream.
        if (::send(peer.fd, bytes, length, MSG_NOSIGNAL) == ssize_t(length))
            peer.stream.append(bytes, qsizetype(length));
        at += 2 + length;
    }
    for (Peer& peer : peers)
        ::close(peer.fd);
    RunUntil([&] {
        for (const Peer& peer : peers) {
            if (!sinks.connections[peer.id].closedFrom)
                return false;
        }
        return true;
    });

    for (const Peer& peer : peers) {
        const Handed& handed = sinks.connections[peer.id];
        Check(!handed.afterClose);
        Check(*handed.closedFrom == DottedText(peer.address));
        const std::vector<SeatFrame> expected = ReadPlainly(peer.stream);
        const std::vector<SeatFrame> got(handed.frames.begin() + 1, handed.frames.end());
        if (&peer == &seat)
            Check(got == expected);
        else
            Check(got.size() <= expected.size() && std::equal(got.begin(), got.end(), expected.begin()));
    }
    return 0;
}
