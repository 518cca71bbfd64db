/*
 * Gives push buttons their own face through one shared event filter and Qt properties. The filter
 * paints attached buttons itself and turns mouse and enable events into draw states.
 * SetButtonDrawState stores each state and repaints, and the painter reads it back through
 * GetButtonDrawState. The hot face appears only after the mouse has rested IconButtonHoverMs on a
 * button, timed by one single-shot timer shared by all buttons.
 */
#include "platform/iconbutton/IconButtons.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/iconbutton/IconButtonPainter.h"

namespace {

// The paint handling of an attached button: the whole button is ours, nothing of the style is drawn.
bool PaintIconButton(QAbstractButton* button)
{
    QPainter painter(button);
    DrawIconButton(*button, painter);
    // Returning true consumes the paint event, so the button's own paintEvent never draws over the
    // picture.
    return true;
}

// One filter for every attached button of the program. It also keeps the hot button: only one button
// can have the mouse at a time.
class IconButtonFilter final : public QObject
{
public:
    static IconButtonFilter& Instance()
    {
        // The filter is a child of the application object and dies with it. The QPointer then
        // reads null and the next call makes a new filter.
        static QPointer<IconButtonFilter> filter;
        if (!filter)
            filter = new IconButtonFilter(QCoreApplication::instance());
        return *filter;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only AttachIconButton installs this filter, and it installs it only on a
        // QAbstractButton.
        auto* button = static_cast<QAbstractButton*>(watched);
        switch (event->type()) {
        case QEvent::Paint:
            return PaintIconButton(button);
        case QEvent::Enter:
        case QEvent::MouseMove:
            // Only a change of hot button restarts the timer, so further moves over the same
            // button do not postpone its hot face.
            if (button->isEnabled() && m_hot != button) {
                m_hot = button;
                m_hoverTimer.start();
            }
            break;
        case QEvent::Leave:
            // Only the hot button stops the timer. Any enabled button that is left returns to
            // Normal, a pressed one included.
            if (m_hot == button) {
                m_hot = nullptr;
                m_hoverTimer.stop();
            }
            if (button->isEnabled())
                SetButtonDrawState(button, ButtonDrawState::Normal);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (button->isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                SetButtonDrawState(button, ButtonDrawState::Pressed);
            break;
        case QEvent::MouseButtonRelease:
            // The state changes before the button handles the release: a click handler that disables
            // the button then leaves it disabled-looking rather than hot.
            if (button->isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // A release with no press stored on this button, such as a press that began
                // elsewhere, returns to Normal rather than Hot.
                const bool wasPressed = GetButtonDrawState(button) == ButtonDrawState::Pressed;
                SetButtonDrawState(button, wasPressed ? ButtonDrawState::Hot : ButtonDrawState::Normal);
            }
            break;
        case QEvent::EnabledChange:
            SetButtonDrawState(button, button->isEnabled() ? ButtonDrawState::Normal : ButtonDrawState::Disabled);
            break;
        default:
            break;
        }
        // Every event but Paint still reaches the button, so clicks, signals and focus work as
        // usual.
        return false;
    }

private:
    explicit IconButtonFilter(QObject* parent) : QObject(parent)
    {
        m_hoverTimer.setSingleShot(true);
        m_hoverTimer.setInterval(IconButtonHoverMs);
        connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
            // The wait may have outlived the button or disabled it; the QPointer reads null once
            // the button is deleted.
            if (m_hot && m_hot->isEnabled())
                SetButtonDrawState(m_hot, ButtonDrawState::Hot);
        });
    }

    QPointer<QAbstractButton> m_hot;
    QTimer m_hoverTimer;
};

bool CarriesIcon(const QWidget* widget)
{
    const auto* button = qobject_cast<const QPushButton*>(widget);
    // Only push buttons with a non-null icon qualify.
    return button && !button->icon().isNull();
}

} // namespace

void SkinIconButtons(QWidget* window)
{
    if (!window)
        return;
    // findChildren returns only descendants, so the window itself is checked separately.
    if (CarriesIcon(window)) {
        AttachIconButton(static_cast<QPushButton*>(window));
        window->update();
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (CarriesIcon(button)) {
            AttachIconButton(button);
            button->update();
        }
    }
}

bool AttachIconButton(QAbstractButton* button)
{
    // A null or already attached button is left unchanged.
    if (!button || IsIconButtonAttached(button))
        return false;
    button->installEventFilter(&IconButtonFilter::Instance());
    button->setProperty(IconButtonProperty::Attached, true);
    // Mouse tracking delivers MouseMove without a held button, which the hover logic needs.
    button->setMouseTracking(true);
    // The int -1 means "no colour chosen"; any colour set on the button before attaching is
    // overwritten.
    button->setProperty(IconButtonProperty::TextColor1, -1);
    button->setProperty(IconButtonProperty::TextColor2, -1);
    // An enabled button keeps whatever state is stored, which reads as Normal when there is none.
    if (!button->isEnabled())
        SetButtonDrawState(button, ButtonDrawState::Disabled);
    return true;
}

bool IsIconButtonAttached(const QAbstractButton* button)
{
    return button && button->property(IconButtonProperty::Attached).toBool();
}

void SetButtonDrawState(QAbstractButton* button, ButtonDrawState state)
{
    if (!button)
        return;
    button->setProperty(IconButtonProperty::DrawState, int(state));
    button->update();
}

ButtonDrawState GetButtonDrawState(const QAbstractButton* button)
{
    if (!button)
        return ButtonDrawState::Normal;
    const int value = button->property(IconButtonProperty::DrawState).toInt();
    // Any value outside 0..4 reads as Normal, for example 7. A missing property gives toInt() 0,
    // which is Normal too.
    if (value < int(ButtonDrawState::Normal) || value > int(ButtonDrawState::Disabled))
        return ButtonDrawState::Normal;
    return ButtonDrawState(value);
}
