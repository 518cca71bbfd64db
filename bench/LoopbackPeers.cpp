/*
 * Makes TCP client sockets that connect to a local server port, each from a distinct 127.x.y.z
 * source address, and lifts the open-file limit so that many of them can exist at once. An address
 * built by LoopbackPeerAddress is passed to ConnectLoopbackPeer as its source.
 */
#include "bench/LoopbackPeers.h"

#include <cerrno>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

quint32 LoopbackPeerAddress(int net, int index)
{
    // The last byte stays in 1 to 250, never 0: with net 2, index 251 gives 127.2.1.2.
    return (127u << 24) | (quint32(net) << 16) | (quint32(index / 250) << 8) | quint32(index % 250 + 1);
}

int ConnectLoopbackPeer(quint32 source, quint16 port, PeerConnect how)
{
    const int type = SOCK_STREAM | SOCK_CLOEXEC | (how == PeerConnect::Started ? SOCK_NONBLOCK : 0);
    const int fd = ::socket(AF_INET, type, 0);
    if (fd < 0)
        return -1;
    // A benchmark run soon after another may meet its own closed connections still waiting on these addresses.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(source);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding before connecting fixes the source address. In Started mode, EINPROGRESS means the
    // connection is still under way, and the descriptor is returned rather than closed.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        (::connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 &&
         !(how == PeerConnect::Started && errno == EINPROGRESS))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void RaiseOpenFileLimit()
{
    rlimit files{};
    // Only the soft limit is raised, and only up to the hard limit; a failing setrlimit leaves the
    // limit as it was.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}
