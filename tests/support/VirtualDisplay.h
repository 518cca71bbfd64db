#pragma once

#include <chrono>

#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb, 1280×1024, no TCP) on a display it picks free itself, ended with the
// object: for what needs a real display, a desktop or a platform theme that cannot run offscreen.
class VirtualDisplay final
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts the server and waits up to `wait` until it listens; false (with Error() saying why) otherwise.
    bool Start(std::chrono::milliseconds wait);
    // ":n", for a program's DISPLAY; empty before a successful Start().
    QString Display() const { return m_display; }
    QString Error() const { return m_error; }

private:
    QProcess m_server;
    QString m_display;
    QString m_error;
};
