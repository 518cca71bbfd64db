/*
 * Tests that ServerMessageDispatcher routes each server command to the matching page, power or
 * notice handler. It also checks that commands the seat sends itself, and unknown numbers, change
 * nothing. The fixture builds real CallPage, SongPage, ShopPage and SeatNotices objects on a
 * RecordingLink, a FakeClock and a temporary program folder, then hands them by reference to the
 * dispatcher. Each test feeds encoded bodies to DispatchServerMessage and then reads the results
 * back from the pages, the fakes and the signal counters.
 */
#include "seat/app/connection/ServerMessageDispatcher.h"

#include <gtest/gtest.h>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"
#include "seat/app/connection/SeatNotices.h"
#include "seat/app/pages/CallPage.h"
#include "seat/app/pages/ShopPage.h"
#include "seat/app/pages/SongPage.h"
#include "tests/seat/FakePower.h"
#include "tests/seat/app/RecordingLink.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// Everything the dispatcher can change, in one comparable text.
class DispatcherTest : public ::testing::Test
{
protected:
    // The signal hooks are made once in the constructor, so every dispatch in a test adds to the
    // same log and pop-up counters that State() folds in.
    DispatcherTest()
    {
        QObject::connect(&calls, &CallPage::LogAppended, &calls, [this](const QString& t) { log += t; });
        QObject::connect(&notices, &SeatNotices::PopupOpening, &notices, [this] { ++popupsOpened; });
        QObject::connect(&notices, &SeatNotices::PopupClosing, &notices, [this] { ++popupsClosed; });
    }

    // Each value is turned into text and joined with '|', so a single string comparison covers
    // power, call, song, shop and notice state together.
    QString State() const
    {
        QStringList parts;
        parts << QString::number(power.reboots) << QString::number(power.powerOffs) << log
              << QString::number(calls.CallCooldown()) << QString::number(calls.CooldownRunning())
              << QString::number(calls.Buttons().visible[0]) << QString::number(songs.Songs().size())
              << QString::number(songs.ListEnabled()) << songs.Notice() << QString::number(songs.SongCooldown())
              << QString::number(songs.CooldownRunning()) << QString::number(shop.Goods().size())
              << notices.WindowTitle() << notices.CafeNotice() << notices.MarqueeDocument() << notices.NoticePrizeText()
              << notices.NoticeCafeName() << notices.NoticeTime() << QString::number(popupsOpened)
              << QString::number(popupsClosed);
        return parts.join(u'|');
    }

    TempProgramFolder folder;
    // The fixed time 10:05:03 is the timestamp that CallPage writes into log entries for counter
    // text.
    FakeClock clock{QDateTime(QDate(2026, 1, 2), QTime(10, 5, 3))};
    FakePower power;
    RecordingLink link;
    CallPage calls{link, clock, folder.Path()};
    SongPage songs{link};
    ShopPage shop{link, folder.Path()};
    SeatNotices notices;
    // Declared after the pages and fakes it refers to, so those are built first and destroyed
    // after it.
    ServerMessageDispatcher dispatcher{power, calls, songs, shop, notices};
    QString log;
    int popupsOpened = 0;
    int popupsClosed = 0;
};

} // namespace

TEST_F(DispatcherTest, EachMessageReachesItsHandler)
{
    // The power commands ignore their body here, and a four-byte zero body is enough to trigger
    // them.
    dispatcher.DispatchServerMessage(MsgReboot, QByteArray(4, '\0'));
    EXPECT_EQ(power.reboots, 1);
    dispatcher.DispatchServerMessage(MsgShutdown, QByteArray(4, '\0'));
    EXPECT_EQ(power.powerOffs, 1);

    dispatcher.DispatchServerMessage(MsgText, Gbk::Encode(QStringLiteral("马上到")));
    EXPECT_EQ(log, QStringLiteral("服务台:\t10:05:03\r\n\r\n  马上到\r\n\r\n"));

    dispatcher.DispatchServerMessage(MsgSongList, SongItem{60, 3, QStringLiteral("歌")}.Encode());
    EXPECT_EQ(songs.Songs().size(), 1);
    // Two int32 values, a song fee of 1 and a greeting fee of 0, become the notice "点歌:￥1元,祝福免费."
    dispatcher.DispatchServerMessage(MsgSongPrices, Int32Body(1) + Int32Body(0));
    EXPECT_EQ(songs.Notice(), QStringLiteral("当前时段可点歌\r\n点歌:￥1元,祝福免费."));
    dispatcher.DispatchServerMessage(MsgSongsClosed, Gbk::Encode(QStringLiteral("关闭")));
    EXPECT_FALSE(songs.ListEnabled());
    dispatcher.DispatchServerMessage(MsgSongCooldown, Int32Body(12));
    EXPECT_EQ(songs.SongCooldown(), 12);
    EXPECT_TRUE(songs.CooldownRunning());

    dispatcher.DispatchServerMessage(MsgCallCooldown, QByteArray::fromHex("1e00")); // short: missing bytes read as 0
    EXPECT_EQ(calls.CallCooldown(), 30);
    EXPECT_TRUE(calls.CooldownRunning());
    // Mask "6" leaves bit 0 clear, so the first (net admin) button is hidden, matching the mask
    // cases in CallPageTest.
    dispatcher.DispatchServerMessage(MsgCallButtons, "6");
    EXPECT_FALSE(calls.Buttons().visible[0]);

    dispatcher.DispatchServerMessage(MsgGoods, GoodsListEntry{5, QStringLiteral("可乐"), 2, {}, 3, {}, 0, {}}.Encode());
    EXPECT_EQ(shop.Goods().size(), 1);

    dispatcher.DispatchServerMessage(MsgWindowTitle, Gbk::Encode(QStringLiteral("欢迎光临")));
    EXPECT_EQ(notices.WindowTitle(), QStringLiteral("欢迎光临"));
    // The text after the NUL byte ("x") is dropped, and only the part before it becomes the cafe
    // notice.
    dispatcher.DispatchServerMessage(MsgCafeNotice,
                                     Gbk::Encode(QStringLiteral("今晚包夜半价")) + QByteArray(1, '\0') + "x");
    EXPECT_EQ(notices.CafeNotice(), QStringLiteral("今晚包夜半价"));
    // The marquee text is wrapped into an HTML document, and the test only checks that the div
    // holding it is present.
    dispatcher.DispatchServerMessage(MsgLotteryMarquee, Gbk::Encode(QStringLiteral("<br>恭喜:12号机中一等奖<br>")));
    EXPECT_TRUE(notices.MarqueeDocument().contains(QStringLiteral("<div id=\"e\"><br>恭喜:12号机中一等奖<br></div>")));
}

// The pop-up body is split on "<p>". The first three parts fill prize text, cafe name and time,
// and the trailing "x" part is not checked.
TEST_F(DispatcherTest, APrizeNoticeNeedsThreePartsAndOverridesTheCafeName)
{
    dispatcher.DispatchServerMessage(MsgCafeName, Gbk::Encode(QStringLiteral("星空网吧")));
    EXPECT_EQ(notices.NoticeCafeName(), QStringLiteral("星空网吧"));
    dispatcher.DispatchServerMessage(
        MsgNoticePopup, Gbk::Encode(QStringLiteral("恭喜您获得:一等奖<p>月光网吧<p>10:05 2026-01-02<p>x")));
    EXPECT_EQ(notices.NoticePrizeText(), QStringLiteral("恭喜您获得:一等奖"));
    EXPECT_EQ(notices.NoticeCafeName(), QStringLiteral("月光网吧"));
    EXPECT_EQ(notices.NoticeTime(), QStringLiteral("10:05 2026-01-02"));
    EXPECT_EQ(popupsOpened, 1);
    EXPECT_TRUE(notices.PopupOpen());

    // Two parts: the open pop-up closes and none opens.
    dispatcher.DispatchServerMessage(MsgNoticePopup, Gbk::Encode(QStringLiteral("a<p>b")));
    EXPECT_EQ(popupsClosed, 1);
    EXPECT_EQ(popupsOpened, 1);
    EXPECT_FALSE(notices.PopupOpen());
}

// Covers the seat's own outgoing commands, a goods terminator, and out-of-range numbers such as -1
// and 9999. For each one, the whole State() string must stay as it was and no frame may be sent.
TEST_F(DispatcherTest, UnknownAndOwnMessagesChangeNothing)
{
    const QString before = State();
    for (const qint32 command :
         {MsgSeatHello, MsgGoodsEnd, 200, MsgCallNetAdmin, MsgShopOrder, MsgSongRequest, MsgSeatConnected, -1, 9999}) {
        SCOPED_TRACE(command);
        dispatcher.DispatchServerMessage(command, Int32Body(3));
        EXPECT_EQ(State(), before);
    }
    EXPECT_TRUE(link.sent.isEmpty());
}
