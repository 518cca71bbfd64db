/*
 * Drives MainWindowMouse directly on a MainSkin built in code, with Actions() standing in for the
 * window: each callback only counts or records what it was asked to do. The mouse object changes
 * the skin's caption buttons and nav tabs in place, so tests read their states from skin after
 * each call. Hover, press and release calls are checked against paints, page switches, button
 * clicks and window moves.
 */
#include "seat/app/skin/MainWindowMouse.h"

#include <gtest/gtest.h>

#include "seat/app/skin/WindowSkin.h"

namespace {

// A skin with the main window's three tabs and three caption buttons (27 × 20), without pictures.
class MainWindowMouseTest : public ::testing::Test
{
protected:
    MainWindowMouseTest()
    {
        for (const char16_t* caption : {u"呼叫网管", u"在线点歌", u"网吧购物"})
            AddNavTab(skin, QString::fromUtf16(caption), QStringLiteral("/none.png"));
        // Laid out from the right like the main window: index 0 at 581 is the close button, 1 at
        // 554 minimise and 2 at 527 the skin button, each 27 wide.
        const int32_t xs[] = {581, 554, 527};
        for (int32_t x : xs) {
            CaptionButton& button = skin.mainCaptionButtons.emplace_back();
            button.box = Rect{x, 0, 27, 20};
        }
        // The first tab starts selected, as in the main window.
        skin.navTabs[0].state = ItemState::Down;
    }

    // The lambdas capture this, so the actions must not outlive the fixture.
    MainWindowActions Actions()
    {
        MainWindowActions actions;
        actions.paintNow = [this] { ++paints; };
        actions.invalidate = [this] { ++invalidations; };
        actions.showPage = [this](int32_t page) { pages.push_back(page); };
        actions.startSystemMove = [this] { ++moves; };
        actions.clickButton = [this](int32_t index) { clicks.push_back(index); };
        return actions;
    }

    std::vector<ItemState> TabStates() const
    {
        return {skin.navTabs[0].state, skin.navTabs[1].state, skin.navTabs[2].state};
    }

    MainSkin skin;
    int paints = 0;
    int invalidations = 0;
    int moves = 0;
    std::vector<int32_t> pages;
    std::vector<int32_t> clicks;
};

// For X 10, Y 26, width 76 and height 71, inside means strictly between 10 and 86 across and 26
// and 97 down: (11, 27) and (85, 96) are in, and every edge point is out.
TEST_F(MainWindowMouseTest, PointsOnABoxsEdgeAreOutside)
{
    const Rect box{10, 26, 76, 71};
    EXPECT_TRUE(PointInBox(box, 11, 27));
    EXPECT_TRUE(PointInBox(box, 85, 96));
    for (const auto& [x, y] : {std::pair{10, 50}, std::pair{86, 50}, std::pair{50, 26}, std::pair{50, 97}})
        EXPECT_FALSE(PointInBox(box, x, y)) << x << "," << y;
}

TEST_F(MainWindowMouseTest, HoverLightsTabsAndButtonsButNotTheSelectedTab)
{
    MainWindowMouse mouse(skin.mainCaptionButtons, skin.navTabs, Actions());
    mouse.TrackHover(100, 50); // over tab 2
    EXPECT_EQ(TabStates(), (std::vector{ItemState::Down, ItemState::Hover, ItemState::Normal}));
    mouse.TrackHover(20, 50); // over the selected tab 1
    EXPECT_EQ(TabStates(), (std::vector{ItemState::Down, ItemState::Normal, ItemState::Normal}));
    mouse.TrackHover(590, 10); // over the close button
    EXPECT_EQ(skin.mainCaptionButtons[0].state, ItemState::Hover);
    // Three state changes gave three immediate paints: tab 2 to Hover, back to Normal, and the
    // close button to Hover.
    EXPECT_EQ(paints, 3);
    mouse.TrackHover(590, 11); // no change, no paint
    EXPECT_EQ(paints, 3);
}

TEST_F(MainWindowMouseTest, APressOnATabShowsItsPageAndClickingTheSelectedOneOnlyResetsTheOthers)
{
    MainWindowMouse mouse(skin.mainCaptionButtons, skin.navTabs, Actions());
    // Returns the pressed tab's index, 1, and shows page 2, one more than the index.
    EXPECT_EQ(mouse.OnMainLeftDown(100, 50), 1);
    EXPECT_EQ(pages, std::vector<int32_t>{2});
    EXPECT_EQ(TabStates(), (std::vector{ItemState::Normal, ItemState::Down, ItemState::Normal}));
    // A hovered third tab shows that pressing the selected tab again resets the others without
    // showing its page a second time.
    skin.navTabs[2].state = ItemState::Hover;
    mouse.OnMainLeftDown(100, 50); // the selected tab again
    EXPECT_EQ(pages, std::vector<int32_t>{2});
    EXPECT_EQ(TabStates(), (std::vector{ItemState::Normal, ItemState::Down, ItemState::Normal}));
    EXPECT_EQ(moves, 0);
}

TEST_F(MainWindowMouseTest, ACaptionButtonClicksOnlyWhenReleasedOnItself)
{
    MainWindowMouse mouse(skin.mainCaptionButtons, skin.navTabs, Actions());
    mouse.OnMainLeftDown(590, 10); // close
    EXPECT_EQ(skin.mainCaptionButtons[0].state, ItemState::Down);
    // Released off the pressed button: no click, and both buttons are Normal.
    mouse.OnMainLeftUp(560, 10); // released on minimise
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(skin.mainCaptionButtons[0].state, ItemState::Normal);
    EXPECT_EQ(skin.mainCaptionButtons[1].state, ItemState::Normal);

    mouse.OnMainLeftDown(540, 10); // skin
    mouse.OnMainLeftUp(540, 12);
    // The skin button at index 2 is reported as 3, one more than its index.
    EXPECT_EQ(clicks, std::vector<int32_t>{3});
    EXPECT_EQ(moves, 0);
}

TEST_F(MainWindowMouseTest, APressElsewhereMovesTheWindow)
{
    MainWindowMouse mouse(skin.mainCaptionButtons, skin.navTabs, Actions());
    // Each point lies on no tab or caption button, so each press asks for a system move and shows
    // no page.
    for (const auto& [x, y] : {std::pair{300, 10}, std::pair{300, 510}, std::pair{10, 50}})
        mouse.OnMainLeftDown(x, y);
    EXPECT_EQ(moves, 3);
    EXPECT_TRUE(pages.empty());
}

} // namespace
