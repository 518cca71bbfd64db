/*
 * Fills the skin records from pictures in the program folder and derives the page button colours
 * from the background. ApplyMainSkin loads the fonts, overlays, logo, caption buttons and
 * navigation tabs, then ApplyBackground samples the background picture and passes the resulting
 * colours to SkinRoundButtons. LayoutCaptionButtons runs separately and sets the caption button
 * boxes once a window width is known. Picture paths are GBK-encoded before loading.
 */
#include "seat/app/skin/WindowSkin.h"

#include <QFileInfo>

#include "common/GbkCodec.h"
#include "seat/app/skin/RoundButtons.h"
#include "seat/app/skin/SkinColours.h"

namespace {

QByteArray PathText(const QString& path)
{
    return Gbk::Encode(path);
}

void Load(Image& image, const QString& path)
{
    image.LoadImageFromFile(PathText(path), false);
}

} // namespace

void ApplyMainSkin(MainSkin& skin, const QString& programFolder, QWidget* tabControl)
{
    // The folder is stored first because AddNavTab loads its icons from skin.programFolder.
    skin.programFolder = programFolder;
    if (!skin.family.CreateFontFamilyFromName(Gbk::Encode(QStringLiteral("微软雅黑"))))
        skin.family.CreateFontFamilyFromName(Gbk::Encode(QStringLiteral("宋体")));
    skin.titleFont.CreateFontFromFamily(skin.family, 12, 1, 0);
    skin.textFont.CreateFontFromFamily(skin.family, 12, 0, 0);
    Load(skin.hoverOverlay, programFolder + QStringLiteral("/skin/导航点燃.png"));
    Load(skin.selectedOverlay, programFolder + QStringLiteral("/skin/导航选中.png"));
    Load(skin.logo, programFolder + QStringLiteral("/skin/logo.ico"));
    // Added in this order, close, minimise and skin get indices 0, 1 and 2, which
    // LayoutCaptionButtons places from right to left.
    AddCaptionButton(skin.mainCaptionButtons,
                     programFolder,
                     QStringLiteral("/skin/关闭_正常.png"),
                     QStringLiteral("/skin/关闭_点燃.png"),
                     QStringLiteral("/skin/关闭_按下.png"));
    AddCaptionButton(skin.mainCaptionButtons,
                     programFolder,
                     QStringLiteral("/skin/最小化_正常.png"),
                     QStringLiteral("/skin/最小化_点燃.png"),
                     QStringLiteral("/skin/最小化_按下.png"));
    AddCaptionButton(skin.mainCaptionButtons,
                     programFolder,
                     QStringLiteral("/skin/换肤_正常.png"),
                     QStringLiteral("/skin/换肤_点燃.png"),
                     QStringLiteral("/skin/换肤_按下.png"));
    AddNavTab(skin, QStringLiteral("呼叫网管"), QStringLiteral("/skin/呼叫网管.png"));
    AddNavTab(skin, QStringLiteral("在线点歌"), QStringLiteral("/skin/在线点歌.png"));
    AddNavTab(skin, QStringLiteral("网吧购物"), QStringLiteral("/skin/网吧购物.png"));
    ApplyBackground(skin, programFolder + QStringLiteral("/skin/bg.png"), tabControl);
}

void AddCaptionButton(std::vector<CaptionButton>& buttons,
                      const QString& programFolder,
                      const QString& normal,
                      const QString& hover,
                      const QString& pressed)
{
    CaptionButton& button = buttons.emplace_back();
    Load(button.normal, programFolder + normal);
    Load(button.hover, programFolder + hover);
    Load(button.pressed, programFolder + pressed);
}

void AddNavTab(MainSkin& skin, const QString& caption, const QString& iconPath)
{
    const auto n = static_cast<int32_t>(skin.navTabs.size());
    NavTab& tab = skin.navTabs.emplace_back();
    // Tabs sit 80 pixels apart from x = 10: the third tab (n = 2) gets box x 170 and text origin x
    // 182.
    tab.box = Rect{n * 80 + 10, 26, 76, 71};
    tab.caption = caption;
    tab.textOrigin = RectF{static_cast<float>(n * 80 + 22), 80, 0, 0};
    Load(tab.icon, skin.programFolder + iconPath);
}

void LayoutCaptionButtons(std::vector<CaptionButton>& buttons, int32_t width)
{
    for (size_t i = 0; i < buttons.size(); ++i) {
        CaptionButton& button = buttons[i];
        // An empty picture gives the button no size: it can be neither seen nor clicked.
        const bool empty = button.normal.ImageHandle() == nullptr;
        // Each button steps 27 pixels left: in an 800-pixel window, indices 0, 1 and 2 get x 761,
        // 734 and 707.
        button.box = Rect{width - 27 * static_cast<int32_t>(i + 1) - 12,
                          0,
                          empty ? 0 : button.normal.GetImageWidth(),
                          empty ? 0 : button.normal.GetImageHeight()};
    }
}

void ApplyBackground(MainSkin& skin, const QString& path, QWidget* tabControl)
{
    SkinBackground& background = skin.background;
    if (QFileInfo::exists(path)) {
        Load(background.picture, path);
        // The pixel is read as ARGB and its alpha is dropped in the conversion to COLORREF.
        background.colour = ArgbToColorref(static_cast<uint32_t>(background.picture.BitmapGetPixel(12, 8)));
    } else {
        background.colour = FallbackSkinColour;
    }
    const SkinShades shades = ShadesOf(background.colour);
    background.textColour = shades.textColour;
    // The disabled colours keep the RoundButtonColours defaults; normal, hover and pressed share
    // the shade's text colour.
    RoundButtonColours colours;
    colours.normal = background.colour;
    colours.hover = shades.hover;
    colours.pressed = shades.pressed;
    colours.textNormal = colours.textHover = colours.textPressed = shades.textColour;
    // Corners of radius 3.
    SkinRoundButtons(tabControl, 3, colours);
}
