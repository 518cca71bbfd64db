/*
 * Decides whether the desktop composites by the platform plugin's name. On xcb it asks the X
 * server, through Qt's native X11 connection, whether the compositing selection has an owner.
 * Names starting with "wayland" count as compositing, and every other platform counts as not.
 */
#include "platform/compositing/DesktopCompositing.h"

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

#include <QGuiApplication>

namespace {

bool X11SelectionOwned(xcb_connection_t* connection)
{
    static constexpr char name[] = "_NET_WM_CM_S0";
    // The length leaves out the terminating NUL, and 1 asks only for an existing atom.
    const xcb_intern_atom_cookie_t atomCookie = xcb_intern_atom(connection, 1, sizeof name - 1, name);
    // xcb allocates each reply with malloc, so std::free releases it; an error gives a null reply,
    // read as false.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    // Only_if_exists: no atom means no program has ever asked for the selection.
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const xcb_get_selection_owner_cookie_t ownerCookie = xcb_get_selection_owner(connection, atom->atom);
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, ownerCookie, nullptr), &std::free);
    // A reply with no owner window means no compositing manager is running.
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace

bool DesktopComposites()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb") {
        // With no application object or no X11 interface, the answer is false.
        const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return x11 && x11->connection() && X11SelectionOwned(x11->connection());
    }
    return platform.startsWith(u"wayland");
}
