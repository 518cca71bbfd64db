/*
 * Tests the song request panel's review actions against the database the fixture sets up.
 * Approving a waiting request may ask for the song and greeting fees and write one fee line to
 * [order]. Rejecting a paid request may ask about a refund and marks that same line. Each case
 * drives the panel through its menu items, buttons or direct calls, with scripted dialog answers
 * from the fixture. It then checks the request state, the fee lines and the dialog messages. Other
 * cases cover the list's display filters, the header sort direction, which menu items are enabled,
 * and the greeting editor.
 */
#include "counter/services/songs/SongRequestPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "tests/counter/services/songs/SongFixture.h"

namespace {

class SongRequestPanelTest : public SongFixture
{
protected:
    // Reads every fee line in insertion order as one string per row, with the columns joined by
    // '|'. A case can then compare a whole line or look for a fragment such as "|5|2|", which is
    // the price followed by the fee state.
    QStringList FeeLines()
    {
        QStringList lines;
        std::optional<RecordSet> rows = m_db->Query(
            QStringLiteral("SELECT spm,[type],[class],dw,sl,price,sty,orderid,[not],czr,bc FROM [order] ORDER BY id"));
        // A failed query gives an empty optional, so the loop yields no lines instead of
        // dereferencing it.
        for (; rows && !rows->AtEnd(); rows->Next()) {
            QStringList values;
            for (int column = 0; column < rows->ColumnCount(); ++column)
                values.append(rows->Text(column));
            lines.append(values.join(u'|'));
        }
        return lines;
    }

    // Songyq and Songzf switch the song and greeting fees on, and Songyqq and Songzfq hold their
    // amounts. A null greeting amount is stored as an empty string so that the default applies.
    void Settings(const QString& songyq, const QString& songyqq, const QString& songzf, const QString& songzfq)
    {
        m_settings.WriteSetting(Setting::Songyq, songyq);
        m_settings.WriteSetting(Setting::Songyqq, songyqq);
        m_settings.WriteSetting(Setting::Songzf, songzf);
        // An empty value reads as nothing stored: the key's default.
        m_settings.WriteSetting(Setting::Songzfq, songzfq.isNull() ? QString("") : songzfq);
    }

    // Column 1 of each row holds the song title, in the order the list shows.
    QStringList ListedTitles()
    {
        QStringList titles;
        for (int row = 0; row < m_requests.RequestList().topLevelItemCount(); ++row)
            titles.append(m_requests.RequestList().topLevelItem(row)->text(1));
        return titles;
    }
};

TEST_F(SongRequestPanelTest, ApprovalAsksForTheFeesAndRecordsThemOnce)
{
    struct Case
    {
        const char* name;
        QString songyq, songyqq, songzf, songzfq;
        int total; // 0: no question
        QString remark;
    };
    // The totals follow from the switches. "no fees" has both switches off, so the stored 5 and 3
    // are ignored. "greeting fee default" expects a default greeting fee of 1. In "both", a song
    // fee of 5.8 counts as 5 and adds to 2 for a total of 7, so the amount is cut to whole yuan
    // rather than rounded.
    const Case cases[] = {
        {"no fees", "", "5", "", "3", 0, {}},
        {"song fee", "1", "5", "", "3", 5, "点歌收费:5元,祝福收费:0元"},
        {"greeting fee default", "", "", "1", QString(), 1, "点歌收费:0元,祝福收费:1元"},
        {"both", "1", "5.8", "1", "2", 7, "点歌收费:5元,祝福收费:2元"},
    };
    const int song = AddSong(QStringLiteral("歌手-歌名"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the fee lines each round leaves FeeLines with only this case's line.
        m_db->Execute(QStringLiteral("DELETE FROM [order]"));
        // The order number is built from the total (N0, N5, N1, N7), so the expected line can name
        // it.
        const int id = AddRequest(song, QStringLiteral("10:00:00"), 0, {}, QStringLiteral("N%1").arg(c.total));
        Settings(c.songyq, c.songyqq, c.songzf, c.songzfq);
        m_dialogs.messages.clear();
        m_requests.RefreshSongRequests();
        SelectRequestId(id);
        m_requests.Item(QStringLiteral("审核通过"))->trigger();
        EXPECT_EQ(RequestState(id), 1);
        EXPECT_EQ(CallRead(id), 1);
        if (c.total == 0) {
            EXPECT_TRUE(m_dialogs.messages.isEmpty());
            EXPECT_TRUE(FeeLines().isEmpty());
            continue;
        }
        EXPECT_EQ(m_dialogs.messages, QStringList{QStringLiteral("本次点歌通过审核需要收取:￥%1元!").arg(c.total)});
        EXPECT_EQ(m_dialogs.yesNoTexts.last(), QStringLiteral("收钱了/没收钱"));
        // The price column carries the total and the fee state is 1 (paid). The remark splits the
        // total into song and greeting fees.
        EXPECT_EQ(FeeLines(),
                  QStringList{QStringLiteral("歌手-歌名|1|0|支|1|%1|1|N%1|%2|7|42").arg(c.total).arg(c.remark)});
    }
}

TEST_F(SongRequestPanelTest, NotPaidChangesNothingAndRefundsComeBackOnce)
{
    Settings(QStringLiteral("1"), QStringLiteral("5"), QString(""), QStringLiteral("1"));
    const int id = AddRequest(AddSong(QStringLiteral("歌")), QStringLiteral("10:00:00"), 0, {}, QString(""));
    m_requests.RefreshSongRequests();
    SelectRequest(0);

    // A No answer to the fee question leaves the request waiting, with no fee line and no state
    // change.
    m_dialogs.answers = {QMessageBox::No};
    m_requests.ApproveSongRequest();
    EXPECT_EQ(RequestState(id), 0);
    EXPECT_TRUE(FeeLines().isEmpty());

    // Paid: the request without a number gets one, shared with its fee line.
    m_requests.ApproveSongRequest();
    // The number generated for the request must also appear as the fee line's order number.
    const QString number = m_db->Query(QStringLiteral("SELECT orid FROM ordertmp WHERE id=?"), {id})->Text(0);
    EXPECT_FALSE(number.isEmpty());
    ASSERT_EQ(FeeLines().size(), 1);
    EXPECT_TRUE(FeeLines().first().contains(u'|' + number + u'|'));

    // Rejected with the refund: the line refunded, the request rejected.
    m_dialogs.messages.clear();
    SelectRequest(0);
    m_requests.Item(QStringLiteral("拒绝通过"))->trigger();
    EXPECT_EQ(m_dialogs.messages, QStringList{QStringLiteral("本次拒绝审核将会退款:￥5元!是否继续?")});
    EXPECT_EQ(m_dialogs.yesNoTexts.last(), QStringLiteral("坚决退款/不退了"));
    EXPECT_EQ(RequestState(id), 2);
    // A refund keeps the same line with price 5 and sets its fee state to 2. No second line is
    // written.
    EXPECT_TRUE(FeeLines().first().contains(QStringLiteral("|5|2|")));

    // Approved again: still one line, paid again.
    m_settings.WriteSetting(Setting::Dsongd, QStringLiteral("1"));
    m_requests.RefreshSongRequests();
    SelectRequest(0);
    m_requests.ApproveSongRequest();
    EXPECT_EQ(RequestState(id), 1);
    ASSERT_EQ(FeeLines().size(), 1);
    // Re-approval reuses the refunded line and sets its fee state back to 1, so the line count
    // stays at one.
    EXPECT_TRUE(FeeLines().first().contains(QStringLiteral("|5|1|")));

    // 不退了 keeps everything.
    m_dialogs.answers = {QMessageBox::No};
    // 不退了 (No to the refund question) makes the rejection return false, and the request stays
    // approved.
    EXPECT_FALSE(m_requests.RejectSongRequest(id, 1));
    EXPECT_EQ(RequestState(id), 1);
}

TEST_F(SongRequestPanelTest, FailedFeeLineChangesNothing)
{
    Settings(QStringLiteral("1"), QStringLiteral("5"), QString(""), QStringLiteral("1"));
    const int id = AddRequest(AddSong(QStringLiteral("歌")), QStringLiteral("10:00:00"), 0, {}, QString(""));
    // The trigger aborts every insert into [order], so writing the fee line fails after the fee
    // question has been answered.
    ASSERT_TRUE(m_db->Execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON [order] BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    m_requests.RefreshSongRequests();
    SelectRequest(0);
    m_requests.ApproveSongRequest();
    EXPECT_EQ(m_dialogs.dbErrors, 1);
    EXPECT_EQ(RequestState(id), 0);
    EXPECT_EQ(CallRead(id), 0);
    // The failed insert also leaves the request state, the read flag and the order number
    // unchanged. None of the approval's writes outlast the failed fee line.
    EXPECT_EQ(m_db->Query(QStringLiteral("SELECT orid FROM ordertmp WHERE id=?"), {id})->Text(0), QString());
}

TEST_F(SongRequestPanelTest, RejectionWithoutItsFeeQueryChangesNothing)
{
    Settings(QStringLiteral("1"), QStringLiteral("5"), QString(""), QStringLiteral("1"));
    const int id = AddRequest(AddSong(QStringLiteral("歌")), QStringLiteral("10:00:00"), 0, {}, QString(""));
    m_requests.RefreshSongRequests();
    SelectRequest(0);
    m_requests.ApproveSongRequest();
    ASSERT_EQ(RequestState(id), 1);
    // The fee query cannot run: whether a refund is owed is unknown.
    ASSERT_TRUE(m_db->Execute(QStringLiteral("ALTER TABLE [order] RENAME TO order_away")));
    m_dialogs.messages.clear();
    SelectRequest(0);
    m_requests.findChild<QPushButton*>(QStringLiteral("点歌拒绝"))->click();
    EXPECT_EQ(m_dialogs.dbErrors, 1);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(RequestState(id), 1);
    ASSERT_TRUE(m_db->Execute(QStringLiteral("ALTER TABLE order_away RENAME TO [order]")));
    // The table is restored before this check, so FeeLines can read the line again.
    EXPECT_TRUE(FeeLines().first().contains(QStringLiteral("|5|1|"))) << "the paid line stays paid";
}

TEST_F(SongRequestPanelTest, DisplayTogglesHidePlayedAndRejectedRequests)
{
    const int song = AddSong(QStringLiteral("歌"));
    // Requests are added with states 0 to 4 at times 10:00 to 10:04, so the list order matches
    // state order.
    const QString titles[] = {"等待", "通过", "拒绝", "播放中", "播完"};
    for (int state = 0; state < 5; ++state)
        AddRequest(AddSong(titles[state]), QStringLiteral("10:0%1:00").arg(state), state);
    // An approved request whose file is missing is never listed in any of the four cases.
    AddRequest(AddSong(QStringLiteral("文件没了"), false), QStringLiteral("10:09:00"), 1);
    Q_UNUSED(song);
    struct Case
    {
        const char *played, *rejected;
        QStringList listed;
    };
    const Case cases[] = {
        {"", "", {"等待", "通过", "播放中"}},
        {"1", "", {"等待", "通过", "播放中", "播完"}},
        {"", "1", {"等待", "通过", "拒绝", "播放中"}},
        {"1", "1", {"等待", "通过", "拒绝", "播放中", "播完"}},
    };
    for (const Case& c : cases) {
        // Dsonge shows played requests (state 4), and Dsongd shows rejected ones (state 2).
        // Waiting, approved and playing requests are always listed.
        m_settings.WriteSetting(Setting::Dsonge, QString::fromUtf8(c.played));
        m_settings.WriteSetting(Setting::Dsongd, QString::fromUtf8(c.rejected));
        m_requests.RefreshSongRequests();
        EXPECT_EQ(ListedTitles(), c.listed) << c.played << "/" << c.rejected;
    }
    // Column 2 shows the seat and column 3 the time in hours and minutes.
    EXPECT_EQ(m_requests.RequestList().topLevelItem(0)->text(2), QStringLiteral("12"));
    EXPECT_EQ(m_requests.RequestList().topLevelItem(0)->text(3), QStringLiteral("10:00"));

    // The menu toggle writes its setting and refreshes.
    QAction* played = m_requests.Item(QStringLiteral("显示播放完毕歌曲"));
    // Triggering a checkable action toggles it, so unchecked plus trigger turns it on and writes
    // "1".
    played->setChecked(false);
    played->trigger();
    EXPECT_EQ(m_settings.ReadSetting(Setting::Dsonge), QStringLiteral("1"));
}

TEST_F(SongRequestPanelTest, HeaderClicksAlternateTheDirectionAcrossColumns)
{
    AddRequest(AddSong(QStringLiteral("B")), QStringLiteral("10:00:00"));
    AddRequest(AddSong(QStringLiteral("A")), QStringLiteral("10:05:00"));
    AddRequest(AddSong(QStringLiteral("C")), QStringLiteral("09:00:00"));
    QHeaderView* header = m_requests.RequestList().header();
    // A single direction flag flips on every header click, whichever column is clicked. Clicking
    // the title sorts A,B,C ascending. The first time click then sorts descending (A 10:05, B
    // 10:00, C 09:00), and the next sorts ascending (C, B, A).
    emit header->sectionClicked(1);
    EXPECT_EQ(ListedTitles(), QStringList({"A", "B", "C"}));
    m_requests.RefreshSongRequests(); // a plain refresh keeps the flag
    // A plain refresh goes back to the insertion order B, A, C.
    EXPECT_EQ(ListedTitles(), QStringList({"B", "A", "C"}));
    emit header->sectionClicked(3);
    EXPECT_EQ(ListedTitles(), QStringList({"A", "B", "C"}));
    emit header->sectionClicked(3);
    EXPECT_EQ(ListedTitles(), QStringList({"C", "B", "A"}));
}

TEST_F(SongRequestPanelTest, MenuFollowsTheCurrentRequestsState)
{
    for (int state = 0; state < 5; ++state)
        AddRequest(AddSong(QStringLiteral("歌%1").arg(state)), QStringLiteral("10:0%1:00").arg(state), state);
    m_settings.WriteSetting(Setting::Dsonge, QStringLiteral("1"));
    m_settings.WriteSetting(Setting::Dsongd, QStringLiteral("1"));
    m_requests.RefreshSongRequests();
    // With no request selected, all three review items are disabled.
    m_requests.ShowRequestMenu({});
    EXPECT_FALSE(m_requests.Item(QStringLiteral("审核通过"))->isEnabled());
    EXPECT_FALSE(m_requests.Item(QStringLiteral("拒绝通过"))->isEnabled());
    EXPECT_FALSE(m_requests.Item(QStringLiteral("修改祝福信息"))->isEnabled());
    // state: approve, reject, greeting
    const bool expected[5][3] = {
        {true, true, true}, {false, true, true}, {true, false, true}, {false, false, true}, {false, false, false}};
    // Row i holds the request in state i, because both display toggles are on and the rows follow
    // the order the requests were added.
    for (int state = 0; state < 5; ++state) {
        SelectRequest(state);
        m_requests.ShowRequestMenu({});
        EXPECT_EQ(m_requests.Item(QStringLiteral("审核通过"))->isEnabled(), expected[state][0]) << state;
        EXPECT_EQ(m_requests.Item(QStringLiteral("拒绝通过"))->isEnabled(), expected[state][1]) << state;
        EXPECT_EQ(m_requests.Item(QStringLiteral("修改祝福信息"))->isEnabled(), expected[state][2]) << state;
    }
}

TEST_F(SongRequestPanelTest, GreetingWindowChangesTheGreeting)
{
    const int id = AddRequest(AddSong(QStringLiteral("歌")), QStringLiteral("10:00:00"), 0, QStringLiteral("生日快乐"));
    m_requests.RefreshSongRequests();
    SelectRequest(0);
    // The runner stands in for the dialog's event loop. It gets the greeting window already filled
    // with the current greeting, edits the text and confirms.
    m_requests.SetGreetingRunner([](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("修改点歌祝福信息"));
        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("生日快乐"));
        edit->setText(QStringLiteral("新年快乐"));
        window.findChild<QPushButton*>(QStringLiteral("确定"))->click();
    });
    m_requests.Item(QStringLiteral("修改祝福信息"))->trigger();
    // The new greeting is stored in the call row that the request's caid points to, and column 4
    // of the list shows it after the refresh.
    EXPECT_EQ(
        m_db->Query(QStringLiteral("SELECT note FROM \"call\" WHERE ID=(SELECT caid FROM ordertmp WHERE id=?)"), {id})
            ->Text(0),
        QStringLiteral("新年快乐"));
    EXPECT_EQ(m_requests.RequestList().topLevelItem(0)->text(4), QStringLiteral("新年快乐"));
}

} // namespace
