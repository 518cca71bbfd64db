/*
 * Gives push buttons a rounded window region and a drawn look whose colours follow their enabled,
 * hover and pressed state. On the first call, MakeRoundButton shapes a button, subclasses it with
 * RoundButtonProc and stores its colours and state as dynamic properties. SkinRoundButtons applies
 * MakeRoundButton to the button children of a widget, or of each tab page. RoundButtonProc updates
 * the state properties from paint, mouse and enable messages and repaints through
 * PaintRoundButton. Its DrawRoundButton builds the picture in a memory DC and copies it onto the
 * button's kept DC in one blit.
 */
#include "seat/app/skin/RoundButtons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVariant>

#include "common/GbkCodec.h"
#include "common/text/TextCut.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "seat/graphics/windows/WindowRegions.h"
#include "seat/winapi/fonts/GdiFont.h"
#include "seat/winapi/gdi/GdiBlit.h"
#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/gdi/GdiDraw.h"
#include "seat/winapi/gdi/GdiObjects.h"
#include "seat/winapi/gdi/GdiText.h"

namespace {

int64_t Prop(const QWidget* w, const char* name)
{
    // An unset property gives an invalid QVariant, which converts to 0, so "ccc" reads as 0
    // (normal) until the mouse first moves over the button.
    return w->property(name).toLongLong();
}

void SetProp(QWidget* w, const char* name, int64_t value)
{
    // Values are stored as qlonglong, so a pointer cast to intptr_t and an unsigned colour both
    // come back unchanged through Prop.
    w->setProperty(name, QVariant::fromValue<qlonglong>(value));
}

// Buttons that keep their own drawing: the ones whose style has bit 0x2 in the window system we imitate.
bool KeepsItsOwnLook(const QWidget* button)
{
    return qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button) ||
           qobject_cast<const QGroupBox*>(button);
}

bool IsButtonClass(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QGroupBox*>(widget);
}

} // namespace

QByteArray RoundButtonCaption(const QString& text)
{
    return Gbk::Encode(CutText(text, TextLimit{-1, 255}));
}

void SkinRoundButtons(QWidget* parent, int32_t radius, const RoundButtonColours& colours)
{
    if (!parent)
        return;
    QList<QWidget*> parents{parent};
    // A tab control's pages hold its controls, as the window system we imitate keeps them on the control.
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
        parents.clear();
        for (int i = 0; i < tabs->count(); ++i)
            parents.append(tabs->widget(i));
    }
    for (QWidget* page : parents) {
        // Only direct children are visited, so buttons inside further containers are left alone.
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (IsButtonClass(child))
                MakeRoundButton(child, radius, colours);
        }
    }
}

void MakeRoundButton(QWidget* button, int32_t radius, const RoundButtonColours& colours)
{
    if (!button)
        return;
    const int32_t w = button->width();
    const int32_t h = button->height();
    if (radius > 0) {
        // The region spans 0 to w − 1 by 0 to h − 1, with equal corner width and height; a radius
        // of 0 or less leaves the shape as it was.
        GdiRgn* region = WindowShape::CreateRoundRectRegion(0, 0, w - 1, h - 1, radius, radius);
        WindowShape::SetWindowRegion(button, region, true);
        DeleteObject(region);
    }
    // The "proc" property marks a skinned button, so a second call neither subclasses again nor
    // takes a second device context, and "proc" keeps the original procedure.
    if (!button->property("proc").isValid()) {
        // Check boxes, radio buttons and group boxes leave here with the region only: no
        // procedure, colours or painting.
        if (KeepsItsOwnLook(button))
            return;
        SetProp(button, "proc", reinterpret_cast<intptr_t>(SetWindowProc(button, &RoundButtonProc)));
        SetProp(button, "hdc", reinterpret_cast<intptr_t>(GetDC(button)));
    }
    // The size is stored when skinning, and DrawRoundButton draws at this size, so a resized
    // button needs MakeRoundButton again.
    SetProp(button, "wh", w);
    SetProp(button, "gh", h);
    SetProp(button, "zcc", colours.normal);
    SetProp(button, "drc", colours.hover);
    SetProp(button, "axc", colours.pressed);
    SetProp(button, "jzc", colours.disabled);
    SetProp(button, "zcd", colours.textNormal);
    SetProp(button, "drd", colours.textHover);
    SetProp(button, "axd", colours.textPressed);
    SetProp(button, "jzd", colours.textDisabled);
    // "jy" starts from the current enabled state; later changes arrive through the enable message.
    SetProp(button, "jy", button->isEnabled() ? 1 : 0);
    SetProp(button, "ax", 0);
    PaintRoundButton(button);
}

LResult RoundButtonProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    // This is the procedure that MakeRoundButton replaced; every message except paint is passed on
    // to it.
    const auto previous = reinterpret_cast<WindowProc>(Prop(window, "proc"));
    switch (message) {
    case Wm::Paint:
        PaintRoundButton(window);
        return 1;
    case Wm::LButtonUp:
        // Press and release update the state and repaint before the original procedure sees the
        // message.
        SetProp(window, "ccc", 3);
        SetProp(window, "ax", 0);
        PaintRoundButton(window);
        return CallWindowProc(previous, window, message, wParam, lParam);
    case Wm::LButtonDown:
        SetProp(window, "ccc", 2);
        SetProp(window, "ax", 1);
        PaintRoundButton(window);
        return CallWindowProc(previous, window, message, wParam, lParam);
    default:
        break;
    }
    // For the remaining messages the original procedure runs first and its result is returned
    // unchanged; the state updates below come after it.
    const LResult result = CallWindowProc(previous, window, message, wParam, lParam);
    switch (message) {
    case Wm::Enable:
        SetProp(window, "jy", wParam != 0 ? 1 : 0);
        PaintRoundButton(window);
        break;
    case Wm::MouseMove:
        // The hover comes at once (the window system's hover time is 1 ms); the leave is asked for.
        if (Prop(window, "ccc") == 0) {
            SetProp(window, "ccc", 1);
            PaintRoundButton(window);
        }
        // Leave tracking is requested on every move, so that the MouseLeave case can reset the
        // state to 0.
        TrackMouseLeave(window);
        break;
    case Wm::MouseLeave:
        SetProp(window, "ccc", 0);
        PaintRoundButton(window);
        break;
    default:
        break;
    }
    return result;
}

void PaintRoundButton(QWidget* button)
{
    SubclassPaintRecord paint;
    BeginPaint(button, &paint);
    DrawRoundButton(button);
    EndPaint(button, &paint);
}

void DrawRoundButton(QWidget* button)
{
    auto* target = reinterpret_cast<GdiDc*>(Prop(button, "hdc"));
    const auto w = static_cast<int32_t>(Prop(button, "wh"));
    const auto h = static_cast<int32_t>(Prop(button, "gh"));
    // A button without a kept DC or without a stored size draws nothing.
    if (!target || w <= 0 || h <= 0)
        return;
    // The picture is built in a memory DC of the button's size and copied in one blit, so the
    // button does not show half-drawn states.
    GdiDc* memory = CreateCompatibleDC(target);
    GdiBitmap* bitmap = CreateCompatibleBitmap(target, w, h);
    GdiBitmap* oldBitmap = SelectObject(memory, bitmap);
    // The font is the button's own if it answers the font message, otherwise the stock GUI font.
    GdiFont* font = reinterpret_cast<GdiFont*>(SendMessage(button, Wm::GetFont, 0, 0));
    GdiFont* oldFont = SelectObject(memory, font ? font : GetStockGuiFont());
    SetBkMode(memory, GdiBackMode::Transparent);

    const bool pressed = Prop(button, "ax") == 1;
    uint32_t background = 0;
    uint32_t text = 0;
    if (Prop(button, "jy") == 1) {
        const int64_t state = Prop(button, "ccc");
        const char* const names[][2] = {{"zcc", "zcd"}, {"drc", "drd"}, {"axc", "axd"}};
        // Row 0 is normal, 1 hover, 2 pressed. Held down ("ax" 1) wins; "ccc" 1 and 3 both pick
        // hover, so right after release (ax 0, ccc 3) the button shows row 1.
        const int row = pressed ? 2 : state == 1 || state == 3 ? 1 : state == 2 ? 2 : 0;
        background = static_cast<uint32_t>(Prop(button, names[row][0]));
        text = static_cast<uint32_t>(Prop(button, names[row][1]));
    } else {
        // A disabled button uses its disabled colours whatever the mouse state.
        background = static_cast<uint32_t>(Prop(button, "jzc"));
        text = static_cast<uint32_t>(Prop(button, "jzd"));
    }
    GdiBrush* brush = CreateSolidBrush(background);
    GdiRgn* all = CreateRectRgn(0, 0, w, h);
    FillRgn(memory, all, brush);
    DeleteObject(all);
    DeleteObject(brush);

    auto* qbutton = qobject_cast<QAbstractButton*>(button);
    const QByteArray caption = RoundButtonCaption(qbutton ? qbutton->text() : button->windowTitle());
    SetTextColor(memory, text);
    // The caption's box: from 2 (after an icon, from the icon's width + 5), moved 2 right and down while pressed.
    int32_t left = 2;
    if (qbutton && !qbutton->icon().isNull()) {
        const bool enabled = Prop(button, "jy") == 1;
        const QPixmap icon = qbutton->icon().pixmap(qbutton->iconSize(), enabled ? QIcon::Normal : QIcon::Disabled);
        WinRect measured{0, 0, w, h};
        // CalcRect only measures the caption's single-line width into measured; nothing is drawn.
        DrawTextExA(memory,
                    caption.constData(),
                    static_cast<int32_t>(caption.size()),
                    &measured,
                    DrawTextFormat::CalcRect | DrawTextFormat::SingleLine,
                    nullptr);
        const int32_t iw = icon.width();
        const int32_t ih = icon.height();
        // Without a caption the icon is centred (the gap before a caption is left out).
        const int32_t x = caption.isEmpty() ? (w - iw) / 2 : (w - (measured.right - measured.left + iw + 5)) / 2;
        const int32_t y = (h - ih) / 2;
        // The icon shifts 1 pixel only when enabled and pressed, while the caption box shifts 2
        // whenever pressed.
        const int32_t shift = enabled && pressed ? 1 : 0;
        if (QImage* picture = DcImage(memory)) {
            QPainter painter(picture);
            painter.drawPixmap(x + shift, y + shift, icon);
        }
        // The caption box then starts at the icon width plus 5.
        left = iw + 5;
    }
    WinRect box{pressed ? left + 2 : left, pressed ? 4 : 2, w - 2, h - 2};
    DrawTextExA(memory,
                caption.constData(),
                static_cast<int32_t>(caption.size()),
                &box,
                DrawTextFormat::Center | DrawTextFormat::VCenter | DrawTextFormat::SingleLine,
                nullptr);
    BitBlt(target, 0, 0, w, h, memory, 0, 0, GdiRop::SrcCopy);
    // The memory DC gets its original font and bitmap back before the bitmap and the DC are
    // deleted.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
