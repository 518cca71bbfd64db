/*
 * Brings up a private X desktop for the tests and reads its windows. Start runs the virtual
 * server, connects to it through xcb, starts openbox and waits for its _NET_SUPPORTING_WM_CHECK on
 * the root, then, with compositing, starts xcompmgr and waits for it to own _NET_WM_CM_S0; all
 * these waits share one deadline. The queries go through the one connection and the Atom and
 * Property helpers, each a blocking request and reply freed through Take. ListenForMoveRequests
 * clears a list of windows that MoveRequested fills by draining the event queue. The destructor
 * ends the clients before the server member goes.
 */
#include "tests/seat/app/startup/TestDesktop.h"

#include <algorithm>
#include <cstdlib>

#include <xcb/xcb.h>

#include <QDebug>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

// How long the server, the window manager and the compositing manager may take together to come up. ctest
// starts the desktop tests at once, and on a loaded machine an X server has taken 14 s to report its display:
// like the suite's other waits, this one only ends a start that has failed.
constexpr std::chrono::milliseconds DesktopPatience = 60s;

// xcb hands out malloc'd replies that the caller must free; this deleter frees them on every
// return path.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A null reply, as from a failed request, gives an empty pointer that tests false.
template <typename T> Reply<T> Take(T* reply)
{
    return Reply<T>(reply, &std::free);
}

// Asks the process to end and kills it after 3 s without an end, so teardown waits at most about 6
// s per process.
void End(QProcess& process)
{
    // A process never started, as m_compositor without compositing, needs nothing.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

QStringList TestDesktop::MissingPrograms()
{
    QStringList missing;
    // The programs Start and XdoTool run; a test skips when any is missing.
    for (const char* program : {"Xvfb", "openbox", "xcompmgr", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            missing << QString::fromLatin1(program);
    }
    return missing;
}

TestDesktop::TestDesktop() = default;

TestDesktop::~TestDesktop()
{
    // Clients first: the server's end would take their connections from under them.
    End(m_compositor);
    End(m_windowManager);
    // Null when Start never got as far as connecting.
    if (m_connection)
        xcb_disconnect(m_connection);
    // The server ends last, with its member.
}

// The program gets this desktop's DISPLAY on top of the test's own environment; only the start is
// awaited, and the caller checks for readiness.
bool TestDesktop::StartProgram(QProcess& process,
                               const QString& program,
                               const QStringList& arguments,
                               std::chrono::milliseconds wait)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(static_cast<int>(wait.count()))) {
        m_error = program + QStringLiteral(" did not start");
        return false;
    }
    return true;
}

bool TestDesktop::Start(bool compositing)
{
    // One budget for the whole start: each step gets what is left of the 60 s. A server that takes
    // 14 s leaves openbox and its wait about 46 s.
    const auto deadline = std::chrono::steady_clock::now() + DesktopPatience;
    // At least 1 ms, so a spent deadline still gives a positive wait rather than zero or a
    // negative one.
    const auto left = [deadline] {
        return std::max(
            1ms, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    };
    if (!m_server.Start(left())) {
        m_error = m_server.Error();
        return false;
    }
    m_display = m_server.Display();
    m_connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    if (!m_connection || xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("no connection to ") + m_display;
        return false;
    }
    // The first screen's root, where the window manager's properties and client list are read.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

    if (!StartProgram(m_windowManager, QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, left()))
        return false;
    const uint32_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    // Having started is not enough; openbox sets this property on the root once it manages the
    // screen.
    if (!WaitUntil([&] { return !Property(m_root, check, XCB_ATOM_WINDOW).empty(); }, left())) {
        m_error = QStringLiteral("openbox did not take the screen");
        return false;
    }
    if (compositing) {
        if (!StartProgram(m_compositor, QStringLiteral("xcompmgr"), {}, left()))
            return false;
        // A compositing manager for screen 0 owns this selection once it is compositing.
        if (!WaitUntil([&] { return SelectionOwned("_NET_WM_CM_S0"); }, left())) {
            m_error = QStringLiteral("xcompmgr did not take the screen");
            return false;
        }
    }
    return true;
}

uint32_t TestDesktop::Atom(const char* name) const
{
    const auto reply =
        Take(xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, strlen(name), name), nullptr));
    // only_if_exists is 0, so an unknown name is created; without a reply the result is
    // XCB_ATOM_NONE.
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

bool TestDesktop::SelectionOwned(const char* name) const
{
    const auto reply =
        Take(xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, Atom(name)), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

std::vector<uint32_t> TestDesktop::Property(uint32_t window, uint32_t atom, uint32_t type) const
{
    // The length is given in 4-byte units, so at most 1024 values are read; a property of another
    // type returns no values.
    const auto reply = Take(
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, atom, type, 0, 1024), nullptr));
    // Only 32-bit properties are read; a missing property or any other format gives an empty
    // vector.
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so 8 bytes make two values.
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

QRect TestDesktop::WorkArea() const
{
    // _NET_WORKAREA holds x, y, width and height for each desktop; the first four belong to the
    // first desktop.
    const std::vector<uint32_t> area = Property(m_root, Atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    if (area.size() < 4)
        return {};
    return QRect(
        static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]), static_cast<int>(area[3]));
}

std::vector<uint32_t> TestDesktop::WindowsOf(int64_t pid) const
{
    std::vector<uint32_t> windows;
    const uint32_t pidAtom = Atom("_NET_WM_PID");
    // Only windows the window manager manages are listed, in its order; a window without
    // _NET_WM_PID is left out.
    for (const uint32_t window : Property(m_root, Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> owner = Property(window, pidAtom, XCB_ATOM_CARDINAL);
        if (!owner.empty() && owner.front() == pid)
            windows.push_back(window);
    }
    return windows;
}

QString TestDesktop::Title(uint32_t window) const
{
    // 256 units of 4 bytes, so a title of up to 1024 bytes is read whole.
    const auto reply = Take(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 0, 256),
        nullptr));
    // A window without the property still gets a reply with no value, which gives an empty title.
    if (!reply)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

bool TestDesktop::IsViewable(uint32_t window) const
{
    const auto reply =
        Take(xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // A window that is unmapped, or has an unmapped ancestor, is not viewable.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool TestDesktop::IsIconic(uint32_t window) const
{
    const uint32_t wmState = Atom("WM_STATE");
    const std::vector<uint32_t> state = Property(window, wmState, wmState);
    // The first WM_STATE value is the state, and 3 is IconicState in the ICCCM.
    return !state.empty() && state.front() == 3;
}

QRect TestDesktop::Box(uint32_t window) const
{
    // The geometry's position is relative to the parent, which for a managed window is the frame,
    // so the origin is translated to root coordinates instead.
    const auto geometry = Take(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    const auto origin = Take(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    // Either request failing gives a null QRect.
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

uint32_t TestDesktop::TransientFor(uint32_t window) const
{
    const std::vector<uint32_t> owner = Property(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    return owner.empty() ? 0 : owner.front();
}

QImage TestDesktop::Grab(uint32_t window, const QRect& part) const
{
    // The all-ones plane mask asks for every bit of every pixel.
    const auto reply = Take(xcb_get_image_reply(m_connection,
                                                xcb_get_image(m_connection,
                                                              XCB_IMAGE_FORMAT_Z_PIXMAP,
                                                              window,
                                                              static_cast<int16_t>(part.x()),
                                                              static_cast<int16_t>(part.y()),
                                                              static_cast<uint16_t>(part.width()),
                                                              static_cast<uint16_t>(part.height()),
                                                              ~0u),
                                                nullptr));
    // A 100 by 22 grab needs 8800 bytes at 4 bytes a pixel; a shorter reply gives a null image.
    if (!reply || xcb_get_image_data_length(reply.get()) < part.width() * part.height() * 4)
        return {};
    // 32 bits a pixel, blue first: the layout of an RGB32 image on this machine.
    const QImage view(xcb_get_image_data(reply.get()), part.width(), part.height(), QImage::Format_RGB32);
    // The view only borrows the reply's data, which is freed on return, so a copy is returned.
    return view.copy();
}

bool TestDesktop::XdoTool(const QStringList& arguments) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    // Blocks for up to 5 s; only a normal exit with code 0 counts as success.
    if (tool.waitForFinished(5000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        return true;
    // Said out: a refused argument (xdotool takes a negative coordinate for an option) fails every time,
    // which only xdotool's own words tell apart from a slow machine.
    qWarning().noquote() << "xdotool" << arguments.join(u' ') << "failed:"
                         << (tool.state() == QProcess::NotRunning ? QString::fromLocal8Bit(tool.readAllStandardError())
                                                                  : QStringLiteral("no end within 5 s"));
    return false;
}

void TestDesktop::ListenForMoveRequests()
{
    // A client message to the root window reaches every client that listens to the root's substructure.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // This sets the event mask of this connection alone on the root, replacing whatever mask it
    // had before.
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server listens for us before anything the test does next.
    Take(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    // Events queued before now are dropped, so only requests sent after this call count.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
    m_moveRequests.clear();
}

bool TestDesktop::MoveRequested(uint32_t window)
{
    const uint32_t moveResize = Atom("_NET_WM_MOVERESIZE");
    // Drains every queued event, keeping the target window of each _NET_WM_MOVERESIZE message and
    // freeing the rest unused.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks an event sent by a client, as these messages are; masking it off keeps
        // them.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == moveResize)
                m_moveRequests.push_back(message->window);
        }
        std::free(event);
    }
    // Heard requests stay in the list, so a later call still finds a window heard by an earlier
    // one.
    return std::find(m_moveRequests.begin(), m_moveRequests.end(), window) != m_moveRequests.end();
}
