/*
 * Builds the off-screen surface, copies it onto its target and releases it. Every public creation
 * method funnels into Create, which takes a target device context and makes a memory context
 * compatible with it. The target comes either from GetDC on a window, which the surface then owns,
 * or from the caller, which it never owns. Create then sizes and selects a compatible bitmap by
 * creation kind, and wraps the memory context in a GDI+ Graphics installed as the native handle.
 * The Present methods blit from the memory context at the origin that MoveOrigin shifts;
 * PresentToWindow alone starts at 0,0. FreeSurface undoes a creation in reverse and runs from the
 * destructor and move assignment.
 */
#include "seat/graphics/surface/Surface.h"

#include <utility>

#include <QWidget>

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/graphics/surface/SurfaceFailure.h"
#include "seat/winapi/graphics/GpGraphics.h"

namespace {

// Only the first three kinds get their own sizing in Create; FromDc, like any unlisted value,
// falls to the default branch and is sized by the window rectangle.
enum CreationKind { FromWindowHandle = 12, FromWindowHandleSized = 15, FromDcSized = 16, FromDc = 17 };

// Fixed failure texts passed to AppendFailure, one per failing step; the API call each names in
// ASCII is the one whose zero result reports it.
const char GetDcFailed[] = "获取设备句柄失败（GetDC()结果为0）请检查提供的窗口句柄是否有误。";
const char NullDc[] =
    "您提供的设备句柄为0(图形.创建_自设备句柄(此处您提供的是一个值为0的整数))请检查您获得设备句柄的方法";
const char MemoryDcFailed[] = "创建内存设备句柄失败（CreateCompatibleDC()结果为0）";
const char BitmapFailed[] = "创建设备位图失败（CreateCompatibleBitmap()结果为0）";
const char SelectFailed[] = "选入位图到内存设备失败（SelectObject()结果为0）";
const char BitBltFailed[] = "将内存设备场景内容复制到窗口设备场景失败(BitBlt()返回值为0)请检查图形是否创建成功";
const char AlphaBlendFailed[] = "将内存设备场景内容复制到窗口设备场景失败(AlphaBlend()返回值为0)请检查图形是否创建成功";
const char AlphaOutOfRange[] = "透明度超出0-255的取值范围，请检查";

} // namespace

图形::~图形()
{
    // A never-created or moved-from surface has all handles null, so FreeSurface then releases
    // nothing.
    FreeSurface();
}

图形::图形(图形&& other) noexcept
{
    MoveFrom(other);
}

图形& 图形::operator=(图形&& other) noexcept
{
    // Without this test a self-move would free the surface's handles and then take over the nulls
    // left behind.
    if (this != &other) {
        FreeSurface();
        MoveFrom(other);
    }
    return *this;
}

void 图形::MoveFrom(图形& other)
{
    // Each field is taken and the source reset, so the source's destructor releases nothing;
    // m_graphics is never assigned except in OnNativeHandleSet, from the handle passed to it.
    m_targetDc = std::exchange(other.m_targetDc, nullptr);
    m_memoryDc = std::exchange(other.m_memoryDc, nullptr);
    m_bitmap = std::exchange(other.m_bitmap, nullptr);
    m_oldBitmap = std::exchange(other.m_oldBitmap, nullptr);
    m_window = std::exchange(other.m_window, nullptr);
    m_windowRect = std::exchange(other.m_windowRect, GdiRect());
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_originX = std::exchange(other.m_originX, 0);
    m_originY = std::exchange(other.m_originY, 0);
    m_ownsTargetDc = std::exchange(other.m_ownsTargetDc, false);
    SetNativeHandle(other.GetNativeHandle());
    other.SetNativeHandle(nullptr);
}

void 图形::OnNativeHandleSet(GpObject* handle)
{
    // Null when the handle is null or not a GpGraphics, which is what FreeSurface tests before
    // deleting.
    m_graphics = dynamic_cast<GpGraphics*>(handle);
}

bool 图形::Create(bool fromWindow, QWidget* window, GdiDc* dc, int kind, int32_t width, int32_t height)
{
    // A window-based creation obtains its own context and so must release it later; a caller's
    // context is only borrowed.
    if (fromWindow) {
        m_window = window;
        m_targetDc = GetDC(window);
        if (!m_targetDc) {
            return AppendFailure(GetDcFailed);
        }
        m_ownsTargetDc = true;
    } else {
        m_targetDc = dc;
        m_ownsTargetDc = false;
        // The window is recovered from the context so that its rectangle can size the surface and
        // every full presentation.
        m_window = qobject_cast<QWidget*>(WindowFromDC(dc));
        if (!dc) {
            return AppendFailure(NullDc);
        }
    }
    m_memoryDc = CreateCompatibleDC(m_targetDc);
    if (!m_memoryDc) {
        return AppendFailure(MemoryDcFailed);
    }
    WinRect rect;
    // If GetWindowRect fails the rectangle keeps its previous value. Example: an 800x600 window at
    // (100, 50) gives (100, 50, 900, 650), so GetWindowWidth is 800 and GetWindowHeight 600.
    if (GetWindowRect(m_window, &rect)) {
        m_windowRect = GdiRect{rect.left, rect.top, rect.right, rect.bottom};
    }
    switch (kind) {
    case FromWindowHandle:
        m_width = GetWindowWidth();
        m_height = GetWindowHeight();
        if (!m_window) {
            // With no window, Right and Bottom become the screen size; the rectangle then spans
            // the screen only when Left and Top are 0.
            m_windowRect.Right = m_width = GetSystemMetrics(GdiMetric::ScreenWidth);
            m_windowRect.Bottom = m_height = GetSystemMetrics(GdiMetric::ScreenHeight);
        }
        break;
    case FromWindowHandleSized:
        if (!m_window) {
            m_windowRect.Right = GetSystemMetrics(GdiMetric::ScreenWidth);
            m_windowRect.Bottom = GetSystemMetrics(GdiMetric::ScreenHeight);
        }
        // The bitmap takes the given size while presentation still uses the window rectangle, so a
        // 1024x768 surface on an 800x600 window presents its upper-left 800x600.
        m_width = width;
        m_height = height;
        break;
    case FromDcSized:
        m_width = width;
        m_height = height;
        break;
    default:
        m_width = GetWindowWidth();
        m_height = GetWindowHeight();
        break;
    }
    // Made compatible with the target rather than the memory context, whose initial bitmap is a
    // one-pixel monochrome one, so the bitmap has the target's colour format.
    m_bitmap = CreateCompatibleBitmap(m_targetDc, m_width, m_height);
    if (!m_bitmap) {
        return AppendFailure(BitmapFailed);
    }
    // The memory context's previous bitmap is kept so it can be reselected before m_bitmap is
    // deleted; null here means the selection failed.
    m_oldBitmap = SelectObject(m_memoryDc, m_bitmap);
    GpGraphics* graphics = nullptr;
    GdipCreateFromHDC(m_memoryDc, &graphics);
    SetNativeHandle(graphics);
    // A transparent background keeps GDI text from painting a box behind its glyphs.
    SetBkMode(m_memoryDc, GdiBackMode::Transparent);
    // The selection is tested last; on failure the handles obtained so far stay in the members for
    // FreeSurface.
    return m_oldBitmap ? true : AppendFailure(SelectFailed);
}

bool 图形::CreateFromWindowHandle(QWidget* window)
{
    return Create(true, window, nullptr, FromWindowHandle, 0, 0);
}

bool 图形::CreateFromWindow(QWidget& window)
{
    return CreateFromWindowHandle(&window);
}

bool 图形::CreateFromWindowSized(QWidget& window, int32_t width, int32_t height)
{
    return CreateFromWindowHandleSized(&window, width, height);
}

bool 图形::CreateFromWindowHandleSized(QWidget* window, int32_t width, int32_t height)
{
    return Create(true, window, nullptr, FromWindowHandleSized, width, height);
}

bool 图形::CreateFromDcSized(GdiDc* dc, int32_t width, int32_t height)
{
    return Create(false, nullptr, dc, FromDcSized, width, height);
}

bool 图形::创建_自设备句柄(GdiDc* dc)
{
    return Create(false, nullptr, dc, FromDc, 0, 0);
}

bool 图形::PresentToWindow(std::optional<QWidget*> window, uint32_t rop)
{
    // A given window gets a context of its own, released right after the copy; the copy always
    // starts at 0,0 of the memory context, ignoring the origin.
    GdiDc* destination = window ? GetDC(*window) : m_targetDc;
    const bool copied = BitBlt(destination, 0, 0, GetWindowWidth(), GetWindowHeight(), m_memoryDc, 0, 0, rop);
    if (window) {
        ReleaseDC(*window, destination);
    }
    return copied ? true : AppendFailure(BitBltFailed);
}

bool 图形::PresentSurface(uint32_t rop)
{
    // Copies the window-rectangle size, starting at the origin, onto 0,0 of the target.
    if (!BitBlt(m_targetDc, 0, 0, GetWindowWidth(), GetWindowHeight(), m_memoryDc, m_originX, m_originY, rop)) {
        return AppendFailure(BitBltFailed);
    }
    return true;
}

void 图形::MoveOrigin(int32_t dx, int32_t dy)
{
    // Subtracting makes the move show in the presented picture: MoveOrigin(10, 5) on a zero origin
    // moves the source start to (-10, -5), shifting the picture 10 right and 5 down.
    m_originX -= dx;
    m_originY -= dy;
}

bool 图形::PresentRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop)
{
    // The rectangle is the destination; the source starts at the origin with the same size.
    if (!BitBlt(m_targetDc, x, y, width, height, m_memoryDc, m_originX, m_originY, rop)) {
        return AppendFailure(BitBltFailed);
    }
    return true;
}

bool 图形::PresentAlpha(int32_t x, int32_t y, int32_t width, int32_t height, int32_t alpha)
{
    // An alpha outside 0 to 255 is refused rather than cut to its low byte (256 would blend as 0).
    if (alpha < 0 || alpha > 255) {
        return AppendFailure(AlphaOutOfRange);
    }
    BlendFunction blend;
    blend.SourceConstantAlpha = static_cast<uint8_t>(alpha);
    // Source and destination sizes are equal, so the surface is blended without stretching.
    if (!AlphaBlend(m_targetDc, x, y, width, height, m_memoryDc, m_originX, m_originY, width, height, blend)) {
        return AppendFailure(AlphaBlendFailed);
    }
    return true;
}

bool 图形::FreeSurface()
{
    bool deleted = false;
    // The Graphics goes first, as it draws on the memory context deleted below.
    if (m_graphics) {
        deleted = Stored(GdipDeleteGraphics(m_graphics));
        SetNativeHandle(nullptr);
    }
    if (m_oldBitmap) {
        // The bitmap is taken out of the memory context before it is deleted, since GDI does not
        // delete a bitmap that is still selected.
        SelectObject(m_memoryDc, m_oldBitmap);
    }
    // What a creation obtained is released even when the creation failed part way; a device context
    // that the caller supplied stays the caller's.
    if (m_bitmap) {
        DeleteObject(m_bitmap);
    }
    if (m_memoryDc) {
        DeleteDC(m_memoryDc);
    }
    // Only a context this surface obtained with GetDC is released, through the window it came
    // from.
    if (m_targetDc && m_ownsTargetDc) {
        ReleaseDC(m_window, m_targetDc);
    }
    // All handles are reset so a second FreeSurface, such as the destructor after an explicit
    // call, releases nothing; window, rectangle, sizes and origin stay as they were.
    m_oldBitmap = nullptr;
    m_bitmap = nullptr;
    m_memoryDc = nullptr;
    m_targetDc = nullptr;
    m_ownsTargetDc = false;
    return deleted;
}
