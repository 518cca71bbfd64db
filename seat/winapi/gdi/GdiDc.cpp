/*
 * Creates, sets up and frees device contexts and reads or writes their pixels. Each new DC starts
 * with the stock black pen, white brush and GUI font, and a memory DC also with the stock bitmap;
 * pens, brushes and bitmaps carry selection counts that NewDc, Swap and FreeDc keep in step, and a
 * counted bitmap can be selected into only one memory DC at a time unless it is stock. DcImage
 * maps a DC to the picture it draws on, and writers call DcChanged afterwards so a window's frame
 * is told. Screen DCs have no picture.
 */
#include "seat/winapi/gdi/GdiDc.h"

#include <atomic>

#include <QGuiApplication>
#include <QScreen>

#include "seat/winapi/gdi/GdiWindowFrame.h"

namespace {

// Memory device contexts need no window, so nothing ties them to the window thread.
std::atomic<int32_t> g_liveDcs{0};

GdiDc* NewDc(GdiDc::Kind kind, QObject* window)
{
    auto* dc = new GdiDc;
    dc->kind = kind;
    dc->window = window;
    dc->pen = GetStockPen(GdiStock::BlackPen);
    dc->brush = GetStockBrush(GdiStock::WhiteBrush);
    dc->font = GetStockGuiFont();
    // Only pen, brush and bitmap are counted; a font's selection is never counted.
    dc->pen->selections++;
    dc->brush->selections++;
    if (kind == GdiDc::Kind::Memory) {
        dc->bitmap = StockBitmap();
        dc->bitmap->selections++;
    }
    ++g_liveDcs;
    return dc;
}

void FreeDc(GdiDc* dc)
{
    // Counts are dropped for whatever is selected at the time, not for the stock objects chosen at
    // creation.
    dc->pen->selections--;
    dc->brush->selections--;
    if (dc->bitmap) {
        dc->bitmap->selections--;
    }
    --g_liveDcs;
    delete dc;
}

template <typename T> T* Swap(T*& slot, T* object)
{
    T* previous = slot;
    // The slot must not be null; NewDc fills every slot that Swap is used on.
    previous->selections--;
    object->selections++;
    slot = object;
    return previous;
}

QSize ScreenSize()
{
    // Without a GUI application, as under a plain QCoreApplication, there is no screen, the size
    // is empty and the metrics read 0.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return QSize();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

GdiDc* GetDC(QObject* window)
{
    if (!window) {
        // A null window gives a screen device context, which has no picture for DcImage.
        return NewDc(GdiDc::Kind::Screen, nullptr);
    }
    // The window's frame is fetched now and not kept; DcImage and DcChanged fetch it again on each
    // use.
    GdiWindowFrame::Of(window);
    return NewDc(GdiDc::Kind::Window, window);
}

int32_t ReleaseDC(QObject* window, GdiDc* dc)
{
    // Memory device contexts go through DeleteDC instead; the window must match the DC's own, null
    // for a screen one.
    if (!dc || dc->kind == GdiDc::Kind::Memory || dc->window != window) {
        return 0;
    }
    FreeDc(dc);
    return 1;
}

GdiDc* CreateCompatibleDC(GdiDc*)
{
    return NewDc(GdiDc::Kind::Memory, nullptr);
}

bool DeleteDC(GdiDc* dc)
{
    if (!dc || dc->kind != GdiDc::Kind::Memory) {
        return false;
    }
    FreeDc(dc);
    return true;
}

int32_t LiveDeviceContexts()
{
    return g_liveDcs.load();
}

QObject* WindowFromDC(GdiDc* dc)
{
    return dc ? dc->window.data() : nullptr;
}

bool GetWindowRect(QObject* window, WinRect* rect)
{
    QRect box;
    const GdiWindowHost* host = CurrentGdiWindowHost();
    if (!window || !rect || !host || !host->ScreenBox(window, &box)) {
        return false;
    }
    *rect = WinRect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    return true;
}

int32_t GetSystemMetrics(int32_t index)
{
    switch (index) {
    case GdiMetric::ScreenWidth:
        return ScreenSize().width();
    case GdiMetric::ScreenHeight:
        return ScreenSize().height();
    default:
        return 0;
    }
}

GdiBitmap* CreateCompatibleBitmap(GdiDc* dc, int32_t width, int32_t height)
{
    return dc ? CreateBitmap32(width, height) : nullptr;
}

GdiBitmap* SelectObject(GdiDc* dc, GdiBitmap* bitmap)
{
    if (!dc || !bitmap || dc->kind != GdiDc::Kind::Memory) {
        return nullptr;
    }
    // Reselecting the current bitmap leaves the counts alone.
    if (bitmap == dc->bitmap) {
        return bitmap;
    }
    // A bitmap is drawn on by one device context at a time; the stock bitmap is shared by all.
    if (bitmap->selections > 0 && !bitmap->stock) {
        return nullptr;
    }
    return Swap(dc->bitmap, bitmap);
}

GdiPen* SelectObject(GdiDc* dc, GdiPen* pen)
{
    return dc && pen ? Swap(dc->pen, pen) : nullptr;
}

GdiBrush* SelectObject(GdiDc* dc, GdiBrush* brush)
{
    return dc && brush ? Swap(dc->brush, brush) : nullptr;
}

GdiFont* SelectObject(GdiDc* dc, GdiFont* font)
{
    if (!dc || !font) {
        return nullptr;
    }
    GdiFont* previous = dc->font;
    dc->font = font;
    return previous;
}

int32_t SetBkMode(GdiDc* dc, int32_t mode)
{
    // Unknown modes are refused with 0 and leave the mode as it was.
    if (!dc || (mode != GdiBackMode::Transparent && mode != GdiBackMode::Opaque)) {
        return 0;
    }
    const int32_t previous = dc->backMode;
    dc->backMode = mode;
    return previous;
}

int32_t GetBkMode(GdiDc* dc)
{
    return dc ? dc->backMode : 0;
}

uint32_t SetBkColor(GdiDc* dc, uint32_t colour)
{
    if (!dc) {
        return ClrInvalid;
    }
    const uint32_t previous = dc->backColour;
    // The top byte of a COLORREF is dropped.
    dc->backColour = colour & 0x00FFFFFF;
    return previous;
}

uint32_t SetTextColor(GdiDc* dc, uint32_t colour)
{
    if (!dc) {
        return ClrInvalid;
    }
    const uint32_t previous = dc->textColour;
    dc->textColour = colour & 0x00FFFFFF;
    return previous;
}

uint32_t GetTextColor(GdiDc* dc)
{
    return dc ? dc->textColour : ClrInvalid;
}

uint32_t GetPixel(GdiDc* dc, int32_t x, int32_t y)
{
    const QImage* image = DcImage(dc);
    // valid() is false for points outside the picture and for a null image.
    if (!image || !image->valid(x, y)) {
        return ClrInvalid;
    }
    return QRgbToColorRef(image->pixel(x, y));
}

bool SetPixelV(GdiDc* dc, int32_t x, int32_t y, uint32_t colour)
{
    QImage* image = DcImage(dc);
    if (!image || !image->valid(x, y)) {
        return false;
    }
    image->setPixel(x, y, ColorRefToQColor(colour).rgb());
    DcChanged(dc);
    return true;
}

QImage* DcImage(GdiDc* dc)
{
    if (!dc) {
        return nullptr;
    }
    switch (dc->kind) {
    case GdiDc::Kind::Memory:
        return &dc->bitmap->image;
    case GdiDc::Kind::Window:
        // A window DC whose window pointer is null has no picture.
        return dc->window ? &GdiWindowFrame::Of(dc->window)->Picture() : nullptr;
    case GdiDc::Kind::Screen:
        break;
    }
    return nullptr;
}

void DcChanged(GdiDc* dc)
{
    if (dc && dc->kind == GdiDc::Kind::Window && dc->window) {
        GdiWindowFrame::Of(dc->window)->Changed();
    }
}
