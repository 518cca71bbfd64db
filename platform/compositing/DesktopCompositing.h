#pragma once

// Whether the desktop composites windows, so that a translucent window shows what lies beneath it. On X11
// that is whether some program owns the compositing manager selection _NET_WM_CM_S0; Wayland always
// composites; any other platform (offscreen among them) is taken as not compositing. Needs a
// QGuiApplication; window thread only.
bool DesktopComposites();
