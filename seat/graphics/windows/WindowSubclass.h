#pragma once

#include <cstdint>
#include <optional>

#include <QPointer>

#include "seat/graphics/windows/WindowMessages.h"
#include "seat/graphics/windows/WindowProcedures.h"

class QWidget;
struct GdiDc;
struct GdiRgn;

// Puts a procedure of the program in front of a window's procedure, keeps the one it replaced for
// CallOriginalProc, brackets the program's painting (BeginSubclassPaint / EndSubclassPaint on WM_PAINT)
// and shapes the window. Failures return false or 0 and leave their text in ErrorLogText. Window thread only.
class WindowSubclass final
{
public:
    WindowSubclass() = default;
    WindowSubclass(const WindowSubclass&) = default;
    WindowSubclass& operator=(const WindowSubclass&) = default;
    // The window's procedure is left as it is: the owner restores it first when the window outlives it.
    ~WindowSubclass() = default;

    // The procedure in place before the restore, or null when nothing was restored.
    WindowProc RestoreWindowProc();
    // Without a procedure the object only works on the window (painting, shapes).
    bool SubclassWindow(QWidget* window, WindowProc procedure = nullptr);
    // The window's device context for the WM_PAINT being handled (null for no window).
    GdiDc* BeginSubclassPaint();
    bool EndSubclassPaint();
    LResult CallOriginalProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
    // The region is copied into the window's shape and stays the caller's.
    bool SetWindowRegion(const GdiRgn* region, bool redraw = true);
    bool SetEllipseRegion(int32_t x, int32_t y, int32_t width, int32_t height, bool redraw = true);
    bool SetRoundRectRegion(int32_t x,
                            int32_t y,
                            int32_t width,
                            int32_t height,
                            int32_t cornerWidth,
                            int32_t cornerHeight,
                            bool redraw = true);

    QWidget* Window() const { return m_window.data(); }
    const SubclassPaintRecord& Paint() const { return m_paint; }

private:
    bool ApplyRegion(GdiRgn* region, const char* createFailure, bool redraw);

    WindowProc m_kept = nullptr;
    QPointer<QWidget> m_window;
    bool m_subclassed = false;
    SubclassPaintRecord m_paint;
};
