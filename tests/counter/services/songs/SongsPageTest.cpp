/*
 * Drives SongsPage through its menu actions, its public slots and key events on its song list, and
 * checks the list rows, the music table and the dialogs it raised. The page sits on a real
 * SongLibrary over a test database, with an SdlSongPlayer measuring song lengths. Before acting,
 * each test scripts the recorded dialogs: their answers, the chosen files or folder, and what
 * happens while a question is open. Sample sounds are copied from the source tree into a temporary
 * program folder, so every song path points inside that folder.
 */
#include "counter/services/songs/SongsPage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTreeWidget>

#include "counter/services/songs/SongLibrary.h"
#include "platform/media/SdlSongPlayer.h"
#include "tests/counter/services/ServiceFakes.h"
#include "tests/counter/services/broadcasts/BroadcastFixture.h"
#include "tests/counter/shop/login/MessageBoxCatcher.h"
#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

// Path of a sample sound in the source tree; Place copies from here, so tests never write to these
// files.
QString TestSound(const QString& name)
{
    return SourceDir() + QStringLiteral("/tests/data/sounds/") + name;
}

class SongsPageTest : public ::testing::Test
{
protected:
    // Installs the recording shell for the test's lifetime so that opening a song's location lands
    // in m_shell.shown. The destructor puts nullptr back before m_shell is destroyed.
    SongsPageTest() { ReplaceFolderShell(&m_shell); }
    ~SongsPageTest() override { ReplaceFolderShell(nullptr); }

    // Copies a test sound into the program folder under `relative`; returns its path.
    QString Place(const QString& sound, const QString& relative)
    {
        // The empty file is written and then removed because QFile::copy fails when the target
        // already exists, so the copy must find the path free.
        m_folder.WriteFile(relative, QByteArray());
        const QString path = m_folder.FilePath(relative);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(TestSound(sound), path));
        return path;
    }

    // Inserts straight into the music table without going through SongLibrary, so the list shows
    // the row only after a refresh. Returns the row id the database assigned.
    int InsertSong(const QString& title, int seconds, const QString& url = QStringLiteral("/music/x.mp3"))
    {
        EXPECT_TRUE(
            m_db->Execute(QStringLiteral("INSERT INTO music (music,url,tim) VALUES (?,?,?)"), {title, url, seconds}));
        return static_cast<int>(m_db->LastInsertId());
    }

    // Joins columns 0 and 1 of each row, so one list captures both the order and the formatted
    // length, for example "a 00:01".
    QStringList Titles() const
    {
        QStringList titles;
        for (int row = 0; row < m_list.topLevelItemCount(); ++row)
            titles.append(m_list.topLevelItem(row)->text(0) + u' ' + m_list.topLevelItem(row)->text(1));
        return titles;
    }

    // Counts rows in the table itself, apart from the widget, so a test can tell a database delete
    // from a list refresh.
    int SongRows() { return static_cast<int>(m_db->Query(QStringLiteral("select count(*) from music"))->Integer(0)); }

    // Selects exactly the given rows. The first one becomes current with NoUpdate so that making
    // it current does not change the selection just built. An empty list leaves nothing selected
    // and the current item as it was.
    void Select(const QList<int>& rows)
    {
        m_list.clearSelection();
        for (const int row : rows)
            m_list.topLevelItem(row)->setSelected(true);
        if (!rows.isEmpty())
            m_list.setCurrentItem(m_list.topLevelItem(rows.first()), 0, QItemSelectionModel::NoUpdate);
    }

    TempProgramFolder m_folder;
    TestDatabase m_db;
    SdlSongPlayer m_analysis;
    FakeWindowEvents m_events;
    // Members are built in declaration order, so the database, analysis player and events must
    // come before the library, the library before the page, and the page before m_list, which
    // refers into it.
    SongLibrary m_library{m_db.Db(), m_analysis, m_events};
    RecordingFolderShell m_shell;
    RecordedDialogs m_dialogs;
    SongsPage m_page{m_library, m_dialogs.Seams()};
    QTreeWidget& m_list = m_page.MusicList();
};

TEST_F(SongsPageTest, FolderAddsItsPlayableMp3FilesInAnyLetterCase)
{
    Place(QStringLiteral("tone.mp3"), QStringLiteral("songs/a.mp3"));
    Place(QStringLiteral("tone.mp3"), QStringLiteral("songs/B.MP3"));
    Place(QStringLiteral("tone.wav"), QStringLiteral("songs/c.wav"));
    Place(QStringLiteral("tone.mp3"), QStringLiteral("songs/sub/d.mp3"));
    m_folder.WriteFile(QStringLiteral("songs/bad.mp3"), "this is not a song\r\n");
    m_dialogs.chosenFolder = m_folder.FilePath(QStringLiteral("songs"));

    m_page.Item(QStringLiteral("添加歌曲文件夹"))->trigger();
    // Only the two .mp3 files directly in the folder are added. The .wav, the file in the
    // subfolder and the unreadable bad.mp3 are left out, whatever the letter case of the
    // extension.
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("B 00:01"), QStringLiteral("a 00:01")}));
    std::optional<RecordSet> row = m_db->Query(QStringLiteral("select music,url,tim from music where music='a'"));
    ASSERT_TRUE(row && !row->IsEmpty());
    EXPECT_EQ(row->Text(1), m_folder.FilePath(QStringLiteral("songs/a.mp3")));
    EXPECT_EQ(row->Integer(2), 1);
    // Three .mp3 files sit directly in the folder (a, B and bad), hence 3.
    EXPECT_EQ(m_events.processed, 3); // after every file, the unplayable one too

    // Adding the same folder again adds both songs a second time, so nothing filters duplicates: 2
    // + 2 = 4 rows.
    m_page.AddSongFolder();
    EXPECT_EQ(m_list.topLevelItemCount(), 4);
}

TEST_F(SongsPageTest, FolderWithoutSongsStillRefreshesAndCancelDoesNot)
{
    InsertSong(QStringLiteral("旧歌"), 60);
    // A cleared chosenFolder is a cancelled dialog. The song already in the table stays out of the
    // list, which shows that no refresh ran.
    m_dialogs.chosenFolder.clear();
    m_page.AddSongFolder();
    EXPECT_EQ(m_list.topLevelItemCount(), 0);

    m_folder.WriteFile(QStringLiteral("empty/readme.txt"), "x");
    m_dialogs.chosenFolder = m_folder.FilePath(QStringLiteral("empty"));
    // A folder without any .mp3 adds nothing but still refreshes, so the earlier 60-second song
    // now shows as 01:00.
    m_page.AddSongFolder();
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("旧歌 01:00")});
}

TEST_F(SongsPageTest, AddSongsTakesTheChosenFilesAndSkipsUnplayableOnes)
{
    const QString song = Place(QStringLiteral("tone.wav"), QStringLiteral("music/铃声.wav"));
    m_folder.WriteFile(QStringLiteral("music/bad.mp3"), "not a song");
    m_dialogs.chosenFiles = {song, m_folder.FilePath(QStringLiteral("music/bad.mp3"))};
    // A chosen .wav is accepted, although a folder scan skips .wav files. The unplayable bad.mp3
    // is dropped without any message.
    m_page.Item(QStringLiteral("添加歌曲"))->trigger();
    EXPECT_EQ(m_dialogs.fileDialogTitles, QStringList{QStringLiteral("请选择要播放的MP3文件...")});
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("铃声 00:01")});
    EXPECT_TRUE(m_dialogs.messages.isEmpty());

    // Cancelled: nothing added, no refresh.
    InsertSong(QStringLiteral("另一首"), 5);
    m_dialogs.chosenFiles.clear();
    m_page.AddSongs();
    // Still one row although the table now holds two, because a cancel does not refresh.
    EXPECT_EQ(m_list.topLevelItemCount(), 1);
}

TEST_F(SongsPageTest, ListShowsLengthsAsMinutesAndSeconds)
{
    // 3725 seconds is 62 × 60 + 5, shown as 62:05: minutes do not roll over into hours. A length
    // of 0 shows as 00:00.
    InsertSong(QStringLiteral("长歌"), 3725);
    InsertSong(QStringLiteral("无长度"), 0);
    m_page.RefreshMusicList();
    EXPECT_EQ(m_list.headerItem()->text(0), QStringLiteral("歌曲名"));
    EXPECT_EQ(m_list.headerItem()->text(1), QStringLiteral("时间"));
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("长歌 62:05"), QStringLiteral("无长度 00:00")}));
}

TEST_F(SongsPageTest, MenuStatesAndDeletingSeveralSongs)
{
    // ShowSongMenu sets each action's enabled state from the current selection, and the test reads
    // those states right after. With an empty list only adding stays enabled.
    m_page.ShowSongMenu({});
    EXPECT_FALSE(m_page.Item(QStringLiteral("播放"))->isEnabled());
    EXPECT_FALSE(m_page.Item(QStringLiteral("删除"))->isEnabled());
    EXPECT_FALSE(m_page.Item(QStringLiteral("全部删除"))->isEnabled());
    EXPECT_TRUE(m_page.Item(QStringLiteral("添加歌曲文件夹"))->isEnabled());

    for (const QString& title : {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")})
        InsertSong(title, 10);
    m_page.RefreshMusicList();
    Select({0});
    m_page.ShowSongMenu({});
    EXPECT_TRUE(m_page.Item(QStringLiteral("播放"))->isEnabled());
    EXPECT_TRUE(m_page.Item(QStringLiteral("打开所在位置"))->isEnabled());

    // Play and open-location need exactly one selected song, while delete and delete-all also work
    // with several.
    Select({0, 2});
    m_page.ShowSongMenu({});
    EXPECT_FALSE(m_page.Item(QStringLiteral("播放"))->isEnabled());
    EXPECT_FALSE(m_page.Item(QStringLiteral("打开所在位置"))->isEnabled());
    EXPECT_TRUE(m_page.Item(QStringLiteral("删除"))->isEnabled());
    EXPECT_TRUE(m_page.Item(QStringLiteral("全部删除"))->isEnabled());

    // The Delete key asks first; No keeps the songs.
    m_dialogs.answers = {QMessageBox::No};
    // The page reacts to the key's release. The question names the number of selected songs, 2
    // here.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_list, &release);
    EXPECT_EQ(m_dialogs.messages, QStringList{QStringLiteral("是否确定要删除2条歌曲?")});
    EXPECT_EQ(SongRows(), 3);

    // The Delete menu item deletes without asking: the message list still holds only the key's
    // question. Rows 0 and 2 go, leaving 二.
    m_page.Item(QStringLiteral("删除"))->trigger();
    EXPECT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("二 00:10")});
    EXPECT_EQ(SongRows(), 1);
}

TEST_F(SongsPageTest, DeleteKeyDeletesTheSongsChosenBeforeTheQuestion)
{
    for (const QString& title : {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")})
        InsertSong(title, 10);
    m_page.RefreshMusicList();
    Select({0, 2});
    // The selection moves while the question is open (playback selects the song it steps to).
    m_dialogs.whileAsking = [this] { Select({1}); };
    // Although only row 1 is selected when Yes comes back, rows 0 and 2 are deleted. The rows are
    // captured when the key is released, before the question opens.
    m_dialogs.answers = {QMessageBox::Yes};
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_list, &release);
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("二 00:10")});
}

TEST_F(SongsPageTest, DeleteAllAsksAndEmptiesTheList)
{
    InsertSong(QStringLiteral("一"), 10);
    m_page.RefreshMusicList();
    // Cancel counts as a refusal. The second call, through the slot, asks the same question again
    // and, with no scripted answer left, empties both the list and the table.
    m_dialogs.answers = {QMessageBox::Cancel};
    m_page.Item(QStringLiteral("全部删除"))->trigger();
    EXPECT_EQ(m_list.topLevelItemCount(), 1);
    m_page.DeleteAllSongs();
    EXPECT_EQ(m_dialogs.messages,
              QStringList({QStringLiteral("您确定要清除全部歌曲?"), QStringLiteral("您确定要清除全部歌曲?")}));
    EXPECT_EQ(m_list.topLevelItemCount(), 0);
    EXPECT_EQ(SongRows(), 0);
}

TEST_F(SongsPageTest, FailedDeleteShowsTheDatabaseError)
{
    InsertSong(QStringLiteral("一"), 10);
    m_page.RefreshMusicList();
    // A trigger that aborts every delete makes both the selected-song delete and delete-all fail.
    // Each failure is reported once through the database-error path, and the list keeps its row.
    ASSERT_TRUE(m_db->Execute(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON music BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    Select({0});
    m_page.DeleteSelectedSongs();
    m_page.DeleteAllSongs();
    EXPECT_EQ(m_dialogs.dbErrors, 2);
    EXPECT_EQ(m_list.topLevelItemCount(), 1);
}

TEST_F(SongsPageTest, OpensTheFolderAndPlaysTheCurrentSong)
{
    const QString song = Place(QStringLiteral("tone.mp3"), QStringLiteral("music/a.mp3"));
    InsertSong(QStringLiteral("a"), 1, song);
    m_page.RefreshMusicList();
    int plays = 0;
    QObject::connect(&m_page, &SongsPage::PlayRequested, [&plays] { ++plays; });
    emit m_list.itemDoubleClicked(m_list.topLevelItem(0), 0);
    EXPECT_EQ(plays, 0); // no current row yet

    // Once the row is current, open-location hands the song's file URL to the shell. The double
    // click and the Play item each emit PlayRequested, giving two requests.
    Select({0});
    m_page.Item(QStringLiteral("打开所在位置"))->trigger();
    EXPECT_EQ(m_shell.shown, QList<QUrl>{QUrl::fromLocalFile(song)});
    emit m_list.itemDoubleClicked(m_list.topLevelItem(0), 0);
    m_page.Item(QStringLiteral("播放"))->trigger();
    EXPECT_EQ(plays, 2);
}

TEST_F(SongsPageTest, FilesOfTheOpenDatabaseAreRefusedAndTheOtherChosenOnesAdded)
{
    // The lock count must start positive so that the equal count at the end shows no extra open of
    // the database.
    const int locks = DatabaseLocksHeld(m_db.Path());
    ASSERT_GT(locks, 0);
    const QString song = Place(QStringLiteral("tone.wav"), QStringLiteral("music/铃声.wav"));
    // Two other paths that lead to the open database's files. They are chosen together with a
    // valid song placed between them.
    const std::vector<DatabaseSpelling> spellings =
        DatabaseSpellings(m_db.Path(), m_folder.FilePath(QStringLiteral("music/x.mp3")));
    m_dialogs.chosenFiles = {spellings[0].path, song, spellings[1].path};
    // Catches real message boxes shown while it lives. Both refused files are expected in one box,
    // named in brackets in the order they were chosen.
    const MessageBoxCatcher boxes;
    m_page.Item(QStringLiteral("添加歌曲"))->trigger();

    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().constFirst().text.toStdString(),
              "[data.db]、[x.mp3]是程序的数据文件,不能选择!请选择其他文件!");
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("铃声 00:01")}) << "the other file is added";
    EXPECT_EQ(DatabaseLocksHeld(m_db.Path()), locks) << "the database files were never opened";
}

TEST_F(SongsPageTest, AFolderSkipsItsLinksToTheOpenDatabase)
{
    const int locks = DatabaseLocksHeld(m_db.Path());
    ASSERT_GT(locks, 0);
    Place(QStringLiteral("tone.mp3"), QStringLiteral("songs/a.mp3"));
    const QString link = m_folder.FilePath(QStringLiteral("songs/x.mp3"));
    // A symbolic link in the scanned folder points at the database. It is skipped without being
    // opened to measure its length, and a warning that names the link path is logged.
    ASSERT_TRUE(QFile::link(m_db.Path(), link));
    m_dialogs.chosenFolder = m_folder.FilePath(QStringLiteral("songs"));
    const LogCapture log;
    m_page.Item(QStringLiteral("添加歌曲文件夹"))->trigger();

    EXPECT_EQ(Titles(), QStringList{QStringLiteral("a 00:01")});
    EXPECT_EQ(DatabaseLocksHeld(m_db.Path()), locks) << "the link was never opened to measure it";
    EXPECT_TRUE(log.Warnings().join(u'\n').contains(link)) << "the refusal is logged";
}

} // namespace
