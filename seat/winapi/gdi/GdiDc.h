#pragma once

#include <cstdint>

#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QPointer>

#include "seat/winapi/fonts/GdiFont.h"
#include "seat/winapi/gdi/GdiObjects.h"

// Device contexts of our GDI layer. A window handle is the window object itself (a QWidget above this
// layer, which shows its frame: see GdiWindowHost). A window's device context
// draws on a frame that the window keeps and shows (see GdiWindowFrame), so what is drawn appears at the
// next repaint; a memory device context draws on the bitmap selected into it; the screen's device
// context (GetDC of no window) has nothing to draw on, and every drawing call on it fails.

struct GdiDc
{
    enum class Kind { Window, Memory, Screen };

    Kind kind = Kind::Memory;
    QPointer<QObject> window;
    GdiBitmap* bitmap = nullptr; // memory device contexts only
    GdiPen* pen = nullptr;
    GdiBrush* brush = nullptr;
    GdiFont* font = nullptr;
    uint32_t textColour = 0;
    uint32_t backColour = 0xFFFFFF;
    int32_t backMode = 2; // OPAQUE
    QPoint position;
    // Path recording between BeginPath and EndPath; a closed path waits for FillPath or StrokePath.
    bool pathOpen = false;
    bool pathReady = false;
    QPainterPath path;
};

// GDI's RECT: right and bottom are outside the box.
struct WinRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

namespace GdiBackMode {
constexpr int32_t Transparent = 1;
constexpr int32_t Opaque = 2;
} // namespace GdiBackMode

namespace GdiMetric {
constexpr int32_t ScreenWidth = 0;  // SM_CXSCREEN
constexpr int32_t ScreenHeight = 1; // SM_CYSCREEN
} // namespace GdiMetric

// A new device context of the window (the screen for null); give it back with ReleaseDC.
GdiDc* GetDC(QObject* window);
// 1 when the device context was the window's and is now released, 0 otherwise.
int32_t ReleaseDC(QObject* window, GdiDc* dc);
// A memory device context holding the stock 1 x 1 bitmap; dc may be null (the screen).
GdiDc* CreateCompatibleDC(GdiDc* dc);
// Frees a memory device context; the objects selected into it become free to delete.
bool DeleteDC(GdiDc* dc);
QObject* WindowFromDC(GdiDc* dc);
// How many device contexts are out now: those GetDC (and so BeginPaint) and CreateCompatibleDC handed out
// that ReleaseDC or DeleteDC has not yet taken back. A painter that gives back what it takes leaves this
// where it found it. Counts the device contexts of every thread.
int32_t LiveDeviceContexts();
// The window's box in screen coordinates; false (rect untouched) for no window.
bool GetWindowRect(QObject* window, WinRect* rect);
int32_t GetSystemMetrics(int32_t index);
// A 32-bit bitmap; null for a null device context or a side that is negative or too large.
GdiBitmap* CreateCompatibleBitmap(GdiDc* dc, int32_t width, int32_t height);

// The object that was selected before, or null when the selection failed (bitmaps go into memory
// device contexts only, and into one at a time).
GdiBitmap* SelectObject(GdiDc* dc, GdiBitmap* bitmap);
GdiPen* SelectObject(GdiDc* dc, GdiPen* pen);
GdiBrush* SelectObject(GdiDc* dc, GdiBrush* brush);
GdiFont* SelectObject(GdiDc* dc, GdiFont* font);

// The previous mode, 0 on failure.
int32_t SetBkMode(GdiDc* dc, int32_t mode);
int32_t GetBkMode(GdiDc* dc);
// The previous colour, ClrInvalid on failure.
uint32_t SetBkColor(GdiDc* dc, uint32_t colour);
uint32_t SetTextColor(GdiDc* dc, uint32_t colour);
uint32_t GetTextColor(GdiDc* dc);

// ClrInvalid outside the picture or without one.
uint32_t GetPixel(GdiDc* dc, int32_t x, int32_t y);
bool SetPixelV(GdiDc* dc, int32_t x, int32_t y, uint32_t colour);

// The picture a device context draws on (null for the screen or a closed window), and the notice that
// it changed, which shows a window's frame again.
QImage* DcImage(GdiDc* dc);
void DcChanged(GdiDc* dc);
