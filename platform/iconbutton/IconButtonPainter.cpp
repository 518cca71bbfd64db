/*
 * Paints an icon button into an off-screen image. The style's bevel is drawn for the stored draw
 * state, then the icon and caption at the positions LayoutIconButton computes. The caption colour
 * comes from the button's colour properties, with palette colours as the fallback. DrawIconButton
 * copies the finished image onto the widget's painter in one call.
 */
#include "platform/iconbutton/IconButtonPainter.h"

#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>

#include "platform/iconbutton/GlobalFont.h"

namespace {

constexpr int IconTextGap = 5;
// A single line, with & marking a mnemonic. The same flags measure and draw the caption, so the
// measured size matches what is drawn.
constexpr int TextFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

// A caption colour property: a QColor when someone set one, else (-1) the style's default.
std::optional<QColor> ColourProperty(const QAbstractButton& button, const char* name)
{
    const QVariant value = button.property(name);
    // The -1 that AttachIconButton stores is an int, not a QColor, so it fails this test and
    // yields the default; an invalid QColor yields the default too.
    if (value.typeId() == QMetaType::QColor) {
        const QColor colour = value.value<QColor>();
        if (colour.isValid())
            return colour;
    }
    return std::nullopt;
}

// Keeps the button's palette, font and direction from initFrom. It clears hover, sunken, checked
// and focus, then sets only the flags of `state`, so the bevel follows the stored draw state
// rather than Qt's live mouse state.
void DrawFace(const QAbstractButton& button, QPainter& painter, const QRect& rect, ButtonDrawState state)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = rect;
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On | QStyle::State_HasFocus);
    option.state |= QStyle::State_Enabled | QStyle::State_Raised;
    switch (state) {
    case ButtonDrawState::Normal:
        break;
    case ButtonDrawState::Default:
        option.features |= QStyleOptionButton::DefaultButton;
        break;
    case ButtonDrawState::Hot:
        option.state |= QStyle::State_MouseOver;
        break;
    case ButtonDrawState::Pressed:
        option.state |= QStyle::State_Sunken;
        option.state &= ~QStyle::State_Raised;
        break;
    case ButtonDrawState::Disabled:
        option.state &= ~QStyle::State_Enabled;
        // Switching the palette group as well makes the style pick its greyed colours.
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        break;
    }
    button.style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, &button);
}

} // namespace

// Example: a 100x30 client with a 40x14 caption and a 16x16 icon gives x = (100 - 61) / 2 = 19.
// The icon goes to (19, 7), and the caption to (19 + 16 + 5, 8) = (40, 8). When pressed, they go
// to (20, 8) and (41, 9). Content wider than the client gives a negative x, clipped on the left.
IconButtonLayout LayoutIconButton(QSize client, QSize textSize, QSize iconSize, ButtonDrawState state)
{
    const int w = client.width();
    const int h = client.height();
    // An empty text size counts as width zero, so no caption is placed and a lone icon is centred
    // on its own width.
    const int tw = textSize.isEmpty() ? 0 : textSize.width();
    IconButtonLayout layout;
    int x = (w - tw) / 2;
    if (!iconSize.isEmpty()) {
        const int iw = iconSize.width();
        const int ih = iconSize.height();
        x = tw > 0 ? (w - (tw + iw + IconTextGap)) / 2 : (w - iw) / 2;
        const int y = (h - ih) / 2;
        layout.iconAt = state == ButtonDrawState::Pressed ? QPoint(x + 1, y + 1) : QPoint(x, y);
        x = x + iw + IconTextGap;
    }
    if (tw > 0) {
        const int y = (h - textSize.height()) / 2;
        layout.textAt = state == ButtonDrawState::Pressed ? QPoint(x + 1, y + 1) : QPoint(x, y);
    }
    return layout;
}

QFont IconButtonFont(const QAbstractButton& button)
{
    // WA_SetFont is set only by setFont on this button, so a font it merely inherits from its
    // parent still yields GlobalFont().
    return button.testAttribute(Qt::WA_SetFont) ? button.font() : GlobalFont();
}

QImage RenderIconButton(const QAbstractButton& button)
{
    const int w = button.width();
    const int h = button.height();
    const qreal ratio = button.devicePixelRatioF();
    // The image holds device pixels: a 100x30 button at ratio 1.5 gives 150x45. qMax keeps a
    // zero-sized button at one pixel, so the painter has a valid device.
    QImage picture(QSize(qMax(1, qRound(w * ratio)), qMax(1, qRound(h * ratio))), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter below works in the button's logical coordinates.
    picture.setDevicePixelRatio(ratio);
    const QRect client(0, 0, w, h);
    const ButtonDrawState state = GetButtonDrawState(&button);
    const QPalette& palette = button.palette();

    QPainter painter(&picture);
    // The image starts uninitialised, so the whole client is filled before the bevel, which may
    // leave pixels untouched.
    painter.fillRect(client, palette.color(QPalette::Active, QPalette::Button));
    DrawFace(button, painter, client, state);

    const QFont font = IconButtonFont(button);
    painter.setFont(font);
    const QString caption = button.text();
    const QSize textSize = caption.isEmpty() ? QSize() : QFontMetrics(font).size(TextFlags, caption);

    const QIcon icon = button.icon();
    QSize iconSize;
    if (!icon.isNull())
        iconSize = icon.actualSize(button.iconSize());
    const IconButtonLayout layout = LayoutIconButton(client.size(), textSize, iconSize, state);

    if (!iconSize.isEmpty()) {
        // Disabled mode lets QIcon draw its greyed pixmap.
        const QIcon::Mode mode = state == ButtonDrawState::Disabled ? QIcon::Disabled : QIcon::Normal;
        icon.paint(&painter, QRect(layout.iconAt, iconSize), Qt::AlignCenter, mode);
    }

    if (!textSize.isEmpty()) {
        const QRect textRect(layout.textAt, textSize);
        if (state == ButtonDrawState::Disabled) {
            const std::optional<QColor> colour = ColourProperty(button, IconButtonProperty::TextColor2);
            if (colour) {
                painter.setPen(*colour);
                painter.drawText(textRect, TextFlags, caption);
            } else {
                // The embossed look of disabled text: a light copy one pixel down and right under a dark one.
                painter.setPen(palette.color(QPalette::Active, QPalette::Light));
                painter.drawText(textRect.translated(1, 1), TextFlags, caption);
                painter.setPen(palette.color(QPalette::Active, QPalette::Dark));
                painter.drawText(textRect, TextFlags, caption);
            }
        } else {
            const std::optional<QColor> colour = ColourProperty(button, IconButtonProperty::TextColor1);
            // Without a set colour, the palette's active button text colour is used.
            painter.setPen(colour ? *colour : palette.color(QPalette::Active, QPalette::ButtonText));
            painter.drawText(textRect, TextFlags, caption);
        }
    }
    // Painting has to end before the image is returned and drawn elsewhere.
    painter.end();
    return picture;
}

void DrawIconButton(const QAbstractButton& button, QPainter& target)
{
    // The image carries its device pixel ratio, so drawn at 0, 0 it covers exactly the button's
    // logical rectangle.
    target.drawImage(QPoint(0, 0), RenderIconButton(button));
}
