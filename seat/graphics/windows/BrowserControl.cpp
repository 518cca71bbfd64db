/*
 * Sends the messages of subclassed windows to their BrowserControl objects. ControlWindowProc
 * first offers each message to a per-window hook from WindowHookMap. It then offers WM_COMMAND and
 * WM_NOTIFY to child handlers in ChildHandlerMap, and only then passes the message to the object
 * found through ControlObjectMap. HandleMessage turns each message into a call of a stored program
 * handler or a virtual hook. It also reflects child notifications to the child's own object, and
 * hands any message left unanswered, with a zero result, to the window's previous procedure. An
 * object is bound to its window by CreateControlWindow, AttachDialogItem or AttachWindow. These
 * enter the object in ControlObjectMap and swap the procedure, and ReleaseWindow undoes every step
 * and clears all state so the object can be bound again.
 */
#include "seat/graphics/windows/BrowserControl.h"

#include <vector>

#include <QCursor>
#include <QWidget>

#include "seat/graphics/windows/ControlMaps.h"
#include "seat/graphics/windows/ControlWindows.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "seat/winapi/fonts/GdiFont.h"

intptr_t CallHandler(
    ControlHandler handler, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7)
{
    return handler ? handler(a1, a2, a3, a4, a5, a6, a7) : 0;
}

namespace {

BrowserControl* ObjectOf(QWidget* window)
{
    if (!ControlObjectMap || !window)
        return nullptr;
    // A zero entry comes back as null, which sends the message to DefWindowProc.
    return reinterpret_cast<BrowserControl*>(ControlObjectMap->FindEntry(WindowKeyOf(window)));
}

ControlHandler HandlerIn(IntHashTable* map, int32_t key)
{
    return map ? reinterpret_cast<ControlHandler>(map->FindEntry(key)) : nullptr;
}

} // namespace

LResult ControlWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    // A quit message skips hooks and child handlers and goes straight to the object or
    // DefWindowProc.
    if (message != Wm::Quit) {
        if (const ControlHandler hook = HandlerIn(WindowHookMap, WindowKeyOf(window))) {
            // A hook gets the message as it came; window handles travel as window keys.
            if (const intptr_t r =
                    CallHandler(hook, WindowKeyOf(window), message, static_cast<intptr_t>(wParam), lParam))
                return r;
        }
        if (message == Wm::Command) {
            // For a command, lParam is the child's window key and wParam packs the code and the
            // id: for example, 0x00010005 calls the handler with code 1 and id 5.
            if (const ControlHandler h = HandlerIn(ChildHandlerMap, static_cast<int32_t>(lParam))) {
                if (const intptr_t r = CallHandler(h,
                                                   lParam,
                                                   HighWord(static_cast<intptr_t>(wParam)),
                                                   LowWord(static_cast<intptr_t>(wParam)),
                                                   lParam))
                    return r;
            }
        }
        if (message == Wm::Notify && lParam) {
            // lParam points at the notification record; its header is copied before sender and
            // code are read from it.
            const NotifyHeader header = *reinterpret_cast<const NotifyHeader*>(lParam);
            if (const ControlHandler h = HandlerIn(ChildHandlerMap, header.sender)) {
                if (const intptr_t r = CallHandler(h, header.sender, header.code, header.id, lParam))
                    return r;
            }
        }
    }
    BrowserControl* object = ObjectOf(window);
    if (!object)
        return DefWindowProc(window, message, wParam, lParam);
    return object->HandleMessage(window, message, wParam, lParam);
}

BrowserControl::BrowserControl() = default;

BrowserControl::~BrowserControl()
{
    // QPointer::data() is null once the widget has been deleted, and ReleaseWindow then returns at
    // once, leaving the entry for the next line to remove.
    ReleaseWindow(m_window.data());
    // A window destroyed behind the object's back leaves its entry behind; it must not outlive the object.
    ForgetWindowEntry();
}

intptr_t BrowserControl::Call(Handler which, intptr_t a1, intptr_t a2, intptr_t a3)
{
    return CallHandler(m_handlers[which], a1, a2, a3);
}

LResult BrowserControl::HandleMessage(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    const int32_t x = MouseX(lParam);
    const int32_t y = HighWord(lParam);
    const auto wide = static_cast<intptr_t>(wParam);
    // A handler's non-zero result is the message's; otherwise the message goes on to what came before.
    const auto answered = [](intptr_t r) { return r != 0; };
    intptr_t r = 0;
    switch (message) {
    case Wm::NcDestroy: {
        // Kept before ReleaseWindow, which sets m_previousProc to null; without the copy, the
        // destroy message would always go to QtWindowProc.
        const WindowProc previous = m_previousProc;
        ReleaseWindow(window);
        return CallWindowProc(previous ? previous : &QtWindowProc, window, message, wParam, lParam);
    }
    case Wm::LButtonDown:
        OnLeftButtonDownHook(window, lParam);
        r = Call(LeftDown, x, y, GetModifierKeys());
        break;
    case Wm::LButtonUp:
        OnLeftButtonUpHook(window, lParam);
        r = Call(LeftUp, x, y, GetModifierKeys());
        break;
    case Wm::LButtonDoubleClick:
        OnLeftDoubleClickHook(window, lParam);
        r = Call(LeftDoubleClick, x, y, GetModifierKeys());
        break;
    case Wm::RButtonDown:
        r = Call(RightDown, x, y, GetModifierKeys());
        break;
    case Wm::RButtonUp:
        r = Call(RightUp, x, y, GetModifierKeys());
        break;
    case Wm::MouseMove:
        // A non-zero result here means the MouseEnter handler answered, and the message ends with
        // 0 at once: neither the MouseMove handler nor the previous procedure sees this move.
        if (OnMouseMoveTrack(window, x, y))
            return 0;
        r = Call(MouseMove, x, y, GetModifierKeys());
        break;
    case Wm::SetFocus:
        // Focus results are discarded, so r stays 0 and the previous procedure still gets these
        // messages.
        Call(FocusGained);
        break;
    case Wm::KillFocus:
        Call(FocusLost);
        break;
    case Wm::KeyDown:
        OnKeyDownHook(window, wParam);
        r = Call(KeyDown, wide, GetModifierKeys());
        break;
    case Wm::KeyUp:
        r = Call(KeyUp, wide, GetModifierKeys());
        break;
    case Wm::MouseWheel:
        r = Call(Wheel, HighWord(wide), GetModifierKeys());
        break;
    case Wm::Char:
        r = Call(Char, wide);
        break;
    case Wm::SetCursor:
        r = OnSetCursor(window, message, wParam, lParam);
        break;
    case Wm::Paint:
        if (m_handlers[Paint]) {
            SubclassPaintRecord paint;
            BeginPaint(window, &paint);
            const QRect& area = paint.paint;
            // QRect's right() and bottom() are the last pixel inside the rectangle, so adding 1
            // gives exclusive edges: an area at (0,0) of 100 by 50 reaches the handler as 0, 0,
            // 100, 50.
            r = CallHandler(m_handlers[Paint],
                            reinterpret_cast<intptr_t>(paint.dc),
                            area.left(),
                            area.top(),
                            area.right() + 1,
                            area.bottom() + 1);
            // EndPaint runs whatever the handler returned; only a non-zero result skips
            // OnPaintHook.
            EndPaint(window, &paint);
            if (answered(r))
                return r;
        }
        r = OnPaintHook(window);
        break;
    case Wm::EraseBackground:
        r = OnEraseBackground(window, wParam);
        break;
    case Wm::HScroll:
    case Wm::VScroll:
        // lParam is the scroll bar's window key; the scroll bar's own object gets the code from
        // the low word and the position from the high word.
        if (BrowserControl* child = ObjectOf(WindowFromKey(static_cast<int32_t>(lParam))))
            r = child->OnReflectedScroll(LowWord(wide), HighWord(wide), WindowFromKey(static_cast<int32_t>(lParam)));
        break;
    case Wm::Command:
        if (BrowserControl* child = ObjectOf(WindowFromKey(static_cast<int32_t>(lParam))))
            r = child->OnReflectedCommand(
                window, WindowFromKey(static_cast<int32_t>(lParam)), HighWord(wide), LowWord(wide));
        break;
    case Wm::Notify:
        if (lParam) {
            const NotifyHeader header = *reinterpret_cast<const NotifyHeader*>(lParam);
            QWidget* child = nullptr;
            // For a tooltip text request, id is a tool id that TooltipToolMap turns into a window
            // key; id 0 or no map leaves child null, so the request is not reflected.
            if (header.code == TtnNeedTextA) {
                if (header.id != 0 && TooltipToolMap)
                    child =
                        WindowFromKey(static_cast<int32_t>(TooltipToolMap->FindEntry(static_cast<int32_t>(header.id))));
            } else {
                child = WindowFromKey(header.sender);
            }
            if (BrowserControl* object = ObjectOf(child))
                r = object->OnReflectedNotify(window, WindowFromKey(header.sender), header.code, header.id, lParam);
        }
        break;
    case Wm::DrawItem:
        if (lParam) {
            const DrawItemHeader header = *reinterpret_cast<const DrawItemHeader*>(lParam);
            if (BrowserControl* child = ObjectOf(WindowFromKey(header.item)))
                r = child->OnReflectedDrawItem(wParam, lParam);
        }
        break;
    case Wm::DropFiles:
        if (m_handlers[FilesDropped]) {
            QByteArray text;
            // Passing 0xFFFFFFFF as the index asks only for the number of dropped files.
            const uint32_t count = DragQueryFile(wParam, 0xFFFFFFFFu, nullptr, 0);
            for (uint32_t i = 0; i < count; ++i) {
                char buffer[260] = {};
                DragQueryFile(wParam, i, buffer, sizeof buffer);
                // Names are joined with "\r\n" and nothing follows the last one: the files a and b
                // give "a\r\nb".
                text += buffer;
                if (i + 1 < count)
                    text += "\r\n";
            }
            // The drop is finished before the handler runs; the text pointer it receives is valid
            // only until this case ends, and its result is not used.
            DragFinish(wParam);
            Call(FilesDropped, reinterpret_cast<intptr_t>(text.constData()));
        }
        break;
    case Wm::MouseLeave:
        r = OnMouseLeave(window);
        break;
    case Wm::Moving:
        r = OnMoving(window, lParam);
        break;
    case Wm::Move:
        r = OnMoveHook(window, x, y);
        break;
    case Wm::Size:
        // The size comes from lParam as low and high words, and nothing here makes the message
        // count as answered.
        OnSizeHook(LowWord(lParam), HighWord(lParam));
        break;
    default:
        // Every colour message in this range carries the child's window key in lParam and the
        // device context in wParam.
        if (message >= Wm::CtlColorMsgBox && message <= Wm::CtlColorStatic) {
            if (BrowserControl* child = ObjectOf(WindowFromKey(static_cast<int32_t>(lParam))))
                r = child->OnReflectedCtlColor(WindowFromKey(static_cast<int32_t>(lParam)), wParam);
        }
        break;
    }
    if (answered(r))
        return r;
    // QtWindowProc stands in when no previous procedure was recorded, as when another object had
    // already subclassed the window.
    return CallWindowProc(m_previousProc ? m_previousProc : &QtWindowProc, window, message, wParam, lParam);
}

LResult BrowserControl::CallDefWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

LResult BrowserControl::IgnoreMessage(QWidget*, uint32_t, WParam, LParam)
{
    return 0;
}

LResult BrowserControl::CallDefMdiChildProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

LResult BrowserControl::CallDefWindowProc2(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

intptr_t BrowserControl::OnReflectedCommand(QWidget*, QWidget*, int32_t, int32_t)
{
    return 0;
}

intptr_t BrowserControl::OnReflectedNotify(QWidget*, QWidget*, int32_t, intptr_t, LParam)
{
    return 0;
}

intptr_t BrowserControl::OnReflectedCtlColor(QWidget*, WParam)
{
    return 0;
}

intptr_t BrowserControl::OnSetCursor(QWidget* window, uint32_t, WParam wParam, LParam lParam)
{
    // Only a client-area hit on this window itself, with a cursor set, is answered; a non-zero
    // result stops the previous procedure from setting its own cursor.
    if (m_cursor && LowWord(lParam) == HtClient && wParam == static_cast<WParam>(WindowKeyOf(window)) && window) {
        window->setCursor(*m_cursor);
        return 1;
    }
    return 0;
}

intptr_t BrowserControl::OnPaintHook(QWidget*)
{
    return 0;
}

intptr_t BrowserControl::OnEraseBackground(QWidget*, WParam)
{
    return 0;
}

intptr_t BrowserControl::OnReflectedScroll(int32_t, int32_t, QWidget*)
{
    return 0;
}

intptr_t BrowserControl::OnMouseMoveTrack(QWidget* window, int32_t, int32_t)
{
    // Tracking starts only on the first move after entering, and only while a MouseEnter handler
    // is stored; m_hovering is cleared again in OnMouseLeave.
    if (!m_handlers[MouseEnter] || m_hovering)
        return 0;
    m_hovering = true;
    // Asks for the leave message that later reaches OnMouseLeave.
    TrackMouseLeave(window);
    return Call(MouseEnter) ? 1 : 0;
}

intptr_t BrowserControl::OnReflectedDrawItem(WParam, LParam)
{
    // Unlike the other reflected hooks, the default answers, so a child's draw-item message never
    // reaches the parent's previous procedure.
    return 1;
}

intptr_t BrowserControl::OnMouseLeave(QWidget*)
{
    m_hovering = false;
    return Call(MouseLeave) ? 1 : 0;
}

void BrowserControl::OnLeftButtonDownHook(QWidget*, LParam) {}

void BrowserControl::OnLeftDoubleClickHook(QWidget*, LParam) {}

void BrowserControl::OnKeyDownHook(QWidget*, WParam) {}

intptr_t BrowserControl::OnMoving(QWidget*, LParam)
{
    return 0;
}

intptr_t BrowserControl::OnMoveHook(QWidget*, int32_t, int32_t)
{
    return 0;
}

intptr_t BrowserControl::SpareHook(intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

void BrowserControl::OnLeftButtonUpHook(QWidget*, LParam) {}

void BrowserControl::OnSizeHook(int32_t, int32_t) {}

bool BrowserControl::RegisterControlWindow(QWidget* window)
{
    // The procedure is swapped only once the object has its entry, so ControlWindowProc can always
    // find it.
    if (!EnterWindowEntry(window))
        return false;
    SubclassControlWindow(window);
    return true;
}

bool BrowserControl::EnterWindowEntry(QWidget* window)
{
    const int32_t key = WindowKeyOf(window);
    // Entries are made for a key even when it already has one; m_windowKey is recorded only on
    // success, so ForgetWindowEntry touches nothing after a failed insert.
    if (!ControlObjectMap || !ControlObjectMap->InsertEntry(key, reinterpret_cast<intptr_t>(this), 0))
        return false;
    m_windowKey = key;
    return true;
}

void BrowserControl::ForgetWindowEntry()
{
    // Only this object's entry: another object that took the same window keeps its own. Entries of one
    // key are found in the order they were made, so the others go back in that order.
    if (ControlObjectMap && m_windowKey != 0) {
        std::vector<IntHashTable::Value> others;
        // The loop ends when FindEntry gives 0; for entries A, this object and B, it removes all
        // three and keeps A and B to put back.
        while (const IntHashTable::Value object = ControlObjectMap->FindEntry(m_windowKey)) {
            ControlObjectMap->RemoveEntry(m_windowKey);
            if (object != reinterpret_cast<intptr_t>(this))
                others.push_back(object);
        }
        for (const IntHashTable::Value object : others)
            ControlObjectMap->InsertEntry(m_windowKey, object, 0);
    }
    m_windowKey = 0;
}

void BrowserControl::SubclassControlWindow(QWidget* window)
{
    // A window that already runs ControlWindowProc is left alone, so m_previousProc can never be
    // ControlWindowProc itself, which would loop forever.
    if (GetWindowProc(window) == &ControlWindowProc)
        return;
    m_window = window;
    m_previousProc = SetWindowProc(window, &ControlWindowProc);
}

void BrowserControl::ReleaseWindow(QWidget* window)
{
    if (!window)
        return;
    DisconnectBrowserEvents();
    // The old procedure is put back only while the window still exists.
    if (m_previousProc && IsWindow(window))
        SetWindowProc(window, m_previousProc);
    // Unlike the library we imitate, the window's entry goes too: a later window must never reach an
    // object that may be gone.
    ForgetWindowEntry();
    delete m_cursor;
    if (m_font)
        DeleteGdiFont(m_font);
    m_window = nullptr;
    m_previousProc = nullptr;
    m_cursor = nullptr;
    m_font = nullptr;
    // All handlers are cleared, so a window bound later does not inherit the old window's
    // handlers.
    std::fill(std::begin(m_handlers), std::end(m_handlers), nullptr);
    m_hovering = false;
}

QWidget* BrowserControl::CreateControlWindow(QWidget* parent,
                                             int32_t,
                                             const QByteArray& className,
                                             const QByteArray& windowName,
                                             int32_t style,
                                             int32_t x,
                                             int32_t y,
                                             int32_t width,
                                             int32_t height,
                                             int32_t id,
                                             intptr_t)
{
    // One object owns one window: a second create fails until the window is released.
    if (m_window)
        return nullptr;
    QWidget* window = CreateWindowEx(className, windowName, style, x, y, width, height, parent, id);
    if (!window)
        return nullptr;
    m_window = window;
    RegisterControlWindow(window);
    // The stock GUI font is sent with lParam 0, so the font is applied without a redraw.
    SendMessage(window, Wm::SetFont, reinterpret_cast<WParam>(GetStockGuiFont()), 0);
    return window;
}

void BrowserControl::DetachWindow()
{
    ReleaseWindow(m_window.data());
}

QWidget* BrowserControl::AttachDialogItem(QWidget* parent, int32_t id, bool setFont)
{
    if (m_window)
        return nullptr;
    QWidget* window = ChildWithId(parent, id);
    if (!window)
        return nullptr;
    m_window = window;
    EnterWindowEntry(window);
    SubclassControlWindow(window);
    if (setFont)
        SendMessage(window, Wm::SetFont, reinterpret_cast<WParam>(GetStockGuiFont()), 1);
    return window;
}

QWidget* BrowserControl::AttachWindow(QWidget* window)
{
    // Besides the one-window rule, a handle that is not a live window is refused before anything
    // is changed.
    if (m_window || !IsWindow(window))
        return nullptr;
    m_window = window;
    EnterWindowEntry(window);
    SubclassControlWindow(window);
    return window;
}

ControlHandler BrowserControl::Store(Handler which, ControlHandler handler)
{
    // which indexes m_handlers directly; a null handler removes the stored one, because
    // CallHandler gives 0 for null.
    m_handlers[which] = handler;
    return handler;
}

ControlHandler BrowserControl::SetLeftButtonDownHandler(ControlHandler h)
{
    return Store(LeftDown, h);
}
ControlHandler BrowserControl::SetLeftButtonUpHandler(ControlHandler h)
{
    return Store(LeftUp, h);
}
ControlHandler BrowserControl::SetLeftDoubleClickHandler(ControlHandler h)
{
    return Store(LeftDoubleClick, h);
}
ControlHandler BrowserControl::SetRightButtonDownHandler(ControlHandler h)
{
    return Store(RightDown, h);
}
ControlHandler BrowserControl::SetRightButtonUpHandler(ControlHandler h)
{
    return Store(RightUp, h);
}
ControlHandler BrowserControl::SetMouseMoveHandler(ControlHandler h)
{
    return Store(MouseMove, h);
}
ControlHandler BrowserControl::SetFocusGainedHandler(ControlHandler h)
{
    return Store(FocusGained, h);
}
ControlHandler BrowserControl::SetFocusLostHandler(ControlHandler h)
{
    return Store(FocusLost, h);
}
ControlHandler BrowserControl::SetKeyDownHandler(ControlHandler h)
{
    return Store(KeyDown, h);
}
ControlHandler BrowserControl::SetKeyUpHandler(ControlHandler h)
{
    return Store(KeyUp, h);
}
ControlHandler BrowserControl::SetWheelHandler(ControlHandler h)
{
    return Store(Wheel, h);
}
ControlHandler BrowserControl::SetCharHandler(ControlHandler h)
{
    return Store(Char, h);
}
ControlHandler BrowserControl::SetFilesDroppedHandler(ControlHandler h)
{
    return Store(FilesDropped, h);
}
ControlHandler BrowserControl::SetMouseEnterHandler(ControlHandler h)
{
    return Store(MouseEnter, h);
}
ControlHandler BrowserControl::SetMouseLeaveHandler(ControlHandler h)
{
    return Store(MouseLeave, h);
}
ControlHandler BrowserControl::SetPaintHandler(ControlHandler h)
{
    return Store(Paint, h);
}
