/*
 * Checks how the main skin is read from an installed skin folder. The fixture copies the skin
 * pictures from the source tree into a temporary program folder and builds a tab widget whose page
 * holds a push button and a check box. Each test passes that widget to ApplyMainSkin, lays out the
 * caption buttons for a window width, or switches backgrounds with ApplyBackground. It then checks
 * the sampled colour, the text colour chosen from it and the properties set on the page's widgets.
 */
#include "seat/app/skin/WindowSkin.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include "seat/app/skin/RoundButtons.h"
#include "seat/app/skin/SkinColours.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "tests/support/TempProgramFolder.h"

namespace {

class WindowSkinTest : public ::testing::Test
{
protected:
    WindowSkinTest()
    {
        // Done first, before ApplyMainSkin loads any of the skin's pictures.
        InitGdiPlusClasses();
        // The skin as installed.
        QDir().mkpath(folder.FilePath(QStringLiteral("skin")));
        const QDir skin(SourceDir() + QStringLiteral("/data/seat/skin"));
        for (const QString& name : skin.entryList(QDir::Files))
            QFile::copy(skin.filePath(name), folder.FilePath(QStringLiteral("skin/") + name));
        auto* page = new QWidget;
        push = new QPushButton(QStringLiteral("刷新"), page);
        push->setGeometry(0, 0, 80, 30);
        check = new QCheckBox(QStringLiteral("祝福语"), page);
        check->setGeometry(0, 40, 80, 22);
        tabs.addTab(page, QStringLiteral("呼叫"));
    }

    // A black 20 by 20 picture with one pixel set at (12, 8), the same point the first test
    // samples from bg.png. The colour ApplyBackground reports must therefore come from that pixel
    // and not from the black around it.
    QString BackgroundWithPixel(QRgb pixel)
    {
        QImage picture(20, 20, QImage::Format_ARGB32);
        picture.fill(Qt::black);
        picture.setPixel(12, 8, pixel);
        const QString path = folder.FilePath(QStringLiteral("chosen.png"));
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    TempProgramFolder folder;
    QTabWidget tabs;
    QPushButton* push = nullptr;
    QCheckBox* check = nullptr;
};

TEST_F(WindowSkinTest, TheSkinPlacesItsTabsAndCaptionButtons)
{
    MainSkin skin;
    ApplyMainSkin(skin, folder.Path(), &tabs);
    ASSERT_EQ(skin.navTabs.size(), 3u);
    ASSERT_EQ(skin.mainCaptionButtons.size(), 3u);
    // Tabs stand 80 pixels apart and 76 wide. Each caption origin sits 12 pixels right of its tab,
    // e.g. 10 + 12 = 22.
    const int32_t tabX[] = {10, 90, 170};
    const float captionX[] = {22, 102, 182};
    const char16_t* captions[] = {u"呼叫网管", u"在线点歌", u"网吧购物"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(skin.navTabs[i].box, (Rect{tabX[i], 26, 76, 71}));
        EXPECT_EQ(skin.navTabs[i].textOrigin, (RectF{captionX[i], 80, 0, 0}));
        EXPECT_EQ(skin.navTabs[i].caption, QString::fromUtf16(captions[i]));
        EXPECT_NE(skin.navTabs[i].icon.ImageHandle(), nullptr);
    }
    // The buttons are laid out from the right, each 27 wide, e.g. 620 - 12 - 27 = 581, then 581 -
    // 27 = 554 and 554 - 27 = 527.
    LayoutCaptionButtons(skin.mainCaptionButtons, 620);
    const int32_t buttonX[] = {581, 554, 527};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(skin.mainCaptionButtons[i].box, (Rect{buttonX[i], 0, 27, 20}));
    LayoutCaptionButtons(skin.mainCaptionButtons, 200); // the pop-up's close button
    // The same 12-pixel margin holds for a narrower window: 200 - 12 - 27 = 161.
    EXPECT_EQ(skin.mainCaptionButtons[0].box.X, 161);
    EXPECT_NE(skin.logo.ImageHandle(), nullptr);
    EXPECT_NE(skin.selectedOverlay.ImageHandle(), nullptr);

    // The installed background is dark: white text; the page's push button wears the skin colour.
    const QRgb sample = QImage(folder.FilePath(QStringLiteral("skin/bg.png"))).pixel(12, 8);
    EXPECT_EQ(skin.background.colour, Rgb(qRed(sample), qGreen(sample), qBlue(sample)));
    EXPECT_EQ(skin.background.textColour, Rgb(255, 255, 255));
    EXPECT_EQ(push->property("zcc").toUInt(), skin.background.colour);
}

TEST_F(WindowSkinTest, ANewBackgroundRecoloursTheButtonsAtOnce)
{
    MainSkin skin;
    ApplyMainSkin(skin, folder.Path(), &tabs);
    ApplyBackground(skin, BackgroundWithPixel(qRgb(192, 192, 192)), &tabs);
    EXPECT_EQ(skin.background.colour, Rgb(192, 192, 192));
    EXPECT_EQ(skin.background.textColour, Rgb(0, 0, 0));
    // The push button's drawing properties follow the new colour at once: 192 less 30 on each
    // channel gives 162, and the text is black on the light grey.
    EXPECT_EQ(push->property("drc").toUInt(), Rgb(162, 162, 162));
    EXPECT_EQ(push->property("zcd").toUInt(), Rgb(0, 0, 0));
    // The check box keeps its own look: rounded, but none of our drawing.
    EXPECT_FALSE(check->property("proc").isValid());
    EXPECT_FALSE(check->mask().isEmpty());

    // No picture there: the fallback colour, and the picture stays as it was.
    ApplyBackground(skin, folder.FilePath(QStringLiteral("missing.png")), &tabs);
    EXPECT_EQ(skin.background.colour, FallbackSkinColour);
    EXPECT_EQ(skin.background.textColour, Rgb(255, 255, 255));
    // 20 is the width of the picture from BackgroundWithPixel, so the failed load kept the earlier
    // picture.
    EXPECT_EQ(skin.background.picture.GetImageWidth(), 20);
}

TEST_F(WindowSkinTest, AMissingSkinPictureGivesItsButtonNoSize)
{
    QFile::remove(folder.FilePath(QStringLiteral("skin/最小化_正常.png")));
    MainSkin skin;
    ApplyMainSkin(skin, folder.Path(), &tabs);
    LayoutCaptionButtons(skin.mainCaptionButtons, 620);
    // The button keeps its place at 554 in the row but has zero size, while the button after it is
    // still 27 wide.
    EXPECT_EQ(skin.mainCaptionButtons[1].box, (Rect{554, 0, 0, 0}));
    EXPECT_EQ(skin.mainCaptionButtons[2].box.Width, 27);
}

} // namespace
