/*
 * Tests SongPage, which builds the song list from encoded items and shows fees as a notice and a
 * status line. It sends song requests that may carry a greeting and runs a countdown before the
 * request button comes back. The fixture records the StatusTextRequested and MessageRequested
 * signals. Requests go out over a RecordingLink whose connected and failSends flags decide whether
 * a send succeeds.
 */
#include "seat/app/pages/SongPage.h"

#include <gtest/gtest.h>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"
#include "tests/seat/app/RecordingLink.h"
#include "tests/support/TempProgramFolder.h"

namespace {

QByteArray Song(qint32 seconds, qint32 id, const QString& title)
{
    return SongItem{seconds, id, title}.Encode();
}

class SongPageTest : public ::testing::Test
{
protected:
    SongPageTest()
    {
        // Keeps only the last status text, so each fee case compares the latest line.
        QObject::connect(&page, &SongPage::StatusTextRequested, &page, [this](const QString& t) { status = t; });
        QObject::connect(&page, &SongPage::MessageRequested, &page, [this](SeatMessageIcon, const QString& t) {
            messages.append(t);
        });
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (const SongRow& row : page.Songs())
            titles.append(row.title);
        return titles;
    }

    RecordingLink link;
    SongPage page{link};
    QString status;
    QStringList messages;
};

} // namespace

// An item with length 0 or less re-enables a closed list but is not listed. A title already
// listed, compared without Latin case, is skipped. Lengths are shown as mm:ss, for example 215 s
// as 03:35 and 75 s as 01:15.
TEST_F(SongPageTest, SongsAreListedOnceAndOnlyWithALength)
{
    page.ShowSongsClosed(QStringLiteral("8点以后可以点歌"));
    ASSERT_FALSE(page.ListEnabled());
    page.AddSongItem(Song(0, 1, QStringLiteral("Zero")));
    EXPECT_TRUE(page.ListEnabled()); // enabled even by a song that is not listed
    page.AddSongItem(Song(215, 2, QStringLiteral("Hello 朋友")));
    page.AddSongItem(Song(100, 3, QStringLiteral("hello 朋友"))); // same title but for Latin case
    page.AddSongItem(Song(-3, 4, QStringLiteral("Minus")));
    page.AddSongItem(Song(75, 5, QStringLiteral("第二首")));
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Hello 朋友"), QStringLiteral("第二首")}));
    EXPECT_EQ(page.Songs()[0].duration, QStringLiteral("03:35"));
    EXPECT_EQ(page.Songs()[0].musicId, 2);
    EXPECT_EQ(page.Songs()[1].duration, QStringLiteral("01:15"));
}

// While disconnected a refresh keeps the list and disables the request button. A refresh that goes
// out clears the list and the duplicate-title memory.
TEST_F(SongPageTest, RefreshClearsTheListOnlyWhenTheRequestWentOut)
{
    page.AddSongItem(Song(60, 1, QStringLiteral("a")));
    link.connected = false;
    page.RequestSongList();
    EXPECT_EQ(page.Songs().size(), 1);
    EXPECT_FALSE(page.RequestEnabled());
    link.connected = true;
    page.RequestSongList();
    EXPECT_TRUE(page.Songs().isEmpty());
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent[0].command, MsgSongList);
    EXPECT_TRUE(link.sent[0].body.isEmpty());
    // The same title may come again after a refresh.
    page.AddSongItem(Song(60, 1, QStringLiteral("a")));
    EXPECT_EQ(page.Songs().size(), 1);
}

// The status total adds the greeting fee only when the box is ticked and the greeting is not
// empty, so 2 + 1 = 3 in the first case only. When both fees are zero, the free texts replace the
// total.
TEST_F(SongPageTest, FeesMakeTheNoticeAndTheStatusLine)
{
    struct Case
    {
        qint32 fee;
        qint32 greetingFee;
        bool ticked;
        QString greeting;
        QString notice;
        QString status;
    };
    const Case cases[] = {
        {2,
         1,
         true,
         QStringLiteral("生日快乐"),
         QStringLiteral("当前时段可点歌\r\n点歌:￥2元,祝福:￥1元"),
         QStringLiteral("点歌:￥2元,祝福:￥1元,总计:￥3元")},
        {2,
         1,
         true,
         QString(),
         QStringLiteral("当前时段可点歌\r\n点歌:￥2元,祝福:￥1元"),
         QStringLiteral("点歌:￥2元,祝福:￥1元,总计:￥2元")},
        {2,
         1,
         false,
         QStringLiteral("生日快乐"),
         QStringLiteral("当前时段可点歌\r\n点歌:￥2元,祝福:￥1元"),
         QStringLiteral("点歌:￥2元,祝福:￥1元,总计:￥2元")},
        {0,
         0,
         true,
         QStringLiteral("x"),
         QStringLiteral("当前时段可点歌\r\n点歌免费,祝福免费."),
         QStringLiteral("点歌免费,祝福免费.,欢迎点歌!")},
        {0,
         3,
         false,
         QString(),
         QStringLiteral("当前时段可点歌\r\n点歌免费,祝福:￥3元"),
         QStringLiteral("点歌免费,祝福:￥3元,总计:￥0元")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        page.ToggleBlessing(c.ticked);
        page.SetGreeting(c.greeting);
        page.ShowSongPrices(Int32Body(c.fee) + Int32Body(c.greetingFee));
        EXPECT_EQ(page.Notice(), c.notice);
        EXPECT_EQ(status, c.status);
    }
}

// The request body is the int32 music id, followed by the GBK greeting only when the box is
// ticked. A request that was sent clears the greeting and disables the button.
TEST_F(SongPageTest, ARequestCarriesTheGreetingOnlyWhenTicked)
{
    page.AddSongItem(Song(60, 7, QStringLiteral("a")));
    page.AddSongItem(Song(60, 9, QStringLiteral("b")));
    page.SelectSong(1);
    ASSERT_TRUE(page.RequestEnabled());

    page.SetGreeting(QStringLiteral("祝你快乐"));
    ASSERT_TRUE(page.RequestSong());
    EXPECT_EQ(link.sent.last().command, MsgSongRequest);
    EXPECT_EQ(link.sent.last().body, Int32Body(9)); // not ticked: no greeting
    EXPECT_FALSE(page.RequestEnabled());
    EXPECT_TRUE(page.Greeting().isEmpty());

    page.ToggleBlessing(true);
    page.SetGreeting(QStringLiteral("祝你快乐"));
    page.SelectSong(0);
    ASSERT_TRUE(page.RequestSong());
    EXPECT_EQ(link.sent.last().body, Int32Body(7) + Gbk::Encode(QStringLiteral("祝你快乐")));

    // Not sent: the button comes back and the greeting stays.
    page.SetGreeting(QStringLiteral("再来"));
    link.failSends = true;
    EXPECT_FALSE(page.RequestSong());
    EXPECT_TRUE(page.RequestEnabled());
    EXPECT_EQ(page.Greeting(), QStringLiteral("再来"));
}

// Counting from 2, the captions show 2, 1 and 0. The tick after zero restores the plain caption,
// stops the countdown and enables the button because a song is selected.
TEST_F(SongPageTest, TheCooldownCountsDownToZeroThenWaitsForASelection)
{
    page.AddSongItem(Song(60, 7, QStringLiteral("a")));
    page.SelectSong(0);
    page.RequestSong();
    page.OnSongCooldown(2);
    EXPECT_TRUE(page.CooldownRunning());
    QStringList captions;
    for (int i = 0; i < 4; ++i) {
        page.SongCooldownTick();
        captions.append(page.RequestCaption());
    }
    EXPECT_EQ(captions,
              QStringList({QStringLiteral("点歌(2)s"),
                           QStringLiteral("点歌(1)s"),
                           QStringLiteral("点歌(0)s"),
                           QStringLiteral("点歌")}));
    EXPECT_TRUE(page.RequestEnabled());
    EXPECT_FALSE(page.CooldownRunning());

    // Without a selected song the timer goes on.
    page.SelectSong(-1);
    page.OnSongCooldown(0);
    page.SongCooldownTick();
    EXPECT_EQ(page.RequestCaption(), QStringLiteral("点歌(0)s"));
    page.SongCooldownTick();
    EXPECT_EQ(page.RequestCaption(), QStringLiteral("点歌"));
    EXPECT_TRUE(page.CooldownRunning());
    EXPECT_FALSE(page.RequestEnabled());
}

// Blank lines in the phrase file are dropped and the header is put at index 0. After a pick the
// combo goes back to the header, and a missing file leaves no items and index -1.
TEST_F(SongPageTest, GreetingPhrasesComeFromTheirFileWithAHeader)
{
    TempProgramFolder folder;
    folder.WriteFile(QStringLiteral("点歌祝福语.txt"), Gbk::Encode(QStringLiteral("生日快乐\r\n\r\n一路顺风\r\n")));
    page.LoadBlessingPhrases(folder.FilePath(QStringLiteral("点歌祝福语.txt")));
    EXPECT_EQ(page.BlessingItems(),
              QStringList({SongPage::BlessingHeader(), QStringLiteral("生日快乐"), QStringLiteral("一路顺风")}));
    EXPECT_EQ(page.BlessingIndex(), 0);

    page.PickBlessingPhrase(2); // the greeting is off: nothing happens
    EXPECT_TRUE(page.Greeting().isEmpty());
    page.ToggleBlessing(true);
    page.PickBlessingPhrase(2);
    EXPECT_EQ(page.Greeting(), QStringLiteral("一路顺风"));
    EXPECT_EQ(page.BlessingIndex(), 0);

    page.LoadBlessingPhrases(folder.FilePath(QStringLiteral("missing.txt")));
    EXPECT_TRUE(page.BlessingItems().isEmpty());
    EXPECT_EQ(page.BlessingIndex(), -1);
}

// While requests are closed, ticking the greeting is refused with a message and the box stays
// unticked.
TEST_F(SongPageTest, TheGreetingCannotBeTickedWhileRequestsAreClosed)
{
    page.ShowSongsClosed(QStringLiteral("现在不能点歌"));
    EXPECT_EQ(page.Notice(), QStringLiteral("现在不能点歌"));
    page.ToggleBlessing(true);
    EXPECT_FALSE(page.GreetingTicked());
    EXPECT_EQ(messages, QStringList({QStringLiteral("当前时段不可点歌!详情请看点歌通知!")}));
}
