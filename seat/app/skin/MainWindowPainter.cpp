/*
 * Paints the whole main window in one pass onto a surface made from the window's device context.
 * The layers are the skin colour, the background picture at the top right with its fades, the
 * status band, the logo, the haloed title, the tabs with their icons and state overlays, the
 * status text, a separator above the tab widget, and the caption buttons by state. Texts are
 * GBK-encoded for the surface's DrawString. Each call creates and frees its own brushes, pen and
 * surface.
 */
#include "seat/app/skin/MainWindowPainter.h"

#include <QWidget>

#include "common/GbkCodec.h"
#include "seat/app/skin/SkinColours.h"
#include "seat/app/skin/WindowSkin.h"
#include "seat/graphics/drawing/LinearGradientBrush.h"
#include "seat/graphics/drawing/Pen.h"
#include "seat/graphics/drawing/SolidBrush.h"
#include "seat/graphics/surface/Surface.h"

namespace {

RectF Box(float x, float y, float width, float height)
{
    return RectF{x, y, width, height};
}

const Image& PictureFor(const CaptionButton& button)
{
    switch (button.state) {
    case ItemState::Hover:
        return button.hover;
    case ItemState::Down:
        return button.pressed;
    default:
        return button.normal;
    }
}

} // namespace

void PaintMainWindow(QWidget* window, MainSkin& skin, const MainWindowTexts& texts)
{
    if (!window)
        return;
    const auto w = static_cast<float>(window->width());
    const auto h = static_cast<float>(window->height());
    GdiDc* dc = GetDC(window);
    图形 surface;
    // Without a surface nothing is painted, and the context is still given back.
    if (!surface.创建_自设备句柄(dc)) {
        ReleaseDC(window, dc);
        return;
    }
    surface.SetSmoothingMode(1);
    const uint32_t skinColour = ColorrefToArgb(skin.background.colour);
    surface.GraphicsClear(skinColour);

    // The top 110 rows of the picture against the right edge; its left edge fades into the skin colour.
    Image& picture = skin.background.picture;
    // A missing picture counts as zero wide, so nothing is drawn and its fade falls beyond the
    // right edge.
    const auto pw = static_cast<float>(picture.ImageHandle() ? picture.GetImageWidth() : 0);
    surface.DrawImagePointRect(picture, w - pw, 0, 0, 0, pw, 110);
    LinearGradientBrush fade;
    // The fade spans x from w - pw to w - pw + 50 and is drawn only when that span reaches into
    // the window: w 620 with pw 600 puts it at 20 to 70, while pw 700 would put it at -80 to -30.
    if (pw - w < 50) {
        fade.CreateLineBrushFromRect(Box(w - pw, 0, 50, 110), skinColour, 0, 0);
        surface.FillRectangleRect(fade, Box(w - pw, 0, 50, 110));
    }
    // The band's lower 40 rows fade into the skin colour, one row below the brush's rectangle.
    fade.CreateLineBrushFromRect(Box(0, 70, w, 40), 0, skinColour, 1);
    surface.FillRectangleRect(fade, Box(0, 71, w, 40));
    // The status band.
    fade.CreateLineBrushFromRect(Box(0, h - 24, w, 24), 0xDCFFFFFF, 0xDCFFFFFF, 1);
    surface.FillRectangleRect(fade, Box(0, h - 24, w, 24));

    surface.DrawImage(skin.logo, 10, 7);

    // The title: a faint dark halo of eight copies, then the white text.
    const QByteArray caption = Gbk::Encode(texts.caption);
    SolidBrush brush;
    brush.CreateSolidFill(0x19000000);
    // These are the eight one-pixel neighbours of the white text's origin (28, 8).
    static constexpr float halo[8][2] = {{27, 7}, {27, 9}, {27, 8}, {29, 8}, {28, 9}, {28, 7}, {29, 7}, {29, 9}};
    for (const auto& at : halo)
        surface.DrawString(caption, skin.titleFont, brush, Box(at[0], at[1], w, 24));
    brush.CreateSolidFill(0xFFFFFFFF);
    surface.DrawString(caption, skin.titleFont, brush, Box(28, 8, w, 24));

    // The tabs: caption, icon, and the overlay of a hovered or selected tab over both.
    brush.SetSolidFillColor(ColorrefToArgb(skin.background.textColour));
    for (NavTab& tab : skin.navTabs) {
        surface.DrawString(Gbk::Encode(tab.caption), skin.textFont, brush, tab.textOrigin);
        if (tab.icon.ImageHandle()) {
            surface.DrawImageRect(tab.icon,
                                  static_cast<float>(tab.box.X + 15),
                                  31,
                                  static_cast<float>(tab.icon.GetImageWidth()),
                                  static_cast<float>(tab.icon.GetImageHeight()));
        }
        // Overlays are drawn after the caption and icon so they cover both; a Normal tab gets
        // none.
        if (tab.state == ItemState::Hover)
            surface.DrawImageRect(skin.hoverOverlay, static_cast<float>(tab.box.X), 28, 76, 71);
        else if (tab.state == ItemState::Down)
            surface.DrawImageRect(skin.selectedOverlay, static_cast<float>(tab.box.X), 28, 76, 71);
    }

    if (!texts.statusText.isEmpty()) {
        brush.SetSolidFillColor(0xFF606060);
        surface.DrawString(Gbk::Encode(texts.statusText), skin.textFont, brush, Box(6, h - 21, w - 25, 16));
    }

    Pen separator;
    separator.CreatePen1(0xFF808080, 1, 0);
    // The line runs one pixel above the tab widget's top, across the full width.
    surface.DrawLineI(separator, 0, texts.tabTop - 1, static_cast<int32_t>(w), texts.tabTop - 1);

    for (const CaptionButton& button : skin.mainCaptionButtons) {
        const Image& image = PictureFor(button);
        // A button whose picture for its current state is missing is left unpainted.
        if (image.ImageHandle()) {
            surface.DrawImageRect(image,
                                  static_cast<float>(button.box.X),
                                  static_cast<float>(button.box.Y),
                                  static_cast<float>(button.box.Width),
                                  static_cast<float>(button.box.Height));
        }
    }

    // The surface is shown first, then the drawing objects and the surface are freed.
    surface.PresentSurface();
    separator.DeletePen();
    brush.DeleteBrush();
    fade.DeleteBrush();
    surface.FreeSurface();
    // The surface never releases a device context it was handed: the painter gives its own back.
    ReleaseDC(window, dc);
}
