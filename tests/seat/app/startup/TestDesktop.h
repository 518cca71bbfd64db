#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include "tests/support/VirtualDisplay.h"

struct xcb_connection_t;

// A desktop of the test's own: an X server on a free display, a window manager and, when asked, a
// compositing manager, each a process of the test that ends with the object. The test reads windows
// through its own connection to that display and acts on them through xdotool, as a taskbar would.
class TestDesktop final
{
public:
    // The programs a desktop needs that are not installed (empty when all are).
    static QStringList MissingPrograms();

    TestDesktop();
    ~TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    // Starts the server, the window manager and, with compositing, the compositing manager, and waits
    // until each has taken its place; false (with Error() saying why) when one did not within a minute.
    bool Start(bool compositing);
    QString Error() const { return m_error; }
    // ":n", for a program's DISPLAY.
    QString Display() const { return m_display; }

    // The desktop's work area (_NET_WORKAREA of the first desktop), null when the window manager gives none.
    QRect WorkArea() const;
    // The managed windows of a process, in the window manager's order.
    std::vector<uint32_t> WindowsOf(int64_t pid) const;
    QString Title(uint32_t window) const;
    // Mapped and viewable: on the screen (a minimised window is unmapped by the window manager).
    bool IsViewable(uint32_t window) const;
    // Whether the window manager holds the window minimised (WM_STATE iconic).
    bool IsIconic(uint32_t window) const;
    // The window's box on the screen.
    QRect Box(uint32_t window) const;
    // The window the window is transient for (WM_TRANSIENT_FOR), 0 when none.
    uint32_t TransientFor(uint32_t window) const;
    // The window's own pixels in part of it (as it draws them, whatever lies over it).
    QImage Grab(uint32_t window, const QRect& part) const;

    // Runs xdotool with the arguments on this desktop; false, with a warning that says why, when it failed.
    bool XdoTool(const QStringList& arguments) const;

    // From now on, hears the requests windows send the window manager to be moved with the pointer
    // (_NET_WM_MOVERESIZE, as a press on a pop-up's body sends), forgetting those heard before.
    void ListenForMoveRequests();
    // Whether `window` has sent such a request since ListenForMoveRequests.
    bool MoveRequested(uint32_t window);

private:
    bool StartProgram(QProcess& process,
                      const QString& program,
                      const QStringList& arguments,
                      std::chrono::milliseconds wait);
    bool SelectionOwned(const char* name) const;
    uint32_t Atom(const char* name) const;
    std::vector<uint32_t> Property(uint32_t window, uint32_t atom, uint32_t type) const;

    VirtualDisplay m_server;
    QProcess m_windowManager;
    QProcess m_compositor;
    QString m_display;
    QString m_error;
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    std::vector<uint32_t> m_moveRequests;
};
