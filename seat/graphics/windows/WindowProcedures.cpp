/*
 * Keeps one record per window (key, procedure, properties, leave request, font) in a single
 * MessageRouter. Once a window gets a procedure other than QtWindowProc, the router filters its Qt
 * events and turns each into messages with TranslateEvent. It runs each message through
 * SendMessage with a Dispatch pushed, so that QtWindowProc, GetModifierKeys and BeginPaint can
 * tell which message is being routed. QtWindowProc marks the Dispatch as passed on, and Qt sees
 * the event only when every message it became was passed on. A window's record and key are dropped
 * when the window is destroyed.
 */
#include "seat/graphics/windows/WindowProcedures.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QWidget>

#include "common/GbkCodec.h"
#include "seat/graphics/windows/MessageTranslation.h"
#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/gdi/GdiText.h"

namespace {

// The events that a disabled window must not hear.
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Made by MessageRouter::Record on first need and removed when the window is destroyed. The
// procedure starts as QtWindowProc, and while it stays so the window's events are not routed.
struct WindowRecord
{
    // Taken from a counter that starts at 1 and only grows, so 0 always means no window and a key
    // never returns.
    int32_t key = 0;
    WindowProc procedure = &QtWindowProc;
    QHash<QByteArray, intptr_t> properties;
    // Set by TrackMouseLeave and cleared once a WM_MOUSELEAVE has been routed.
    bool leaveTracked = false;
    // The pointer WM_SETFONT gave; it is only stored here and nothing in this file deletes it.
    GdiFont* font = nullptr;
};

// The message being routed: whether it went on to Qt's handling, and what the event said about the keys
// and the area to paint.
struct Dispatch
{
    QWidget* window = nullptr;
    uint32_t message = 0;
    // Set by QtWindowProc when the chain reaches it for this window and message.
    bool passedOn = false;
    Qt::KeyboardModifiers modifiers;
    // The paint event's rectangle, read by BeginPaint; empty for other events.
    QRect paint;
};

// Sees the events of every window that has a procedure of ours and routes them through its chain.
class MessageRouter final : public QObject
{
public:
    // Made on the first call and never deleted, so the destroyed connections and the queued posts
    // always have a receiver.
    static MessageRouter& Instance()
    {
        static auto* router = new MessageRouter;
        return *router;
    }

    WindowRecord* Find(const QWidget* window)
    {
        const auto it = m_records.find(window);
        return it == m_records.end() ? nullptr : &it.value();
    }

    // Creates a record only for a pointer among QApplication::allWidgets, so a pointer that is
    // stale or not a widget gets no key.
    WindowRecord* Record(QWidget* window)
    {
        if (!window)
            return nullptr;
        if (WindowRecord* record = Find(window))
            return record;
        if (!QApplication::allWidgets().contains(window))
            return nullptr;
        WindowRecord& record = m_records[window];
        record.key = ++m_lastKey;
        m_windows.insert(record.key, window);
        // The lambda keeps the pointer only to look up the record when the signal fires.
        connect(window, &QObject::destroyed, this, [this, window] { OnDestroyed(window); });
        return &record;
    }

    // The QPointer turns null once the widget is gone, and an unknown key also gives null.
    QWidget* FromKey(int32_t key) const { return m_windows.value(key).data(); }

    void Watch(QWidget* window)
    {
        // Moves without a button arrive only while the window tracks the mouse.
        window->setMouseTracking(true);
        // Removing before installing leaves exactly one installation of this filter, placed where
        // Qt runs it before filters installed earlier.
        window->removeEventFilter(this);
        window->installEventFilter(this);
    }

    // A stack, because a procedure may send further messages while its own message is being
    // routed. Each nested send gets its own top entry.
    LResult Route(QWidget* window, const RoutedMessage& message, Dispatch& dispatch)
    {
        m_dispatches.push_back(&dispatch);
        const LResult result = SendMessage(window, message.message, message.wParam, message.lParam);
        m_dispatches.pop_back();
        return result;
    }

    // Only the innermost dispatch counts. For example, a procedure handling WM_KEYDOWN that sends
    // WM_CLOSE to the same window gets QtWindowProc's default close, not a pass-on.
    Dispatch* Current(QWidget* window, uint32_t message)
    {
        if (m_dispatches.empty())
            return nullptr;
        Dispatch* top = m_dispatches.back();
        return top->window == window && top->message == message ? top : nullptr;
    }
    Dispatch* Top() { return m_dispatches.empty() ? nullptr : m_dispatches.back(); }

protected:
    // Returning false lets Qt deliver the event; returning true swallows it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        WindowRecord* record = window ? Find(window) : nullptr;
        if (!record || record->procedure == &QtWindowProc)
            return false;
        // Drag enter and move are accepted for a window that takes drops, so that Qt goes on to
        // deliver the Drop. They are not translated into messages.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            if (window->acceptDrops())
                event->accept();
            return false;
        }
        // A disabled window hears no input, as in the window system we imitate; Qt then drops it too.
        if (!window->isEnabled() && IsInput(event->type()))
            return false;
        // Owns a drop's file list while its messages are routed; the address is their wParam, and
        // the list is freed when the filter returns.
        std::unique_ptr<DropFiles> drop;
        const std::vector<RoutedMessage> messages = TranslateEvent(window, event, record->leaveTracked, drop);
        if (messages.empty())
            return false;
        if (messages.front().message == Wm::MouseLeave)
            record->leaveTracked = false; // one leave per request, as TrackMouseEvent gives
        bool passedOn = true;
        // A procedure may destroy the window. After that neither the event nor the record may be
        // touched, so the loop returns at once.
        const QPointer<QWidget> alive(window);
        for (const RoutedMessage& message : messages) {
            Dispatch dispatch;
            dispatch.window = window;
            dispatch.message = message.message;
            if (event->isInputEvent())
                dispatch.modifiers = static_cast<QInputEvent*>(event)->modifiers();
            else
                dispatch.modifiers = QGuiApplication::queryKeyboardModifiers();
            if (event->type() == QEvent::Paint)
                dispatch.paint = static_cast<QPaintEvent*>(event)->rect();
            Route(window, message, dispatch);
            // One message held back is enough to hide the event from Qt. For example, a key whose
            // WM_KEYDOWN is passed on but whose WM_CHAR is not is swallowed.
            passedOn = passedOn && dispatch.passedOn;
            if (!alive)
                return true;
        }
        if (passedOn)
            return false;
        // A close that no procedure let through is refused, as a window procedure refuses WM_CLOSE.
        if (event->type() == QEvent::Close)
            event->ignore();
        return true;
    }

private:
    // WM_DESTROY and then WM_NCDESTROY go only to windows with a procedure of ours. Then the key
    // and the record are dropped, so WindowFromKey gives null.
    void OnDestroyed(QWidget* window)
    {
        // The window is being torn down: its procedures hear of it as they would, then it is forgotten.
        if (WindowRecord* record = Find(window)) {
            if (record->procedure != &QtWindowProc) {
                SendMessage(window, Wm::Destroy, 0, 0);
                SendMessage(window, Wm::NcDestroy, 0, 0);
            }
        }
        // Looked up again, because the procedures above may add records, and a QHash insert can
        // move the existing ones.
        if (WindowRecord* record = Find(window))
            m_windows.remove(record->key);
        m_records.remove(window);
    }

    QHash<const QWidget*, WindowRecord> m_records;
    // Key to window, for WindowFromKey.
    QHash<int32_t, QPointer<QWidget>> m_windows;
    int32_t m_lastKey = 0;
    std::vector<Dispatch*> m_dispatches;
};

MessageRouter& Router()
{
    return MessageRouter::Instance();
}

} // namespace

// Asking for a live widget's key creates its record. A null pointer or a pointer that is not a
// widget gives 0.
int32_t WindowKeyOf(QWidget* window)
{
    WindowRecord* record = Router().Record(window);
    return record ? record->key : 0;
}

QWidget* WindowFromKey(int32_t key)
{
    return key == 0 ? nullptr : Router().FromKey(key);
}

bool IsWindow(QWidget* window)
{
    // Only compared, never followed: the pointer may be that of a destroyed window.
    return window && (Router().Find(window) || QApplication::allWidgets().contains(window));
}

// For the message being routed to this window, the procedure only marks it passed on, so Qt
// handles the event after the filter returns false. Any other message gets the default handling
// below.
LResult QtWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam)
{
    if (Dispatch* dispatch = Router().Current(window, message)) {
        dispatch->passedOn = true;
        return 0;
    }
    if (!window)
        return 0;
    switch (message) {
    case Wm::Close:
        window->close();
        return 0;
    case Wm::SetFont: {
        // The wParam carries the GdiFont pointer itself.
        auto* font = reinterpret_cast<GdiFont*>(wParam);
        // Record, not Find, so that a window without a record can still keep its font.
        if (WindowRecord* record = Router().Record(window))
            record->font = font;
        // Read as GDI text reads it, so that a window's text and the text drawn on it agree in size.
        if (font)
            window->setFont(GdiQFont(font->logFont));
        return 0;
    }
    case Wm::GetFont: {
        const WindowRecord* record = Router().Find(window);
        return record ? reinterpret_cast<LResult>(record->font) : 0;
    }
    case Wm::SetRedraw:
        window->setUpdatesEnabled(wParam != 0);
        return 0;
    default:
        return 0;
    }
}

// A window without a record still answers QtWindowProc, so a chain can be saved and called before
// any SetWindowProc.
WindowProc GetWindowProc(QWidget* window)
{
    const WindowRecord* record = window ? Router().Find(window) : nullptr;
    return record ? record->procedure : window ? &QtWindowProc : nullptr;
}

WindowProc SetWindowProc(QWidget* window, WindowProc procedure)
{
    WindowRecord* record = Router().Record(window);
    if (!record || !procedure)
        return nullptr;
    const WindowProc previous = record->procedure;
    record->procedure = procedure;
    // Putting QtWindowProc back leaves the filter installed, but eventFilter then routes nothing
    // for the window.
    if (procedure != &QtWindowProc)
        Router().Watch(window);
    return previous;
}

// A procedure passes a message on by calling the procedure it replaced. When that call reaches
// QtWindowProc during routing, the event goes on to Qt.
LResult CallWindowProc(WindowProc procedure, QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// Runs at once and pushes no Dispatch. A message sent outside routing, or one different from the
// routed message, therefore reaches QtWindowProc's default handling.
LResult SendMessage(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    const WindowProc procedure = GetWindowProc(window);
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// Queued on the router. The QPointer drops the message if the window is destroyed before the event
// loop runs it.
bool PostMessage(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    if (!window)
        return false;
    QMetaObject::invokeMethod(
        &Router(),
        [target = QPointer<QWidget>(window), message, wParam, lParam] {
            if (target)
                SendMessage(target.data(), message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return true;
}

// Creates the record if needed. A second value under the same name replaces the first, and all
// properties go with the record when the window is destroyed.
bool SetProp(QWidget* window, const QByteArray& name, intptr_t value)
{
    WindowRecord* record = Router().Record(window);
    if (!record || name.isEmpty())
        return false;
    record->properties.insert(name, value);
    return true;
}

// A missing name and a stored 0 both read as 0.
intptr_t GetProp(QWidget* window, const QByteArray& name)
{
    const WindowRecord* record = window ? Router().Find(window) : nullptr;
    return record ? record->properties.value(name) : 0;
}

intptr_t RemoveProp(QWidget* window, const QByteArray& name)
{
    WindowRecord* record = window ? Router().Find(window) : nullptr;
    return record ? record->properties.take(name) : 0;
}

// Asking again before the pointer leaves still gives only one WM_MOUSELEAVE.
bool TrackMouseLeave(QWidget* window)
{
    WindowRecord* record = Router().Record(window);
    if (!record)
        return false;
    record->leaveTracked = true;
    return true;
}

bool DragAcceptFiles(QWidget* window, bool accept)
{
    if (!window)
        return false;
    // Only Qt's flag. The router's filter accepts drag enter and move for windows with this flag
    // set.
    window->setAcceptDrops(accept);
    return true;
}

// A caller can learn the needed size from the result. For example, a path of 10 GBK bytes with
// size 8 copies 7 bytes and a zero and returns 10. A null buffer or a size of 0 copies nothing and
// returns 10.
uint32_t DragQueryFile(WParam drop, uint32_t index, char* buffer, uint32_t size)
{
    const auto* files = reinterpret_cast<const DropFiles*>(drop);
    if (!files)
        return 0;
    if (index == 0xFFFFFFFFu)
        return static_cast<uint32_t>(files->paths.size());
    if (index >= static_cast<uint32_t>(files->paths.size()))
        return 0;
    const QByteArray path = Gbk::Encode(files->paths[static_cast<qsizetype>(index)]);
    if (buffer && size > 0) {
        const auto n = std::min<uint32_t>(static_cast<uint32_t>(path.size()), size - 1);
        std::copy_n(path.constData(), n, buffer);
        buffer[n] = '\0';
    }
    return static_cast<uint32_t>(path.size());
}

void DragFinish(WParam drop)
{
    // The files belong to the drop's routing and are freed after it; finishing only empties them.
    if (auto* files = reinterpret_cast<DropFiles*>(drop))
        files->paths.clear();
}

// Reads the innermost dispatch of any window. Ctrl and Shift held together give 3.
int32_t GetModifierKeys()
{
    const Dispatch* dispatch = Router().Top();
    const Qt::KeyboardModifiers modifiers = dispatch ? dispatch->modifiers : QGuiApplication::queryKeyboardModifiers();
    int32_t keys = 0;
    if (modifiers & Qt::ControlModifier)
        keys |= 1;
    if (modifiers & Qt::ShiftModifier)
        keys |= 2;
    if (modifiers & Qt::AltModifier)
        keys |= 4;
    return keys;
}

// The record is reset first. Its paint area is filled only while this window's WM_PAINT is the
// innermost message; otherwise it stays empty. The DC comes from GetDC and must be given back
// through EndPaint.
GdiDc* BeginPaint(QWidget* window, SubclassPaintRecord* record)
{
    if (!window || !record)
        return nullptr;
    *record = SubclassPaintRecord{};
    if (const Dispatch* dispatch = Router().Current(window, Wm::Paint))
        record->paint = dispatch->paint;
    record->dc = GetDC(window);
    return record->dc;
}

bool EndPaint(QWidget* window, SubclassPaintRecord* record)
{
    if (!window || !record || !record->dc)
        return false;
    ReleaseDC(window, record->dc);
    // Cleared so that a second EndPaint on the same record returns false.
    record->dc = nullptr;
    return true;
}

GdiFont* WindowFont(QWidget* window)
{
    const WindowRecord* record = window ? Router().Find(window) : nullptr;
    return record ? record->font : nullptr;
}
