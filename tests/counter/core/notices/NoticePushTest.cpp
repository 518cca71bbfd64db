/*
 * Tests the notice push, which stores the window title, cafe notice and cafe name settings and
 * then sends one frame per text to each online seat, with GBK-encoded bodies. The fixture builds
 * one NoticePush over the fixture's database, settings store and recording seat server, and the
 * tests read back seats.sent to see what went out. The other tests go through the settings page.
 * ConnectNoticePushButton wires the page's button to the push. NoticeTextsOf and PageNoticeTexts
 * take each text from its named edit when that edit exists and from the stored setting otherwise.
 * A store whose file cannot be written still lets the push reach the seats, while each key that
 * failed is reported.
 */
#include "counter/core/notices/NoticePush.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "counter/core/notices/NoticePushButton.h"
#include "counter/core/settings/SettingsPage.h"
#include "counter/core/settings/SettingsWriteReport.h"
#include "tests/counter/support/HandlerFixture.h"

namespace {

class NoticePushTest : public HandlerFixture
{
protected:
    // Initialized after the HandlerFixture base, so database, settings and seats already exist
    // when the push is built from them.
    NoticePush push{*database, settings, seats};
};

TEST_F(NoticePushTest, SavesTheTextsAndSendsThemToEveryOnlineSeat)
{
    AddSeat(QStringLiteral("192.168.1.21"), {}, {}, true, 21);
    // The offline seat with connection 22 gets no frames, so the push returns 2, one for each
    // online seat.
    AddSeat(QStringLiteral("192.168.1.22"), {}, {}, false, 22);
    AddSeat(QStringLiteral("192.168.1.23"), {}, {}, true, 23);
    // The notice is an empty QString: it is sent as an empty body, yet reading the setting back
    // gives its default text.
    EXPECT_EQ(push.PushClientNotice({QStringLiteral("星星网吧欢迎您"), QString(), QStringLiteral("星星网吧")}), 2);

    EXPECT_EQ(settings.ReadSetting(Setting::Khbt), QStringLiteral("星星网吧欢迎您"));
    EXPECT_EQ(settings.ReadSetting(Setting::Khgg), QStringLiteral("网吧最新公告!")); // empty reads as its default
    EXPECT_EQ(settings.ReadSetting(Setting::Khwb), QStringLiteral("星星网吧"));

    std::vector<std::pair<qint32, qint32>> sent;
    for (const SentFrame& frame : seats.sent)
        sent.emplace_back(frame.connectionId, frame.command);
    // Frames go seat by seat in the order the seats were added, and within a seat as title,
    // notice, name.
    EXPECT_EQ(sent,
              (std::vector<std::pair<qint32, qint32>>{{21, MsgWindowTitle},
                                                      {21, MsgCafeNotice},
                                                      {21, MsgCafeName},
                                                      {23, MsgWindowTitle},
                                                      {23, MsgCafeNotice},
                                                      {23, MsgCafeName}}));
    EXPECT_EQ(seats.sent[0].body, Gbk::Encode(QStringLiteral("星星网吧欢迎您")));
    // The empty notice is sent as it is, not replaced by the default that reading the setting
    // gives.
    EXPECT_EQ(seats.sent[1].body, QByteArray());
    EXPECT_EQ(seats.sent[2].body, Gbk::Encode(QStringLiteral("星星网吧")));
}

TEST_F(NoticePushTest, TheButtonOfTheSettingsPagePushesWhatTheEditsShow)
{
    AddSeat(SeatIp, {}, {}, true, SeatConnection);
    SettingsPage page(settings);
    // The function returns false when the object has no such button, as the bare QObject below
    // shows.
    ASSERT_TRUE(ConnectNoticePushButton(page, push, settings));
    page.findChild<QLineEdit*>(QStringLiteral("客户标题"))->setText(QStringLiteral("标题"));
    page.findChild<QPlainTextEdit*>(QStringLiteral("客户公告"))->setPlainText(QStringLiteral("今晚通宵半价"));
    page.findChild<QLineEdit*>(QStringLiteral("网吧名字"))->setText(QStringLiteral("名字"));
    // The click pushes the texts the edits hold at click time, so the three values just typed are
    // both stored and sent.
    page.findChild<QPushButton*>(QStringLiteral("设置公告"))->click();
    ASSERT_EQ(seats.sent.size(), 3u);
    EXPECT_EQ(Gbk::Decode(seats.sent[1].body), QStringLiteral("今晚通宵半价"));
    EXPECT_EQ(settings.ReadSetting(Setting::Khbt), QStringLiteral("标题"));
    // The cafe name comes from the page's edit, which now holds the value just pushed.
    EXPECT_EQ(NoticeTextsOf(page, settings).cafeName, QStringLiteral("名字"));

    QObject bare;
    EXPECT_FALSE(ConnectNoticePushButton(bare, push, settings));
    // With no edits to read, NoticeTextsOf falls back to the stored setting, which the click above
    // wrote.
    EXPECT_EQ(NoticeTextsOf(bare, settings).cafeNotice, QStringLiteral("今晚通宵半价"));
}

// A settings file that cannot be written: the staff get the settings page's warning, which names the file, and
// the online seats still get the texts shown in the edits.
TEST_F(NoticePushTest, AFailedWriteIsReportedAndTheSeatsStillGetTheTexts)
{
    AddSeat(SeatIp, {}, {}, true, SeatConnection);
    // A directory sits where the settings file would go, so the store cannot write the file.
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("locked/server.ini")));
    SettingsStore unwritable{folder.FilePath(QStringLiteral("locked/server.ini"))};
    SettingsPage page(unwritable);
    SettingsWriteReport report(&page);
    QStringList failedKeys;
    // Runs once for each key that fails; the report gets the store's path so its box can name the
    // file.
    unwritable.SetWriteFailedNotice([&](const SettingKey& key) {
        failedKeys << key.name.toString();
        report.Report(key, unwritable.FilePath());
    });
    NoticePush failingPush{*database, unwritable, seats};
    ASSERT_TRUE(ConnectNoticePushButton(page, failingPush, unwritable));
    page.findChild<QLineEdit*>(QStringLiteral("客户标题"))->setText(QStringLiteral("标题"));
    page.findChild<QPushButton*>(QStringLiteral("设置公告"))->click();

    // There is one failure per key, in the same title, notice, name order that the push writes
    // them.
    EXPECT_EQ(failedKeys, (QStringList{QStringLiteral("khbt"), QStringLiteral("khgg"), QStringLiteral("khwb")}));
    ASSERT_NE(report.ShownBox(), nullptr);
    EXPECT_TRUE(report.ShownBox()->isVisible());
    EXPECT_EQ(report.ShownBox()->text(), SettingsWriteReport::Text(unwritable.FilePath()));
    ASSERT_EQ(seats.sent.size(), 3u);
    EXPECT_EQ(Gbk::Decode(seats.sent[0].body), QStringLiteral("标题"));
    // Nothing was written, so the stored title still reads as its default.
    EXPECT_EQ(unwritable.ReadSetting(Setting::Khbt), QStringLiteral("欢迎光临XX网吧!"));
    // Closes the visible box so it does not outlive the test.
    report.ShownBox()->close();
}

// The welcome's texts follow the edits as they are now, also when an edit comes or goes after the source was
// made.
TEST_F(NoticePushTest, TheWelcomeTextsFollowTheEditsAsTheyAreNow)
{
    ASSERT_TRUE(settings.WriteSetting(Setting::Khwb, QStringLiteral("存的名字")));
    QWidget window;
    // The texts object keeps the window and looks the edits up again on each call, so it sees
    // edits added, changed or removed later.
    const PageNoticeTexts texts(window, settings);
    EXPECT_EQ(texts().cafeName, QStringLiteral("存的名字"));

    // The edit sits inside a nested child widget, so the lookup must search below the window's
    // direct children.
    auto* name = new QLineEdit(QStringLiteral("名字"), new QWidget(&window));
    name->setObjectName(QStringLiteral("网吧名字"));
    EXPECT_EQ(texts().cafeName, QStringLiteral("名字"));
    name->setText(QStringLiteral("改过的名字"));
    EXPECT_EQ(texts().cafeName, QStringLiteral("改过的名字"));
    // No title edit exists, so the title falls back to the setting's default.
    EXPECT_EQ(texts().windowTitle, QStringLiteral("欢迎光临XX网吧!"));

    // Once the edit is gone, the name comes from the stored setting, and that setting is read
    // fresh on each call, as the next write shows.
    delete name;
    EXPECT_EQ(texts().cafeName, QStringLiteral("存的名字"));
    ASSERT_TRUE(settings.WriteSetting(Setting::Khwb, QStringLiteral("新存的名字")));
    EXPECT_EQ(texts().cafeName, QStringLiteral("新存的名字"));
}

} // namespace
