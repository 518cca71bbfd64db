#include "counter/services/songs/SongPlayback.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "counter/services/songs/SongPlaybackMath.h"
#include "tests/counter/services/songs/SongFixture.h"
#include "tests/support/WaitUntil.h"

namespace {

class SongPlaybackTest : public SongFixture
{
protected:
    void Library(const QStringList& titles)
    {
        for (const QString& title : titles)
            AddSong(title);
        m_page.RefreshMusicList();
    }

    QString Playing() { return m_bar.TitleLabel().text(); }
};

TEST_F(SongPlaybackTest, ApprovedRequestsPlayInTheirOrderBeforeTheLibrary)
{
    Library({QStringLiteral("库歌")});
    const int song = AddSong(QStringLiteral("歌手-歌名"));
    m_page.RefreshMusicList();
    const int later = AddRequest(song, QStringLiteral("10:05:00"), 1, QStringLiteral("新年好"));
    const int first = AddRequest(song, QStringLiteral("10:00:00"), 1, QStringLiteral("生日快乐"));
    m_requests.RefreshSongRequests();

    m_bar.PlayButton().click();
    EXPECT_EQ(m_spoken, QStringList{QStringLiteral("即将播放12号机点播歌手的歌名,生日快乐")});
    EXPECT_EQ(Playing(), QStringLiteral("12号机点播的歌曲: 歌手-歌名"));
    EXPECT_EQ(m_playback.PlayingRequestId(), first);
    EXPECT_EQ(RequestState(first), 3);
    EXPECT_EQ(m_playback.CurrentSongIndex(), 1);
    EXPECT_TRUE(m_bar.PlayDown());
    EXPECT_TRUE(m_schedulerTimer.isActive()); // started again after the announcement

    m_bar.NextButton().click();
    EXPECT_EQ(RequestState(first), 4);
    EXPECT_EQ(RequestState(later), 3);
    EXPECT_EQ(m_spoken.size(), 2);

    // The song ends: the request is played, and the library follows.
    m_player.state = PlayerState::Stopped;
    m_playback.SongStep();
    EXPECT_EQ(RequestState(later), 4);
    EXPECT_EQ(m_playback.PlayingRequestId(), 0);
    EXPECT_EQ(Playing(), QStringLiteral("库歌"));
}

TEST_F(SongPlaybackTest, EndOfARequestedSongRefillsTheRequestListOnceShortlyAfter)
{
    Library({QStringLiteral("库歌")});
    const int song = AddSong(QStringLiteral("歌手-歌名"));
    m_page.RefreshMusicList();
    const int first = AddRequest(song, QStringLiteral("10:00:00"), 1);
    const int second = AddRequest(song, QStringLiteral("10:05:00"), 1);
    m_requests.RefreshSongRequests();
    m_bar.PlayButton().click();
    const auto listedState = [&](int id) {
        QTreeWidget& list = m_requests.RequestList();
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            if (list.topLevelItem(row)->data(0, SongRequestPanel::IdRole).toInt() == id)
                return list.topLevelItem(row)->data(0, SongRequestPanel::StateRole).toInt();
        }
        return -1;
    };
    ASSERT_EQ(listedState(first), 3);
    int refills = 0;
    QObject::connect(&m_requests, &SongRequestPanel::RequestsRefreshed, [&] { ++refills; });

    // The step marks one request played and the next one playing; the list follows once, after the step.
    m_player.state = PlayerState::Stopped;
    m_playback.SongStep();
    EXPECT_EQ(RequestState(first), 4);
    EXPECT_EQ(RequestState(second), 3);
    EXPECT_EQ(refills, 0);
    ASSERT_TRUE(WaitUntil([&] { return refills == 1; }));
    EXPECT_NE(listedState(first), 3); // played: shown as such, or not at all
    EXPECT_EQ(listedState(second), 3);

    // The staff's own click refreshes at once, and no refill is left waiting after it.
    m_bar.NextButton().click();
    EXPECT_EQ(refills, 2);
    EXPECT_NE(listedState(second), 3);
    RunEventsFor(2 * CoalescedRefresh::DefaultDelay);
    EXPECT_EQ(refills, 2);
}

TEST_F(SongPlaybackTest, TemplatePlaceholders)
{
    QueuedRequest request;
    request.seat = QStringLiteral("12");
    request.title = QStringLiteral("歌手-歌名");
    request.greeting = QStringLiteral("生日快乐");
    request.time = QDateTime(QDate(2026, 12, 12), QTime(8, 5));
    EXPECT_EQ(SongAnnouncementText(QStringLiteral("{jqm}:{gqm}:{zfxx}:{dgsj}"), request),
              QStringLiteral("12:歌手的歌名:生日快乐:8点5分"));
}

TEST_F(SongPlaybackTest, StepsWrapAndSurviveShorterLibraries)
{
    struct Case
    {
        int current, rows;
        bool forward;
        int expected;
    };
    const Case cases[] = {
        {-1, 5, true, 0},
        {-1, 5, false, 4},
        {4, 5, true, 0},
        {0, 5, false, 4},
        {9, 5, true, 0},
        {9, 5, false, 3},
        {0, 0, true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepSongRow(c.current, c.rows, c.forward), c.expected)
            << c.current << "/" << c.rows << "/" << c.forward;

    Library({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    m_bar.PreviousButton().click();
    EXPECT_EQ(Playing(), QStringLiteral("三"));
    m_bar.NextButton().click();
    EXPECT_EQ(Playing(), QStringLiteral("一"));
}

TEST_F(SongPlaybackTest, KnobShowsTheProgress)
{
    m_player.state = PlayerState::Playing;
    m_player.length = 200;
    m_player.position = 100000;
    m_playback.UpdateSongProgress();
    EXPECT_EQ(m_bar.KnobLeft(), 450);
    EXPECT_EQ(m_bar.TimeLabel().text(), QStringLiteral("01:40/03:20"));

    m_player.length = 0;
    m_playback.UpdateSongProgress();
    EXPECT_EQ(m_bar.KnobLeft(), 230);
    EXPECT_EQ(m_bar.TimeLabel().text(), QStringLiteral("01:40/00:00"));
    EXPECT_EQ(KnobSeekMs(230, 234, 441, 200), 0);

    // Dragging moves the knob a pixel per move; the release seeks there and plays.
    m_player.length = 200;
    QLabel& knob = m_bar.Knob();
    const auto send = [&knob](QEvent::Type type, int x) {
        QMouseEvent event(type,
                          QPointF(x, 5),
                          knob.mapToGlobal(QPointF(x, 5)),
                          Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&knob, &event);
    };
    send(QEvent::MouseButtonPress, 3);
    EXPECT_TRUE(m_playback.KnobDragging());
    send(QEvent::MouseMove, 30);
    send(QEvent::MouseMove, 3);
    send(QEvent::MouseMove, 0);
    EXPECT_EQ(m_bar.KnobLeft(), 232);
    send(QEvent::MouseButtonRelease, 3);
    EXPECT_FALSE(m_playback.KnobDragging());
    EXPECT_EQ(m_player.log.last(), QStringLiteral("play from 907"));
    EXPECT_TRUE(m_bar.PlayDown());
}

TEST_F(SongPlaybackTest, OnlyRequestedSongsStopsAtTheEndOfASong)
{
    Library({QStringLiteral("一"), QStringLiteral("二")});
    m_requests.SetOnlyRequestedSongs(true);
    m_settings.WriteSetting(Setting::Olsong, QStringLiteral("1"));

    // Play with nobody's request listed asks first; No leaves everything silent.
    m_dialogs.answers = {QMessageBox::No};
    m_bar.PlayButton().click();
    EXPECT_EQ(m_dialogs.messages, QStringList{QStringLiteral("现在暂时没人点歌!是否播放列表中歌曲?")});
    EXPECT_FALSE(m_bar.PlayDown());
    EXPECT_FALSE(m_player.log.contains(QStringLiteral("play")));

    // Yes unticks the box for this run only and plays.
    m_bar.PlayButton().click();
    EXPECT_FALSE(m_requests.OnlyRequestedSongs());
    EXPECT_EQ(m_settings.ReadSetting(Setting::Olsong), QStringLiteral("1"));
    EXPECT_EQ(Playing(), QStringLiteral("一"));

    // Ticked again with no listed request: the end of the song ends playback.
    m_requests.SetOnlyRequestedSongs(true);
    m_player.state = PlayerState::Stopped;
    m_playback.SongStep();
    EXPECT_FALSE(m_bar.PlayDown());

    // A request awaiting review is listed: the library goes on.
    AddRequest(AddSong(QStringLiteral("待审")), QStringLiteral("10:00:00"), 0);
    m_requests.RefreshSongRequests();
    m_bar.SetPlayDown(true);
    m_playback.SongStep();
    EXPECT_EQ(Playing(), QStringLiteral("二"));
}

TEST_F(SongPlaybackTest, UnreadableFilesAskWhatToDo)
{
    Library({QStringLiteral("坏歌")});
    m_player.refused.insert(m_folder.FilePath(QStringLiteral("music/坏歌.mp3")));
    m_dialogs.answers = {QMessageBox::Yes};
    m_bar.PlayButton().click();
    EXPECT_EQ(m_dialogs.messages, QStringList{QStringLiteral("歌曲文件读取错误!是否将此歌曲从列表中删除?")});
    EXPECT_EQ(m_page.MusicList().topLevelItemCount(), 0);
    EXPECT_FALSE(m_bar.PlayDown());
    EXPECT_TRUE(m_schedulerTimer.isActive());

    // A requested file that is gone: OK rejects the request (and tries the next), Cancel keeps it.
    Library({QStringLiteral("库歌")});
    const int gone = AddRequest(AddSong(QStringLiteral("没了"), false), QStringLiteral("10:00:00"), 1);
    m_dialogs.messages.clear();
    m_dialogs.answers = {QMessageBox::Cancel};
    EXPECT_FALSE(m_playback.PlayNextRequest());
    EXPECT_EQ(RequestState(gone), 1);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_TRUE(m_dialogs.messages.first().startsWith(QStringLiteral("客户点播了歌曲[没了],文件地址为[")));
    EXPECT_EQ(m_dialogs.icons.last(), QMessageBox::Critical);
    m_dialogs.answers = {QMessageBox::Ok};
    EXPECT_FALSE(m_playback.PlayNextRequest());
    EXPECT_EQ(RequestState(gone), 2);
}

TEST_F(SongPlaybackTest, AFileQuestionIsAskedOnceWhileTheSchedulerRunsOn)
{
    // A song request announced while the question about a request's missing file is open starts the queue
    // again, as the call announcer does: nothing starts and nothing asks again until the staff answer.
    Library({QStringLiteral("库歌")});
    const int gone = AddRequest(AddSong(QStringLiteral("没了"), false), QStringLiteral("10:00:00"), 1);
    m_dialogs.answers = {QMessageBox::Cancel};
    int asked = 0;
    m_dialogs.whileAsking = [&] {
        if (++asked > 1)
            return;
        m_playback.PlayNextSong();
        m_playback.StartSongPlayback();
    };
    EXPECT_FALSE(m_playback.PlayNextRequest());
    m_dialogs.whileAsking = nullptr;
    EXPECT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(RequestState(gone), 1);
    EXPECT_EQ(m_player.log.count(QStringLiteral("play")), 0);
}

TEST_F(SongPlaybackTest, AnnouncementIsNeverStartedTwice)
{
    Library({QStringLiteral("库歌")});
    const int request = AddRequest(AddSong(QStringLiteral("点歌")), QStringLiteral("10:00:00"), 1);
    m_page.RefreshMusicList();
    // Clicks and ticks that arrive while the announcement speaks find the way back in closed.
    m_duringSpeech = [this] {
        EXPECT_FALSE(m_bar.PlayButton().isEnabled());
        EXPECT_FALSE(m_bar.NextButton().isEnabled());
        EXPECT_FALSE(m_page.Item(QStringLiteral("播放"))->isEnabled());
        EXPECT_FALSE(m_schedulerTimer.isActive());
        EXPECT_FALSE(m_playback.PlayNextRequest());
        m_playback.PlayNextSong();
        m_playback.StartSongPlayback();
    };
    m_schedulerTimer.start(1000);
    EXPECT_TRUE(m_playback.PlayNextRequest());
    EXPECT_EQ(m_spoken.size(), 1);
    EXPECT_EQ(RequestState(request), 3);
    EXPECT_EQ(m_player.log.count(QStringLiteral("play")), 1);
    EXPECT_TRUE(m_bar.PlayButton().isEnabled());
    EXPECT_TRUE(m_schedulerTimer.isActive());
}

TEST_F(SongPlaybackTest, OnlyRequestedSongsEndsWithTheLastRequestNotALibrarySong)
{
    Library({QStringLiteral("库歌")});
    const int request = AddRequest(AddSong(QStringLiteral("点歌")), QStringLiteral("10:00:00"), 1);
    m_page.RefreshMusicList();
    m_requests.RefreshSongRequests();
    m_requests.SetOnlyRequestedSongs(true);
    m_bar.PlayButton().click();
    ASSERT_EQ(RequestState(request), 3);

    // The song ends: the request is played and nothing else is listed once the list has caught up, though
    // its refill still waits when the step decides.
    m_player.state = PlayerState::Stopped;
    m_playback.SongStep();
    EXPECT_EQ(RequestState(request), 4);
    EXPECT_FALSE(m_bar.PlayDown());
    EXPECT_EQ(m_player.log.count(QStringLiteral("open 库歌.mp3")), 0);
    EXPECT_EQ(m_player.state, PlayerState::Stopped);
}

TEST_F(SongPlaybackTest, RequestRejectedWhileAnnouncedIsNotPlayed)
{
    Library({QStringLiteral("库歌")});
    const int request = AddRequest(AddSong(QStringLiteral("点歌")), QStringLiteral("10:00:00"), 1);
    m_page.RefreshMusicList();
    m_requests.RefreshSongRequests();
    SelectRequestId(request);
    QPushButton* reject = m_requests.findChild<QPushButton*>(QStringLiteral("点歌拒绝"));
    QPushButton* approve = m_requests.findChild<QPushButton*>(QStringLiteral("点歌通过"));
    ASSERT_NE(reject, nullptr);
    ASSERT_NE(approve, nullptr);
    m_duringSpeech = [&] {
        // The review is closed while the request is announced.
        EXPECT_FALSE(reject->isEnabled());
        EXPECT_FALSE(approve->isEnabled());
        m_requests.ShowRequestMenu({});
        EXPECT_FALSE(m_requests.Item(QStringLiteral("拒绝通过"))->isEnabled());
        EXPECT_FALSE(m_requests.Item(QStringLiteral("审核通过"))->isEnabled());
        m_requests.RejectCurrentRequest();
        EXPECT_EQ(RequestState(request), 1);
        // A question asked before the announcement began is answered now.
        EXPECT_TRUE(m_requests.RejectSongRequest(request, 1));
        m_duringSpeech = nullptr;
    };
    m_bar.PlayButton().click();

    EXPECT_EQ(RequestState(request), 2) << "rejected stays rejected, never played";
    EXPECT_EQ(m_playback.PlayingRequestId(), 0);
    EXPECT_EQ(Playing(), QStringLiteral("库歌"));
    EXPECT_TRUE(reject->isEnabled());
    m_player.state = PlayerState::Stopped;
    m_playback.SongStep();
    EXPECT_EQ(RequestState(request), 2);
}

// The song before a paid request ends while the refund question is open, and the request starts playing:
// the answer 坚决退款 finds it playing and leaves it so, with its fee paid; the staff are told.
TEST_F(SongPlaybackTest, RefundAnsweredAfterTheRequestStartedKeepsItPaidAndPlaying)
{
    m_settings.WriteSetting(Setting::Songyq, QStringLiteral("1"));
    m_settings.WriteSetting(Setting::Songyqq, QStringLiteral("5"));
    Library({QStringLiteral("库歌")});
    const int request = AddRequest(AddSong(QStringLiteral("点歌")), QStringLiteral("10:00:00"), 0);
    m_page.RefreshMusicList();
    m_requests.RefreshSongRequests();
    m_requests.show();
    m_bar.PlayButton().click();
    ASSERT_EQ(Playing(), QStringLiteral("库歌"));
    auto* approve = m_requests.findChild<QPushButton*>(QStringLiteral("点歌通过"));
    auto* reject = m_requests.findChild<QPushButton*>(QStringLiteral("点歌拒绝"));
    SelectRequestId(request);
    QTest::mouseClick(approve, Qt::LeftButton); // 收钱了
    ASSERT_EQ(RequestState(request), 1);
    const auto feeState = [this] {
        return m_db->Query(QStringLiteral("SELECT sty FROM [order] WHERE orderid='N1'"))->Integer(0);
    };
    ASSERT_EQ(feeState(), 1);

    SelectRequestId(request);
    m_dialogs.messages.clear();
    m_whileAskingYesNo = [this] {
        m_player.state = PlayerState::Stopped; // 库歌 ends: the scheduler's step starts the request
        m_playback.SongStep();
    };
    QTest::mouseClick(reject, Qt::LeftButton); // 坚决退款
    EXPECT_EQ(m_dialogs.messages,
              (QStringList{QStringLiteral("本次拒绝审核将会退款:￥5元!是否继续?"),
                           QStringLiteral("这首点播歌曲的状态已经改变(可能已开始播放),本次操作没有执行!")}));
    EXPECT_EQ(RequestState(request), 3);
    EXPECT_EQ(feeState(), 1) << "not refunded";
    EXPECT_EQ(m_playback.PlayingRequestId(), request);
    EXPECT_EQ(m_player.state, PlayerState::Playing);
    EXPECT_EQ(Playing(), QStringLiteral("12号机点播的歌曲: 点歌"));

    // A list still showing the request approved cannot reject it either, and asks nothing.
    m_requests.RequestList().topLevelItem(0)->setData(0, SongRequestPanel::StateRole, 1);
    SelectRequestId(request);
    m_dialogs.messages.clear();
    QTest::mouseClick(reject, Qt::LeftButton);
    EXPECT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(RequestState(request), 3);
    EXPECT_EQ(feeState(), 1);
}

// The request is played while its greeting window is open: OK keeps the greeting it was announced with.
TEST_F(SongPlaybackTest, GreetingOfARequestPlayedMeanwhileStaysAsAnnounced)
{
    Library({QStringLiteral("库歌")});
    const int request =
        AddRequest(AddSong(QStringLiteral("点歌")), QStringLiteral("10:00:00"), 1, QStringLiteral("生日快乐"));
    m_page.RefreshMusicList();
    m_requests.RefreshSongRequests();
    SelectRequestId(request);
    m_requests.SetGreetingRunner([this](QDialog& window) {
        window.show();
        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("Happy New Year"));
        m_bar.PlayButton().click(); // the request plays and ends meanwhile
        m_player.state = PlayerState::Stopped;
        m_playback.SongStep();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    m_requests.Item(QStringLiteral("修改祝福信息"))->trigger();
    EXPECT_EQ(RequestState(request), 4);
    EXPECT_EQ(m_spoken.size(), 1);
    ASSERT_FALSE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(m_dialogs.messages.last(),
              QStringLiteral("这首点播歌曲的状态已经改变(可能已开始播放),本次操作没有执行!"));
    EXPECT_EQ(m_db->Query(QStringLiteral("SELECT note FROM \"call\""))->Text(0), QStringLiteral("生日快乐"));
}

TEST_F(SongPlaybackTest, PlayingRequestIsNeitherRestartedNorAnnouncedAgain)
{
    Library({QStringLiteral("库歌")});
    // Left playing by an earlier run: it plays again, announced.
    const int request = AddRequest(AddSong(QStringLiteral("点歌")), QStringLiteral("10:00:00"), 3);
    m_page.RefreshMusicList();
    m_requests.RefreshSongRequests();
    m_bar.PlayButton().click();
    ASSERT_EQ(m_spoken.size(), 1);
    ASSERT_EQ(m_playback.PlayingRequestId(), request);
    const qsizetype opened = m_player.log.count(QStringLiteral("open 点歌.mp3"));

    // 播放 of the library and a double click on a library song while it plays change nothing.
    m_page.Item(QStringLiteral("播放"))->trigger();
    QTreeWidget& list = m_page.MusicList();
    emit list.itemDoubleClicked(list.topLevelItem(0), 0);
    EXPECT_EQ(m_spoken.size(), 1);
    EXPECT_EQ(m_player.log.count(QStringLiteral("open 点歌.mp3")), opened);
    EXPECT_EQ(m_player.log.count(QStringLiteral("open 库歌.mp3")), 0);
    EXPECT_EQ(RequestState(request), 3);
    EXPECT_EQ(m_playback.PlayingRequestId(), request);
}

// The program's exit cuts a request's announcement short: it stays approved, and nothing plays, not even the
// library in its place. Announced again (as at the next start), it plays.
TEST_F(SongPlaybackTest, ARequestWhoseAnnouncementTheExitCutShortStaysApproved)
{
    Library({QStringLiteral("库歌")});
    const int request = AddRequest(AddSong(QStringLiteral("点歌")), QStringLiteral("10:00:00"), 1);
    m_page.RefreshMusicList();
    m_requests.RefreshSongRequests();
    m_duringSpeech = [this] { m_events.ending = true; };
    m_bar.PlayButton().click();

    EXPECT_EQ(m_spoken.size(), 1);
    EXPECT_EQ(RequestState(request), 1);
    EXPECT_EQ(m_playback.PlayingRequestId(), 0);
    EXPECT_FALSE(m_player.log.contains(QStringLiteral("play")));
    EXPECT_FALSE(m_player.log.contains(QStringLiteral("open 库歌.mp3")));

    m_events.ending = false;
    m_duringSpeech = nullptr;
    EXPECT_TRUE(m_playback.PlayNextRequest());
    EXPECT_EQ(m_spoken.size(), 2);
    EXPECT_EQ(RequestState(request), 3);
    EXPECT_EQ(m_player.log.count(QStringLiteral("play")), 1);
}

} // namespace
