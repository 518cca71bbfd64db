/*
 * Sets and undoes a window's subclassing, paints on it and shapes it. SubclassWindow records the
 * window in a guarded pointer and, given a procedure, swaps it in while keeping the replaced one
 * in m_kept for CallOriginalProc and RestoreWindowProc. The paint pair passes the stored window
 * and m_paint to BeginPaint and EndPaint. The region setters build a GDI region, hand it to
 * WindowShape::SetWindowRegion and then delete it, because the window keeps its own copy. Error
 * texts go into ErrorLogText as GBK bytes.
 */
#include "seat/graphics/windows/WindowSubclass.h"

#include <QWidget>

#include "common/GbkCodec.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/windows/WindowRegions.h"
#include "seat/winapi/gdi/GdiObjects.h"

namespace {

// The literals below are UTF-8 source text, and ErrorLogText receives GBK bytes, so each one is
// re-encoded here.
QByteArray GbkText(const char* text)
{
    return Gbk::Encode(QString::fromUtf8(text));
}

const char SetLongFailed[] = "设置窗口信息失败(SetWindowLongA()返回值为0)";
const char NoProcedure[] = "您未提供 窗口消息回调 子程序指针！";
const char SetRegionFailed[] = "设置窗口区域失败(SetWindowRgn()返回值为0)";

} // namespace

// Puts m_kept back only when a procedure was installed and the window still exists, since the
// QPointer turns null when the window is destroyed. The window is forgotten either way, so a
// second call returns null.
WindowProc WindowSubclass::RestoreWindowProc()
{
    WindowProc previous = nullptr;
    if (m_subclassed && m_window)
        previous = SetWindowProc(m_window.data(), m_kept);
    m_window = nullptr;
    return previous;
}

// An invalid window is recorded as null, so later painting and shaping calls see no window. With a
// procedure, that case fails the same way as a refused SetWindowProc.
bool WindowSubclass::SubclassWindow(QWidget* window, WindowProc procedure)
{
    // A handle of a destroyed window is only compared, never followed.
    const bool valid = IsWindow(window);
    m_window = valid ? window : nullptr;
    m_subclassed = false;
    if (!procedure)
        return true;
    // A null result means the swap failed. m_kept then still holds any earlier procedure, and
    // m_subclassed stays false.
    const WindowProc kept = valid ? SetWindowProc(window, procedure) : nullptr;
    if (!kept) {
        ErrorLogText = GbkText(SetLongFailed);
        return false;
    }
    m_kept = kept;
    m_subclassed = true;
    return true;
}

GdiDc* WindowSubclass::BeginSubclassPaint()
{
    return BeginPaint(m_window.data(), &m_paint);
}

bool WindowSubclass::EndSubclassPaint()
{
    return EndPaint(m_window.data(), &m_paint);
}

LResult WindowSubclass::CallOriginalProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    if (!m_subclassed) {
        ErrorLogText = GbkText(NoProcedure);
        return 0;
    }
    return CallWindowProc(m_kept, window, message, wParam, lParam);
}

bool WindowSubclass::SetWindowRegion(const GdiRgn* region, bool redraw)
{
    if (!WindowShape::SetWindowRegion(m_window.data(), region, redraw)) {
        ErrorLogText += GbkText(SetRegionFailed);
        return false;
    }
    return true;
}

// Takes ownership of region and deletes it after the window has copied it, whether the copy
// succeeded or not. A null region means its creation failed, and createFailure is logged.
bool WindowSubclass::ApplyRegion(GdiRgn* region, const char* createFailure, bool redraw)
{
    if (!region) {
        ErrorLogText += GbkText(createFailure);
        return false;
    }
    const bool applied = SetWindowRegion(region, redraw);
    DeleteObject(region);
    return applied;
}

// Width and height become the exclusive right and bottom edges: x = 10 with width = 20 spans 10 up
// to 30.
bool WindowSubclass::SetEllipseRegion(int32_t x, int32_t y, int32_t width, int32_t height, bool redraw)
{
    return ApplyRegion(
        CreateEllipticRgn(x, y, x + width, y + height), "创建椭圆区域失败(CreateEllipticRgn()返回值为0)", redraw);
}

bool WindowSubclass::SetRoundRectRegion(
    int32_t x, int32_t y, int32_t width, int32_t height, int32_t cornerWidth, int32_t cornerHeight, bool redraw)
{
    return ApplyRegion(WindowShape::CreateRoundRectRegion(x, y, x + width, y + height, cornerWidth, cornerHeight),
                       "创建圆角矩形区域失败(CreateRoundRectRgn()返回值为0)",
                       redraw);
}
