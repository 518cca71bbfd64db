#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <chrono>

#include "tests/support/WaitUntil.h"

// [int32 command][int32 length][body], little-endian: the frames the tests' owners cut.
QByteArray Frame(qint32 command, QByteArrayView body);

// A plain blocking TCP socket on 127.0.0.1: the far end of the connections under test.
class LoopbackSocket final
{
public:
    static LoopbackSocket Connect(quint16 port);
    // From another loopback address (127.0.0.x, x from 1 to 254), as a second PC would connect.
    static LoopbackSocket ConnectFrom(quint16 port, int lastByte);
    explicit LoopbackSocket(int fd = -1);
    ~LoopbackSocket();
    LoopbackSocket(LoopbackSocket&& other) noexcept;
    LoopbackSocket& operator=(LoopbackSocket&& other) noexcept;

    bool IsValid() const { return m_fd >= 0; }
    quint16 LocalPort() const;
    bool Write(QByteArrayView bytes);
    // Exactly `size` bytes, or fewer when the peer closes or the time runs out.
    QByteArray Read(qsizetype size, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True when the peer has closed its end (nothing more is readable) within the time.
    bool WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void Close();

private:
    int m_fd;
};

// A listening socket on 127.0.0.1 with a port the system chose: the counter's end for the client tests.
class LoopbackListener final
{
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    quint16 Port() const { return m_port; }
    // The next connection, or an invalid socket when none comes in time.
    LoopbackSocket Accept(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    int m_fd;
    quint16 m_port = 0;
};

// A loopback port that nothing listens on (bound once by the system, then released).
quint16 UnusedPort();
