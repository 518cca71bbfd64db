#pragma once

#include <QtGlobal>

// Benchmark peers reach the server on 127.0.0.1, each from a loopback address of its own, as PCs of their own
// would: the seat server tells PCs apart by their address and keeps only a few connections of one.

// 127.`net`.(`index` / 250).(`index` % 250 + 1), in host order: up to 64,000 peers in one net.
quint32 LoopbackPeerAddress(int net, int index);

enum class PeerConnect {
    Blocking, // returns once connected
    Started,  // non-blocking: returns at once, the connection perhaps still on its way
};

// A socket bound to `source` (host order) and connecting to 127.0.0.1:`port`; -1 when it cannot be made.
int ConnectLoopbackPeer(quint32 source, quint16 port, PeerConnect how = PeerConnect::Blocking);

// Raises this process's limit of open files to the most it may have: each peer takes a descriptor, and so does
// the server's end of it when the server runs here.
void RaiseOpenFileLimit();
