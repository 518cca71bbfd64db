#pragma once

#include <cstdint>

#include <QByteArray>
#include <QRect>

#include "seat/graphics/windows/WindowMessages.h"

class QWidget;
struct GdiDc;
struct GdiFont;

// Our window layer over Qt widgets. Every window has a procedure chain whose first procedure is Qt's own
// handling; a procedure put in front (SetWindowProc) receives the window's Qt events translated into the
// messages they stand for (see MessageTranslation) and decides, by passing a message on to Qt's handling or
// not, whether Qt still sees the event. Window thread only.

// The window's key: a non-zero number given on first use and never given again; 0 for no window.
int32_t WindowKeyOf(QWidget* window);
// The window of a key while it exists, otherwise null.
QWidget* WindowFromKey(int32_t key);
// True for a window that has not been destroyed.
bool IsWindow(QWidget* window);

// Qt's own handling: for the message being routed it lets Qt handle the event (the result is 0); a message
// that Qt never produced gets what the default procedure does with it: WM_CLOSE closes, WM_SETFONT and
// WM_GETFONT keep the font, WM_SETREDRAW stops or resumes painting; anything else gives 0.
LResult QtWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
inline LResult DefWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    return QtWindowProc(window, message, wParam, lParam);
}
// The window's first procedure; null for no window.
WindowProc GetWindowProc(QWidget* window);
// Puts procedure in place of the window's procedure and returns the one it replaced; null (nothing
// changed) for no window or no procedure.
WindowProc SetWindowProc(QWidget* window, WindowProc procedure);
// procedure(window, ...); 0 for no procedure.
LResult CallWindowProc(WindowProc procedure, QWidget* window, uint32_t message, WParam wParam, LParam lParam);
// Runs the window's procedure chain now; 0 for no window.
LResult SendMessage(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
// Runs it at the next turn of the event loop, if the window still exists then; false for no window.
bool PostMessage(QWidget* window, uint32_t message, WParam wParam, LParam lParam);

// Named values kept with a window until it is destroyed. SetProp is false for no window or no name;
// GetProp and RemoveProp give the value (0 when absent); RemoveProp forgets it.
bool SetProp(QWidget* window, const QByteArray& name, intptr_t value);
intptr_t GetProp(QWidget* window, const QByteArray& name);
intptr_t RemoveProp(QWidget* window, const QByteArray& name);

// Asks for one WM_MOUSELEAVE when the pointer next leaves the window; false for no window.
bool TrackMouseLeave(QWidget* window);
// Lets files be dropped on the window (WM_DROPFILES) or not.
bool DragAcceptFiles(QWidget* window, bool accept);
// The dropped files of a WM_DROPFILES wParam: index 0xFFFFFFFF gives the count; otherwise the path's GBK
// bytes are copied into buffer (at most size − 1 and a zero) and the path's length is the result.
uint32_t DragQueryFile(WParam drop, uint32_t index, char* buffer, uint32_t size);
void DragFinish(WParam drop);

// 1 Ctrl, 2 Shift, 4 Alt, as held when the message being routed happened (or now, outside a message).
int32_t GetModifierKeys();

// A window's paint record between BeginPaint and EndPaint (PAINTSTRUCT).
struct SubclassPaintRecord
{
    GdiDc* dc = nullptr;
    int32_t erase = 0;
    QRect paint; // the area to paint in client coordinates; empty outside WM_PAINT
    int32_t restore = 0;
    int32_t incrementalUpdate = 0;
    uint8_t reserved[32] = {};
};
// The window's device context with the area of the WM_PAINT being routed; null for no window.
GdiDc* BeginPaint(QWidget* window, SubclassPaintRecord* record);
bool EndPaint(QWidget* window, SubclassPaintRecord* record);

// The font WM_SETFONT gave the window (null when none).
GdiFont* WindowFont(QWidget* window);
