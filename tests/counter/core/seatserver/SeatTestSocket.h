#pragma once

#include <chrono>
#include <functional>

#include <QByteArray>
#include <QByteArrayView>

// Runs the calling thread's event loop (the window thread of the tests) until done() holds or the time is
// up; true when it holds.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// A plain blocking TCP socket to 127.0.0.1: a seat, as far as the server can tell.
class SeatTestSocket final
{
public:
    // Connected, or invalid when the connection failed.
    explicit SeatTestSocket(quint16 port);
    ~SeatTestSocket();
    SeatTestSocket(SeatTestSocket&& other) noexcept;
    SeatTestSocket& operator=(SeatTestSocket&& other) = delete;
    SeatTestSocket(const SeatTestSocket&) = delete;
    SeatTestSocket& operator=(const SeatTestSocket&) = delete;

    bool IsValid() const { return m_fd >= 0; }
    // Each write leaves as its own segment, so that split frames arrive split.
    bool Write(QByteArrayView bytes);
    // Exactly `size` bytes, or fewer when the peer closes or the time runs out.
    QByteArray Read(qsizetype size, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True when the peer has closed the connection within the time.
    bool WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void Close();

private:
    int m_fd = -1;
};

// A socket listening on 127.0.0.1 with a port the system chose, to keep that port taken.
class PortBlocker final
{
public:
    PortBlocker();
    ~PortBlocker();
    PortBlocker(const PortBlocker&) = delete;
    PortBlocker& operator=(const PortBlocker&) = delete;

    quint16 Port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// A loopback port the system picked and released again: free for the moment.
quint16 FreePort();
