#pragma once

class QAbstractButton;
class QWidget;

// The icon-button drawing: push buttons that carry an icon get a face of their own, the icon and the
// caption centred side by side, with hot, pressed and disabled looks. It attaches to existing buttons (an
// event filter plus properties on the button), so no window has to know about it. Window thread only.
//
// Properties kept on an attached button:
//   "ButtonIcon_Proc"        present (true) once the button is attached
//   "ButtonIcon_TextColor1"  caption colour when enabled: a QColor, or -1 for the style's button text
//   "ButtonIcon_TextColor2"  caption colour when disabled: a QColor, or -1 for the embossed look
//   "Quarvel_DrawState"      the ButtonDrawState as an int; missing reads as Normal
namespace IconButtonProperty {
inline constexpr char Attached[] = "ButtonIcon_Proc";
inline constexpr char TextColor1[] = "ButtonIcon_TextColor1";
inline constexpr char TextColor2[] = "ButtonIcon_TextColor2";
inline constexpr char DrawState[] = "Quarvel_DrawState";
} // namespace IconButtonProperty

enum class ButtonDrawState {
    Normal = 0,
    Default = 1, // drawn like the system's default button; never stored by the module itself
    Hot = 2,     // the mouse rests over the button
    Pressed = 3,
    Disabled = 4,
};

// How long the mouse has to rest over a button before it shows its hot face.
inline constexpr int IconButtonHoverMs = 50;

// Attaches `window` itself when it is a push button with an icon, and every such button below it.
// Buttons without an icon keep the style's own drawing. Attaching twice changes nothing.
void SkinIconButtons(QWidget* window);

// Attaches one push button (with or without an icon). True when it was attached now, false when it was
// attached already. A disabled button starts in the Disabled state.
bool AttachIconButton(QAbstractButton* button);

bool IsIconButtonAttached(const QAbstractButton* button);

// Stores the state and repaints the button.
void SetButtonDrawState(QAbstractButton* button, ButtonDrawState state);
ButtonDrawState GetButtonDrawState(const QAbstractButton* button);
