// The window helpers of BrowserControl: each wraps one or two window calls on the object's window.
#include "seat/graphics/windows/BrowserControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QWidget>

#include "common/GbkCodec.h"
#include "seat/graphics/windows/ControlWindows.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "seat/graphics/windows/WindowRegions.h"
#include "seat/winapi/fonts/GdiFont.h"
#include "seat/winapi/gdi/GdiObjects.h"

namespace {

// The window's box in its parent's client coordinates (a top-level window's on the screen).
QRect BoxInParent(const QWidget* window)
{
    // frameGeometry includes the title bar and borders, so a top-level window's box is its outer
    // frame on the screen; a child has no frame, and its geometry is already in the parent's
    // client coordinates.
    return window->isWindow() ? window->frameGeometry() : window->geometry();
}

// Strips leading and trailing ASCII spaces and U+3000 ideographic spaces from a GBK name. It works
// on the decoded text so the two-byte ideographic space goes whole and no byte of another
// character is cut; an all-blank name comes back empty.
QByteArray TrimBlanks(QByteArray name)
{
    QString text = Gbk::Decode(name);
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\x3000'))
        text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\x3000'))
        text.chop(1);
    return Gbk::Encode(text);
}

} // namespace

QWidget* BrowserControl::GetControlHandle() const
{
    return m_window.data();
}

QByteArray BrowserControl::GetControlClassName() const
{
    // The class name is cut to its first 254 bytes and then trimmed of blanks at both ends.
    return TrimBlanks(WindowClassName(m_window.data()).left(254));
}

int32_t BrowserControl::GetControlId() const
{
    return ControlIdOf(m_window.data());
}

bool BrowserControl::IsControlWindow() const
{
    return IsWindow(m_window.data());
}

void BrowserControl::SendClose()
{
    if (m_window)
        SendMessage(m_window.data(), Wm::Close, 0, 0);
}

QWidget* BrowserControl::TakeFocus()
{
    // Read before setFocus so the caller gets the widget that had focus until now, possibly null,
    // and can hand focus back to it.
    QWidget* previous = QApplication::focusWidget();
    if (m_window)
        m_window->setFocus(Qt::OtherFocusReason);
    return previous;
}

bool BrowserControl::HasFocus() const
{
    return m_window && QApplication::focusWidget() == m_window.data();
}

GdiRect BrowserControl::GetClientRectangle() const
{
    if (!m_window)
        return {};
    // Client coordinates start at 0, 0, and Right and Bottom are one past the last pixel, so a 100
    // × 30 window gives {0, 0, 100, 30}.
    return {0, 0, m_window->width(), m_window->height()};
}

GdiRect BrowserControl::GetRectInParent() const
{
    if (!m_window)
        return {};
    const QRect box = BoxInParent(m_window.data());
    // Right and Bottom are exclusive: a box at (10, 20) of 100 × 30 becomes {10, 20, 110, 50}.
    return {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

LResult BrowserControl::SuspendRedraw()
{
    return SendControlMessage(Wm::SetRedraw, 0, 0);
}

LResult BrowserControl::ResumeRedraw()
{
    return SendControlMessage(Wm::SetRedraw, 1, 0);
}

// The flag is ignored; update only schedules a paint of the whole window for a later event loop
// pass.
bool BrowserControl::InvalidateAll(bool)
{
    if (!m_window)
        return false;
    m_window->update();
    return true;
}

bool BrowserControl::InvalidateArea(const GdiRect& rect)
{
    if (!m_window)
        return false;
    // QRect's corner form is inclusive, so the exclusive Right and Bottom lose one: {10, 20, 110,
    // 50} becomes the 100 × 30 rectangle from (10, 20) to (109, 49).
    m_window->update(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)));
    return true;
}

bool BrowserControl::ValidateAll()
{
    // Qt keeps no update region to clear; a pending paint simply happens.
    return m_window != nullptr;
}

bool BrowserControl::UpdateNow()
{
    if (!m_window)
        return false;
    m_window->repaint();
    return true;
}

int32_t BrowserControl::SetGeometry(std::optional<int32_t> x,
                                    std::optional<int32_t> y,
                                    std::optional<int32_t> width,
                                    std::optional<int32_t> height,
                                    bool repaint)
{
    if (!m_window)
        return 0;
    const QRect box = BoxInParent(m_window.data());
    // Each part not given keeps its current value from BoxInParent, so one call can change just
    // the left edge or just the height.
    const QRect target(
        x.value_or(box.left()), y.value_or(box.top()), width.value_or(box.width()), height.value_or(box.height()));
    if (target.width() < 0 || target.height() < 0)
        return 0;
    // For a top-level window, move places the outer frame but resize sets the client size, so the
    // frame's extra size is subtracted: a target of 800 × 600 with a frame adding 16 × 39 gives a
    // client of 784 × 561.
    if (m_window->isWindow()) {
        m_window->move(target.topLeft());
        m_window->resize(target.size() - (m_window->frameGeometry().size() - m_window->size()));
    } else {
        m_window->setGeometry(target);
    }
    if (repaint)
        m_window->update();
    return 1;
}

bool BrowserControl::MoveControl(std::optional<int32_t> x,
                                 std::optional<int32_t> y,
                                 std::optional<int32_t> width,
                                 std::optional<int32_t> height,
                                 bool repaint)
{
    return SetGeometry(x, y, width, height, repaint) != 0;
}

int32_t BrowserControl::ControlLeft(std::optional<int32_t> value, bool repaint)
{
    // With a value this sets the left edge and answers SetGeometry's 1 or 0; without one it
    // answers the current left, so the return means different things in the two cases.
    if (value)
        return SetGeometry(value, {}, {}, {}, repaint);
    return m_window ? BoxInParent(m_window.data()).left() : 0;
}

int32_t BrowserControl::ControlTop(std::optional<int32_t> value, bool repaint)
{
    if (value)
        return SetGeometry({}, value, {}, {}, repaint);
    return m_window ? BoxInParent(m_window.data()).top() : 0;
}

int32_t BrowserControl::ControlWidth(std::optional<int32_t> value, bool repaint)
{
    if (value)
        return SetGeometry({}, {}, value, {}, repaint);
    return m_window ? BoxInParent(m_window.data()).width() : 0;
}

int32_t BrowserControl::ControlHeight(std::optional<int32_t> value, bool repaint)
{
    if (value)
        return SetGeometry({}, {}, {}, value, repaint);
    return m_window ? BoxInParent(m_window.data()).height() : 0;
}

bool BrowserControl::SetZOrder(std::optional<int32_t> position)
{
    if (!m_window)
        return false;
    // Positions other than 1 to 4, and no position, act as 1.
    const int32_t where = position && *position >= 1 && *position <= 4 ? *position : 1;
    // 3 turns the stay-on-top flag on and 4 turns it off; changing a window flag hides a shown
    // widget, so it is shown again afterwards.
    if (where == 3 || where == 4) {
        const bool visible = m_window->isVisible();
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, where == 3);
        if (visible)
            m_window->show();
    }
    if (where == 2)
        m_window->lower();
    else
        m_window->raise();
    return true;
}

LResult BrowserControl::SendControlMessage(uint32_t message, WParam wParam, LParam lParam)
{
    return SendMessage(m_window.data(), message, wParam, lParam);
}

bool BrowserControl::PostControlMessage(uint32_t message, WParam wParam, LParam lParam)
{
    return PostMessage(m_window.data(), message, wParam, lParam);
}

QWidget* BrowserControl::SetParentWindow(QWidget* parent)
{
    if (!m_window)
        return nullptr;
    // The old parent is read first so it can be returned; setParent hides the widget, so a window
    // that was visible is shown again under its new parent.
    QWidget* previous = m_window->parentWidget();
    const bool visible = m_window->isVisible();
    m_window->setParent(parent);
    if (visible)
        m_window->show();
    return previous;
}

QWidget* BrowserControl::GetParentWindow() const
{
    return m_window ? m_window->parentWidget() : nullptr;
}

bool BrowserControl::SetControlVisible(std::optional<bool> visible)
{
    if (!m_window)
        return false;
    // Asked: whether the window is visible on screen, it and every window it sits in.
    if (!visible)
        return m_window->isVisible();
    // Shown or hidden: whether it was shown before, as ShowWindow answers; its own flag, since a child of
    // a hidden window is never visible on screen.
    const bool wasShown = !m_window->isHidden();
    m_window->setVisible(*visible);
    return wasShown;
}

bool BrowserControl::ControlDisabled(std::optional<bool> disabled)
{
    if (!m_window)
        return false;
    const bool wasDisabled = !m_window->isEnabled();
    if (disabled)
        m_window->setEnabled(!*disabled);
    return wasDisabled;
}

// Window styles have no counterpart on Qt widgets: reads give 0 and changes change nothing.
int32_t BrowserControl::GetStyle() const
{
    return 0;
}

int32_t BrowserControl::AddStyle(int32_t)
{
    return 0;
}

int32_t BrowserControl::RemoveStyle(int32_t)
{
    return 0;
}

int32_t BrowserControl::GetExStyle() const
{
    return 0;
}

int32_t BrowserControl::AddExStyle(int32_t)
{
    return 0;
}

int32_t BrowserControl::RemoveExStyle(int32_t)
{
    return 0;
}

QByteArray BrowserControl::GetControlText() const
{
    if (!m_window)
        return {};
    // A child with a text property, such as a label or button, uses it; a top-level window, or a
    // child without one, uses its window title.
    const QVariant text = m_window->isWindow() ? QVariant() : m_window->property("text");
    return Gbk::Encode(text.isValid() ? text.toString() : m_window->windowTitle());
}

bool BrowserControl::SetControlText(const QByteArray& text)
{
    if (!m_window)
        return false;
    const QString decoded = Gbk::Decode(text);
    if (!m_window->isWindow() && m_window->property("text").isValid())
        return m_window->setProperty("text", decoded);
    m_window->setWindowTitle(decoded);
    return true;
}

int32_t BrowserControl::ShowMessageBox(const QByteArray& text, int32_t type, const std::optional<QByteArray>& title)
{
    // The buttons of each MB_ type and the answer (IDOK 1 ... IDNO 7) of each button.
    struct Choice
    {
        QMessageBox::StandardButton button;
        int32_t answer;
    };
    static const std::vector<Choice> kinds[] = {
        {{QMessageBox::Ok, 1}},
        {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}},
        {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}},
        {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}},
        {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}},
        {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}},
    };
    // The low four bits pick the button set and the next four the icon; e.g. type 0x24 gives kind
    // 4, Yes and No, with icon 2, the question mark.
    const int32_t kind = type & 0xF;
    // Kinds 6 to 15 have no button set and answer -1 without showing anything.
    if (kind > 5)
        return -1;
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon,
                                              QMessageBox::Critical,
                                              QMessageBox::Question,
                                              QMessageBox::Warning,
                                              QMessageBox::Information};
    const int32_t iconIndex = (type >> 4) & 0xF;
    // An icon index above 4 shows no icon; the box sits over the control's top-level window, and
    // without a title a fixed default one is used.
    QMessageBox box(iconIndex <= 4 ? icons[iconIndex] : QMessageBox::NoIcon,
                    title ? Gbk::Decode(*title) : QStringLiteral("信息："),
                    Gbk::Decode(text),
                    QMessageBox::NoButton,
                    m_window ? m_window->window() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    for (const Choice& choice : kinds[kind])
        box.addButton(choice.button);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice& choice : kinds[kind]) {
        // Answers are one less than the ids in kinds: pressing No in a Yes/No box gives 7 − 1 = 6.
        if (choice.button == chosen)
            return choice.answer - 1;
    }
    // Closed without a button: Cancel where there is one, otherwise the only button.
    return kinds[kind].size() == 1 ? 0 : 1;
}

bool BrowserControl::SetWindowProperty(const QByteArray& name, intptr_t value)
{
    return SetProp(m_window.data(), name, value);
}

intptr_t BrowserControl::GetWindowProperty(const QByteArray& name) const
{
    return GetProp(m_window.data(), name);
}

bool BrowserControl::RemoveWindowProperty(const QByteArray& name)
{
    return RemoveProp(m_window.data(), name) != 0;
}

// The control owns m_cursor. A different cursor deletes the old one, and the same pointer again is
// kept. A null one deletes the old and leaves the widget's cursor as it was. With no argument this
// only answers.
QCursor* BrowserControl::ControlCursor(std::optional<QCursor*> cursor)
{
    if (cursor) {
        if (m_cursor != *cursor)
            delete m_cursor;
        m_cursor = *cursor;
        if (m_window && m_cursor)
            m_window->setCursor(*m_cursor);
    }
    return m_cursor;
}

LResult BrowserControl::SetControlFont(GdiFont* font)
{
    // m_font is owned the same way: the old font is deleted only when a different one, or null, is
    // given, and then the window is told of the new font with lParam 1.
    if (m_font && m_font != font)
        DeleteGdiFont(m_font);
    m_font = font;
    return SendControlMessage(Wm::SetFont, reinterpret_cast<WParam>(font), 1);
}

GdiFont* BrowserControl::GetControlFont()
{
    return reinterpret_cast<GdiFont*>(SendControlMessage(Wm::GetFont, 0, 0));
}

bool BrowserControl::ApplyWindowRegion(GdiRgn* region)
{
    const bool applied = WindowShape::SetWindowRegion(m_window.data(), region, true);
    // The region is deleted here whether or not it was applied, so the caller must not use it
    // afterwards; this form always redraws.
    DeleteObject(region);
    return applied;
}

bool BrowserControl::ApplyBitmapRegion(GdiBitmap* bitmap, uint32_t key, bool redraw)
{
    GdiRgn* region = WindowShape::RegionFromBitmap(bitmap, key);
    // When no region can be made, false is returned and the bitmap is left undeleted; otherwise
    // both the region and the bitmap are deleted here.
    if (!region)
        return false;
    const bool applied = WindowShape::SetWindowRegion(m_window.data(), region, redraw);
    DeleteObject(region);
    DeleteObject(bitmap);
    return applied;
}

bool BrowserControl::RoundWindowCorners(int32_t radius, bool redraw)
{
    if (!m_window)
        return false;
    const QRect box = BoxInParent(m_window.data());
    // The rounded region runs from 0, 0 to one past the box's width and height, with the same
    // radius on both corner axes.
    GdiRgn* region = WindowShape::CreateRoundRectRegion(0, 0, box.width() + 1, box.height() + 1, radius, radius);
    const bool applied = WindowShape::SetWindowRegion(m_window.data(), region, redraw);
    DeleteObject(region);
    return applied;
}

bool BrowserControl::AcceptDroppedFiles(bool accept)
{
    return DragAcceptFiles(m_window.data(), accept);
}

// Class icons and cursors belong to window classes, which Qt widgets do not have: 0, nothing changed.
intptr_t BrowserControl::ClassIcon(std::optional<intptr_t>, bool)
{
    return 0;
}

intptr_t BrowserControl::ClassCursor(std::optional<intptr_t>)
{
    return 0;
}

void BrowserControl::SetControlHandle(QWidget* window)
{
    m_window = window;
}
