/*
 * Tests PageNavigator, which switches among three pages numbered 1 to 3, sets the status line and
 * marquee visibility for each, and asks for a page's list over the link. Page 2 asks SongPage for
 * the song list and page 3 asks ShopPage for goods. The Sent() helper reduces the recorded frames
 * to their command numbers so the request order can be compared.
 */
#include "seat/app/pages/PageNavigator.h"

#include <gtest/gtest.h>

#include "common/protocol/MessageCatalogue.h"
#include "seat/app/pages/ShopPage.h"
#include "seat/app/pages/SongPage.h"
#include "tests/seat/app/RecordingLink.h"

namespace {

class PageNavigatorTest : public ::testing::Test
{
protected:
    QList<qint32> Sent() const
    {
        QList<qint32> commands;
        for (const SeatFrame& frame : link.sent)
            commands.append(frame.command);
        return commands;
    }

    RecordingLink link;
    SongPage songs{link};
    ShopPage shop{link, QString()};
    PageNavigator navigator{link, songs, shop};
};

} // namespace

TEST_F(PageNavigatorTest, PagesSetTheStatusTheMarqueeAndAskForTheirList)
{
    navigator.SelectPage(2);
    EXPECT_EQ(navigator.CurrentPage(), 2);
    EXPECT_EQ(navigator.StatusText(), QStringLiteral("在线点歌"));
    EXPECT_TRUE(navigator.MarqueeVisible());
    navigator.SelectPage(3);
    EXPECT_EQ(navigator.StatusText(), QStringLiteral("网吧购物"));
    EXPECT_FALSE(navigator.MarqueeVisible());
    navigator.SelectPage(1);
    EXPECT_EQ(navigator.StatusText(), QStringLiteral("欢迎使用网吧Quillon"));
    EXPECT_TRUE(navigator.MarqueeVisible());
    // Page 1 asks nothing, so only the song list (page 2) and goods (page 3) requests appear.
    EXPECT_EQ(Sent(), QList<qint32>({MsgSongList, MsgGoods}));

    // Selecting the page shown asks again; clicking its tab does not.
    navigator.SelectPage(1);
    navigator.SelectPage(2);
    navigator.SelectPage(2);
    navigator.ClickTab(2);
    // Trace: page 1 adds nothing, each SelectPage(2) adds a song-list request, and ClickTab(2) on
    // the page already shown adds none.
    EXPECT_EQ(Sent(), QList<qint32>({MsgSongList, MsgGoods, MsgSongList, MsgSongList}));
    navigator.ClickTab(3);
    EXPECT_EQ(navigator.CurrentPage(), 3);
}

TEST_F(PageNavigatorTest, NothingIsAskedWhileDisconnectedAndOtherNumbersAreIgnored)
{
    // While disconnected the page still changes, but no list request goes out.
    link.connected = false;
    navigator.SelectPage(3);
    EXPECT_EQ(navigator.CurrentPage(), 3);
    EXPECT_TRUE(link.sent.isEmpty());
    // Numbers outside 1 to 3 are ignored by both SelectPage and ClickTab, so page 3 stays current.
    for (const int page : {0, 4, -1}) {
        navigator.SelectPage(page);
        navigator.ClickTab(page);
        EXPECT_EQ(navigator.CurrentPage(), 3);
    }
    // The fee line replaces the song page's text.
    navigator.SelectPage(2);
    navigator.SetStatusText(QStringLiteral("点歌免费"));
    EXPECT_EQ(navigator.StatusText(), QStringLiteral("点歌免费"));
}
