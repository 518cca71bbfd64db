#pragma once

#include "platform/iconbutton/IconButtons.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>

class QAbstractButton;
class QPainter;

// Where an icon button puts its icon and caption. All divisions truncate toward zero.
struct IconButtonLayout
{
    QPoint iconAt; // top left of the icon (meaningless without an icon)
    QPoint textAt; // top left of the caption (meaningless without a caption)
};

// `client` is the button's size, `textSize` the caption's measured size (empty without a caption),
// `iconSize` the icon's size (empty without an icon). With both, the pair icon, 5-pixel gap, caption is
// centred as a whole; pressing moves both one pixel right and down.
IconButtonLayout LayoutIconButton(QSize client, QSize textSize, QSize iconSize, ButtonDrawState state);

// The font a button's caption is drawn in: its own when one was set on it, else GlobalFont().
QFont IconButtonFont(const QAbstractButton& button);

// Draws the whole button off screen in its stored state and copies the picture onto `target` at 0, 0 in
// one step, so it does not flicker while its state changes. No focus frame is drawn.
void DrawIconButton(const QAbstractButton& button, QPainter& target);

// The same picture as an image of the button's size.
QImage RenderIconButton(const QAbstractButton& button);
