#include "seat/app/skin/MainWindowPainter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <QWidget>

#include "seat/app/skin/SkinColours.h"
#include "seat/app/skin/WindowSkin.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/winapi/gdi/GdiWindowFrame.h"
#include "tests/support/TempProgramFolder.h"

namespace {

class MainWindowPainterTest : public ::testing::Test
{
protected:
    MainWindowPainterTest()
    {
        InitGdiPlusClasses();
        QDir().mkpath(folder.FilePath(QStringLiteral("skin")));
        const QDir skinDir(SourceDir() + QStringLiteral("/data/seat/skin"));
        for (const QString& name : skinDir.entryList(QDir::Files))
            QFile::copy(skinDir.filePath(name), folder.FilePath(QStringLiteral("skin/") + name));
        window.resize(620, 522);
        window.show();
        ApplyMainSkin(skin, folder.Path(), &tabs);
        LayoutCaptionButtons(skin.mainCaptionButtons, 620);
        texts.caption = QStringLiteral("Morlet网吧Taverno-客户端");
        texts.statusText = QStringLiteral("欢迎使用");
    }

    QRgb Pixel(int x, int y) { return GdiWindowFrame::Of(&window)->Picture().pixel(x, y); }
    QRgb SkinPixel() const
    {
        const uint32_t c = skin.background.colour;
        return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }

    TempProgramFolder folder;
    QWidget window;
    QTabWidget tabs;
    MainSkin skin;
    MainWindowTexts texts;
};

TEST_F(MainWindowPainterTest, TheBandsLinesAndButtonsSitWhereTheyBelong)
{
    PaintMainWindow(&window, skin, texts);
    EXPECT_EQ(Pixel(300, 109), qRgb(128, 128, 128)); // the separator over the tab control
    EXPECT_EQ(Pixel(300, 140), SkinPixel());         // the skin colour below the band
    // The status band (rows 498 to 521) is a light veil over the skin colour.
    EXPECT_GT(qGreen(Pixel(600, 498)), 230);
    EXPECT_GT(qGreen(Pixel(600, 521)), 230);
    EXPECT_EQ(Pixel(600, 497), SkinPixel());
    // The close button's normal picture is white on nothing: its cross shows at its middle.
    EXPECT_GT(qRed(Pixel(581 + 13, 10)), qRed(SkinPixel()));
}

TEST_F(MainWindowPainterTest, ANarrowPictureFadesIntoTheSkinColourAtItsLeftEdge)
{
    QImage narrow(100, 110, QImage::Format_ARGB32);
    narrow.fill(qRgb(250, 20, 20));
    const QString path = folder.FilePath(QStringLiteral("narrow.png"));
    ASSERT_TRUE(narrow.save(path));
    ApplyBackground(skin, path, &tabs);
    PaintMainWindow(&window, skin, texts);
    EXPECT_EQ(Pixel(100, 40), SkinPixel());     // left of the picture
    const int fadeStart = qRed(Pixel(521, 40)); // the fade starts at the skin colour...
    const int fadeEnd = qRed(Pixel(568, 40));   // ...and ends at the picture
    EXPECT_LT(std::abs(fadeStart - qRed(SkinPixel())), 12);
    EXPECT_GT(fadeEnd, 230);
    EXPECT_EQ(Pixel(600, 40), qRgb(250, 20, 20));
}

TEST_F(MainWindowPainterTest, HoveredAndSelectedTabsWearTheirOverlays)
{
    PaintMainWindow(&window, skin, texts);
    const QRgb plain = Pixel(12, 60);
    skin.navTabs[0].state = ItemState::Hover;
    skin.navTabs[1].state = ItemState::Down;
    PaintMainWindow(&window, skin, texts);
    EXPECT_NE(Pixel(12, 60), plain);
    EXPECT_GT(qGreen(Pixel(92, 60)), qGreen(Pixel(12, 60))); // the selected overlay is the brighter
}

} // namespace
