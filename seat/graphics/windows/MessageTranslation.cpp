/*
 * Turns one Qt event delivered to a window into the list of window messages its procedures expect,
 * each an id with wParam and lParam packed as the procedures read them. TranslateEvent switches on
 * the event type and hands mouse, key and drop events to helpers; most other types give one
 * message with fixed or simple parameters, and unknown types give an empty list. A key press can
 * give several messages, a key-down then one character message per UTF-16 unit. For a drop, the
 * file list lives in the caller's DropFiles holder, whose address travels as wParam.
 */
#include "seat/graphics/windows/MessageTranslation.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace {

// Packs the held left, right and middle buttons and the Shift and Control modifiers into the
// key-state bits; Alt and other buttons add nothing.
WParam MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WParam keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= Mk::LButton;
    if (buttons & Qt::RightButton)
        keys |= Mk::RButton;
    if (buttons & Qt::MiddleButton)
        keys |= Mk::MButton;
    if (modifiers & Qt::ShiftModifier)
        keys |= Mk::Shift;
    if (modifiers & Qt::ControlModifier)
        keys |= Mk::Control;
    return keys;
}

LParam PointParam(const QPointF& point)
{
    // Truncated toward zero, as every coordinate of ours.
    return MakeLParam(static_cast<int32_t>(point.x()), static_cast<int32_t>(point.y()));
}

uint32_t ButtonMessage(QEvent::Type type, Qt::MouseButton button)
{
    // Relies on each button's up and double-click messages following its down message by one and
    // two: a left double-click gives Wm::LButtonDown + 2.
    const int column = type == QEvent::MouseButtonPress ? 0 : type == QEvent::MouseButtonRelease ? 1 : 2;
    switch (button) {
    case Qt::LeftButton:
        return Wm::LButtonDown + column;
    case Qt::RightButton:
        return Wm::RButtonDown + column;
    case Qt::MiddleButton:
        return Wm::MButtonDown + column;
    default:
        return 0;
    }
}

std::vector<RoutedMessage> Mouse(QMouseEvent* mouse)
{
    const LParam point = PointParam(mouse->position());
    // buttons() is the state after the event, so a press includes the button just pressed and a
    // release leaves it out.
    if (mouse->type() == QEvent::MouseMove)
        return {{Wm::MouseMove, MouseKeys(mouse->buttons(), mouse->modifiers()), point}};
    const uint32_t message = ButtonMessage(mouse->type(), mouse->button());
    if (message == 0)
        return {};
    return {{message, MouseKeys(mouse->buttons(), mouse->modifiers()), point}};
}

std::vector<RoutedMessage> Key(QKeyEvent* key)
{
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    const uint32_t virtualKey = VirtualKeyOf(key->key(), keypad);
    // Repeat count 1; bit 30 for a key that was already down; bit 31 for a release.
    LParam flags = 1;
    if (key->isAutoRepeat())
        flags |= LParam(1) << 30;
    // A release gives only a key-up, and nothing at all when the key has no virtual-key code.
    if (key->type() == QEvent::KeyRelease)
        return virtualKey ? std::vector<RoutedMessage>{{Wm::KeyUp, virtualKey, flags | (LParam(1) << 31)}}
                          : std::vector<RoutedMessage>{};
    std::vector<RoutedMessage> messages;
    if (virtualKey)
        messages.push_back({Wm::KeyDown, virtualKey, flags});
    // The character the key types, as one UTF-16 unit per message.
    for (const QChar c : key->text()) {
        // Null and DEL units are dropped; Shift alone types no text and gives just its key-down,
        // while a character outside the BMP gives two messages, one per surrogate.
        if (c.unicode() != 0 && c.unicode() != 0x7F)
            messages.push_back({Wm::Char, c.unicode(), flags});
    }
    return messages;
}

std::vector<RoutedMessage> Drop(QDropEvent* dropEvent, std::unique_ptr<DropFiles>& drop)
{
    // Each drop replaces the caller's previous DropFiles, so the address sent as wParam stays
    // valid until the next drop is translated or the caller releases it.
    drop = std::make_unique<DropFiles>();
    if (dropEvent->mimeData()) {
        for (const QUrl& url : dropEvent->mimeData()->urls()) {
            // Only local files are kept; other URLs are skipped, and a drop with no data still
            // sends an empty list.
            if (url.isLocalFile())
                drop->paths.append(url.toLocalFile());
        }
    }
    return {{Wm::DropFiles, reinterpret_cast<WParam>(drop.get()), 0}};
}

QPoint ClientOrigin(QWidget* window)
{
    // A top-level window's geometry() is its client area's position on the screen; a child's pos()
    // is its place in the parent.
    return window->isWindow() ? window->geometry().topLeft() : window->pos();
}

} // namespace

std::vector<RoutedMessage>
TranslateEvent(QWidget* window, QEvent* event, bool leaveTracked, std::unique_ptr<DropFiles>& drop)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return Mouse(static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Only the vertical delta is used, as a 16-bit pattern in the high word: -120 becomes
        // 0xFF88 above the key bits, and the point is the global screen position.
        const auto delta = static_cast<int16_t>(wheel->angleDelta().y());
        const WParam keys = MouseKeys(wheel->buttons(), wheel->modifiers());
        return {
            {Wm::MouseWheel, (WParam(static_cast<uint16_t>(delta)) << 16) | keys, PointParam(wheel->globalPosition())}};
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return Key(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        return {{Wm::SetFocus, 0, 0}};
    case QEvent::FocusOut:
        return {{Wm::KillFocus, 0, 0}};
    case QEvent::Paint:
        return {{Wm::Paint, 0, 0}};
    case QEvent::Move:
        return {{Wm::Move, 0, PointParam(ClientOrigin(window))}};
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const WParam kind = window->isMinimized()   ? SizeMinimized
                            : window->isMaximized() ? SizeMaximized
                                                    : SizeRestored;
        return {{Wm::Size, kind, MakeLParam(size.width(), size.height())}};
    }
    case QEvent::WindowStateChange: {
        // A minimised window keeps its size in Qt, so no resize tells of it: the procedures hear of entering
        // the minimised state as a 0 × 0 size, and of leaving it as the window's size again.
        if (window->isMinimized())
            return {{Wm::Size, SizeMinimized, 0}};
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (change->oldState() & Qt::WindowMinimized)
            return {{Wm::Size,
                     window->isMaximized() ? SizeMaximized : SizeRestored,
                     MakeLParam(window->width(), window->height())}};
        return {};
    }
    case QEvent::WindowActivate:
        return {{Wm::Activate, WaActive, 0}};
    case QEvent::WindowDeactivate:
        return {{Wm::Activate, WaInactive, 0}};
    case QEvent::EnabledChange:
        return {{Wm::Enable, window->isEnabled() ? WParam(1) : WParam(0), 0}};
    case QEvent::Show:
        return {{Wm::ShowWindow, 1, 0}};
    case QEvent::Hide:
        return {{Wm::ShowWindow, 0, 0}};
    case QEvent::Close:
        return {{Wm::Close, 0, 0}};
    case QEvent::Leave:
        // A mouse-leave message goes out only while the caller says leaving is tracked; otherwise
        // leaving the window is silent.
        if (leaveTracked)
            return {{Wm::MouseLeave, 0, 0}};
        return {};
    case QEvent::Drop:
        return Drop(static_cast<QDropEvent*>(event), drop);
    default:
        return {};
    }
}

uint32_t VirtualKeyOf(int qtKey, bool keypad)
{
    if (keypad) {
        // Keypad digits count up from 0x60, so keypad 7 gives 0x67; keypad keys not listed here,
        // such as Enter, fall through to the common mapping.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 0x60 + static_cast<uint32_t>(qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return 0x6A;
        case Qt::Key_Plus:
            return 0x6B;
        case Qt::Key_Minus:
            return 0x6D;
        case Qt::Key_Period:
            return 0x6E;
        case Qt::Key_Slash:
            return 0x6F;
        default:
            break;
        }
    }
    // Qt's codes for A to Z and 0 to 9 are their ASCII codes, which the virtual-key codes share,
    // so they pass through unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<uint32_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + static_cast<uint32_t>(qtKey - Qt::Key_F1);
    struct Pair
    {
        int qt;
        uint32_t vk;
    };
    // Shifted symbols share their unshifted key's code (Colon and Semicolon both give 0xBA); Plus
    // here is the main keyboard's, since the keypad one was caught above.
    static constexpr Pair table[] = {
        {Qt::Key_Backspace, 0x08},  {Qt::Key_Tab, 0x09},         {Qt::Key_Backtab, 0x09},
        {Qt::Key_Clear, 0x0C},      {Qt::Key_Return, 0x0D},      {Qt::Key_Enter, 0x0D},
        {Qt::Key_Shift, 0x10},      {Qt::Key_Control, 0x11},     {Qt::Key_Alt, 0x12},
        {Qt::Key_Pause, 0x13},      {Qt::Key_CapsLock, 0x14},    {Qt::Key_Escape, 0x1B},
        {Qt::Key_Space, 0x20},      {Qt::Key_PageUp, 0x21},      {Qt::Key_PageDown, 0x22},
        {Qt::Key_End, 0x23},        {Qt::Key_Home, 0x24},        {Qt::Key_Left, 0x25},
        {Qt::Key_Up, 0x26},         {Qt::Key_Right, 0x27},       {Qt::Key_Down, 0x28},
        {Qt::Key_Print, 0x2C},      {Qt::Key_Insert, 0x2D},      {Qt::Key_Delete, 0x2E},
        {Qt::Key_Help, 0x2F},       {Qt::Key_Meta, 0x5B},        {Qt::Key_Menu, 0x5D},
        {Qt::Key_NumLock, 0x90},    {Qt::Key_ScrollLock, 0x91},  {Qt::Key_Semicolon, 0xBA},
        {Qt::Key_Colon, 0xBA},      {Qt::Key_Equal, 0xBB},       {Qt::Key_Plus, 0xBB},
        {Qt::Key_Comma, 0xBC},      {Qt::Key_Less, 0xBC},        {Qt::Key_Minus, 0xBD},
        {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},      {Qt::Key_Greater, 0xBE},
        {Qt::Key_Slash, 0xBF},      {Qt::Key_Question, 0xBF},    {Qt::Key_QuoteLeft, 0xC0},
        {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},
        {Qt::Key_Backslash, 0xDC},  {Qt::Key_Bar, 0xDC},         {Qt::Key_BracketRight, 0xDD},
        {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},  {Qt::Key_QuoteDbl, 0xDE},
    };
    for (const Pair& pair : table) {
        if (pair.qt == qtKey)
            return pair.vk;
    }
    // Any other key gives 0, which Key treats as having no key-down or key-up.
    return 0;
}
