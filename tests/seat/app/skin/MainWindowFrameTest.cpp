#include "seat/app/skin/MainWindowFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "seat/app/pages/PageNavigator.h"
#include "seat/app/pages/ShopPage.h"
#include "seat/app/pages/SongPage.h"
#include "seat/app/skin/WindowSkin.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "seat/winapi/gdi/GdiDc.h"
#include "tests/seat/app/RecordingLink.h"

namespace {

class MainWindowFrameTest : public ::testing::Test
{
protected:
    MainWindowFrameTest()
    {
        InitGdiPlusClasses();
        window.resize(620, 522);
        auto* tabs = new QTabWidget(&window);
        tabs->setObjectName(QStringLiteral("选择夹1"));
        tabs->setGeometry(0, 110, 620, 388);
        ApplyMainSkin(skin, QStringLiteral("/nonexistent"), tabs);
        window.show();
    }

    std::vector<ItemState> TabStates() const { return {skin.tabs[0].state, skin.tabs[1].state, skin.tabs[2].state}; }

    RecordingLink link;
    SongPage songs{link};
    ShopPage shop{link, QString()};
    PageNavigator navigator{link, songs, shop};
    MainSkin skin;
    QWidget window;
};

TEST_F(MainWindowFrameTest, AHandedOverPageIsSelectedOnlyWhenItIsAPage)
{
    MainWindowFrame frame(skin, navigator);
    ASSERT_TRUE(frame.Attach(&window));
    EXPECT_EQ(TabStates(), (std::vector{ItemState::Down, ItemState::Normal, ItemState::Normal}));
    for (const WParam page : {WParam(0), WParam(4)}) {
        SendMessage(&window, Wm::User + 5, page, 0);
        EXPECT_EQ(navigator.CurrentPage(), 1) << page;
    }
    SendMessage(&window, Wm::User + 5, 2, 0);
    EXPECT_EQ(navigator.CurrentPage(), 2);
    EXPECT_EQ(TabStates(), (std::vector{ItemState::Normal, ItemState::Down, ItemState::Normal}));
}

TEST_F(MainWindowFrameTest, TheCaptionButtonsFollowTheWindowsWidth)
{
    MainWindowFrame frame(skin, navigator);
    ASSERT_TRUE(frame.Attach(&window));
    // Without skin pictures the buttons have no size but still their places.
    EXPECT_EQ(skin.captionButtons[0].box.X, 581);
    window.resize(700, 522);
    EXPECT_EQ(skin.captionButtons[0].box.X, 661);
    EXPECT_EQ(skin.captionButtons[2].box.X, 607);
}

TEST_F(MainWindowFrameTest, PaintingAndHoveringGiveBackEveryDeviceContext)
{
    MainWindowFrame frame(skin, navigator);
    ASSERT_TRUE(frame.Attach(&window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    const int32_t before = LiveDeviceContexts();
    // Each move crosses the second tab's edge, so each one repaints at once besides the paint event.
    for (int i = 0; i < 1000; ++i) {
        const QPoint at = i % 2 == 0 ? QPoint(120, 60) : QPoint(300, 60);
        QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&window, &move);
        ASSERT_EQ(skin.tabs[1].state, i % 2 == 0 ? ItemState::Hover : ItemState::Normal) << i;
        window.repaint();
    }
    EXPECT_EQ(LiveDeviceContexts(), before);
}

} // namespace
