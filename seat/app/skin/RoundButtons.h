#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "seat/graphics/windows/WindowMessages.h"

class QWidget;

// Push buttons with rounded corners, drawn by us in colours that follow their state (normal, hover,
// pressed, disabled). Their data are dynamic properties of the button: "proc" (the procedure ours
// replaced), "hdc" (the button's device context, kept for its life), "wh" and "gh" (its size when
// skinned), the background colours "zcc", "drc", "axc", "jzc" and text colours "zcd", "drd", "axd", "jzd"
// (normal, hover, pressed, disabled; COLORREF), "jy" (enabled), "ax" (held down) and "ccc" (mouse state:
// 0 normal, 1 hover, 2 pressed, 3 released). Window thread only.

struct RoundButtonColours
{
    uint32_t normal = 0xFFFFFF;
    uint32_t hover = 0xDE953A;    // RGB(58, 149, 222)
    uint32_t pressed = 0xC27C26;  // RGB(38, 124, 194)
    uint32_t disabled = 0xCBCACA; // RGB(202, 202, 203)
    uint32_t textNormal = 0;
    uint32_t textHover = 0;
    uint32_t textPressed = 0;
    uint32_t textDisabled = 0xA0A0A0;
};

// Every push button among the direct children of parent (of each page, for a tab control) becomes
// rounded; check boxes, radio buttons and group boxes get the rounded shape only.
void SkinRoundButtons(QWidget* parent, int32_t radius, const RoundButtonColours& colours = {});
// One button; a button skinned before only takes the new shape, size and colours.
void MakeRoundButton(QWidget* button, int32_t radius, const RoundButtonColours& colours = {});
LResult RoundButtonProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
void PaintRoundButton(QWidget* button);
void DrawRoundButton(QWidget* button);
// The caption as drawn: at most 255 GBK bytes, never half a character.
QByteArray RoundButtonCaption(const QString& text);
