/*
 * Tests BroadcastLists over the fixture. Playing a row runs the kind's prompt, then the text's
 * cached speech or the row's file as many times as the row's count. The lists are filled from the
 * database, with timed rows sorted by time. A due timed row is played at its minute, both directly
 * and through the scheduler. The context menu enables its items by the selection. Deleting works
 * by key, by menu and by delete-all, and failed deletes are reported. Results are read from the
 * shared log, the database and the tree widgets.
 */
#include "counter/services/broadcasts/BroadcastLists.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

#include "counter/core/contracts/CounterState.h"
#include "counter/services/Scheduler.h"
#include "counter/services/speech/SpeechCache.h"
#include "tests/counter/services/broadcasts/BroadcastFixture.h"

namespace {

class BroadcastListsTest : public BroadcastFixture
{
protected:
    // NoUpdate keeps setting the current item from replacing the selection made above; with no
    // rows the current item is left as it was.
    void Select(QTreeWidget& list, const QList<int>& rows)
    {
        list.clearSelection();
        for (const int row : rows)
            list.topLevelItem(row)->setSelected(true);
        if (!rows.isEmpty())
            list.setCurrentItem(list.topLevelItem(rows.first()), 0, QItemSelectionModel::NoUpdate);
    }

    // The condition is raw SQL appended after where, such as type=1 for timed rows.
    int RowCount(const QString& where)
    {
        return static_cast<int>(m_db->Query(QStringLiteral("select count(*) from msg where ") + where)->Integer(0));
    }

    void PressDelete(QTreeWidget& list)
    {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        // Only a release is sent, because the lists act on Delete's release.
        QCoreApplication::sendEvent(&list, &release);
    }
};

TEST_F(BroadcastListsTest, PlayRoutineRunsThePromptAndTheCountForTextsAndFiles)
{
    const QString text = QStringLiteral("请保持安静");
    // The speech file's name comes from the text's cache key, matching how the player log names
    // files without folders.
    const QString speechFile =
        QFileInfo(SpeechCache::FilePath(m_controls.cacheFolder, m_speech.CacheKey(text))).fileName();
    // Twelve runs: prompt on or off, counts 0, 1 and 3, and text or file.
    for (const bool prompt : {true, false}) {
        for (const int count : {0, 1, 3}) {
            for (const bool isFile : {false, true}) {
                SCOPED_TRACE(
                    QStringLiteral("prompt %1 count %2 file %3").arg(prompt).arg(count).arg(isFile).toStdString());
                m_log.clear();
                // Replaces the whole common row but keeps its prompt sound path.
                m_controls.RowOf(PromptRow::Common) = {prompt, m_controls.RowOf(PromptRow::Common).sound, count};
                m_lists.PlayCommonAnnouncement(isFile ? m_soundFile : text, isFile);
                EXPECT_EQ(Count(QStringLiteral("sound play 常用提示音.mp3")), prompt ? 1 : 0);
                EXPECT_EQ(Count(QStringLiteral("sound play ") + (isFile ? QStringLiteral("close.mp3") : speechFile)),
                          count);
                // Count 0 still leaves the text's speech in the cache.
                if (!isFile) {
                    EXPECT_TRUE(
                        QFileInfo::exists(SpeechCache::FilePath(m_controls.cacheFolder, m_speech.CacheKey(text))));
                }
            }
        }
    }
    // Six text runs, yet one synthesis: the first run, with count 0, wrote the cache file, and
    // every later run reused it.
    EXPECT_EQ(m_local.texts, QStringList{text});
}

TEST_F(BroadcastListsTest, MissingSoundFilePlaysOnlyThePrompt)
{
    m_controls.RowOf(PromptRow::Timed).count = 2;
    // Count 2 with a missing file: the fake refuses to open it, so only the prompt plays.
    m_lists.PlayTimedAnnouncement(m_folder.FilePath(QStringLiteral("sounds/gone.mp3")), true);
    EXPECT_EQ(m_player.plays, 1);
    EXPECT_EQ(Count(QStringLiteral("sound play 定时提示音.mp3")), 1);
}

TEST_F(BroadcastListsTest, ListsShowTheirKindTimedOnesByTime)
{
    // Inserted out of order so the list must sort them by time.
    Insert(AnnouncementKind::Timed, QStringLiteral("午安"), QTime(12, 5));
    Insert(AnnouncementKind::Timed, QStringLiteral("早安"), QTime(8, 0));
    Insert(AnnouncementKind::Common, QStringLiteral("欢迎光临"));
    Insert(AnnouncementKind::Common, QStringLiteral("背景音乐"), {}, m_soundFile);
    m_lists.RefreshTimedMessages();
    m_lists.RefreshCommonMessages();

    ASSERT_EQ(m_timed.topLevelItemCount(), 2);
    EXPECT_EQ(m_timed.headerItem()->text(0), QStringLiteral("定时播报(双击播放)"));
    EXPECT_EQ(m_timed.headerItem()->text(1), QStringLiteral("时间"));
    EXPECT_EQ(m_timed.topLevelItem(0)->text(0), QStringLiteral("早安"));
    EXPECT_EQ(m_timed.topLevelItem(0)->text(1), QStringLiteral("08:00"));
    EXPECT_EQ(m_timed.topLevelItem(1)->text(1), QStringLiteral("12:05"));
    ASSERT_EQ(m_common.topLevelItemCount(), 2);
    EXPECT_EQ(m_common.headerItem()->text(0), QStringLiteral("常用播报(双击播放)"));
    // ContentRole 0 marks a text row and 1 a sound row; the sound row also carries an icon.
    EXPECT_EQ(m_common.topLevelItem(0)->data(0, BroadcastLists::ContentRole).toInt(), 0);
    EXPECT_EQ(m_common.topLevelItem(1)->data(0, BroadcastLists::ContentRole).toInt(), 1);
    EXPECT_FALSE(m_common.topLevelItem(1)->icon(0).isNull());
}

TEST_F(BroadcastListsTest, TimedBroadcastPlaysTheFirstRowOfItsMinute)
{
    const int first = Insert(AnnouncementKind::Timed, QStringLiteral("现在是{时}点{分}分"), QTime(8, 30));
    // Both rows fall on 08:30; only the first inserted is played.
    Insert(AnnouncementKind::Timed, QStringLiteral("第二条"), QTime(8, 30));
    m_lists.RefreshTimedMessages();
    m_controls.RowOf(PromptRow::Timed).count = 1;

    // A minute with no row returns false and synthesises nothing.
    EXPECT_FALSE(m_lists.PlayDueTimedBroadcast(QDateTime(QDate(2026, 12, 12), QTime(8, 29))));
    EXPECT_TRUE(m_local.texts.isEmpty());

    EXPECT_TRUE(m_lists.PlayDueTimedBroadcast(m_clock.Now()));
    // The placeholders come from the minute: {时} becomes 8 without a leading zero, and {分} becomes
    // 30.
    EXPECT_EQ(m_local.texts, QStringList{QStringLiteral("现在是8点30分")});
    EXPECT_EQ(Count(QStringLiteral("sound play 定时提示音.mp3")), 1);
    ASSERT_NE(m_timed.currentItem(), nullptr);
    EXPECT_EQ(m_timed.currentItem()->data(0, BroadcastLists::IdRole).toInt(), first);

    // A timed count of 0 fires nothing at the minute.
    m_controls.RowOf(PromptRow::Timed).count = 0;
    m_log.clear();
    // The next day is a new minute, so only the count of 0 keeps the row from playing; an empty
    // log means not even the prompt played.
    EXPECT_FALSE(m_lists.PlayDueTimedBroadcast(m_clock.Now().addDays(1)));
    EXPECT_TRUE(m_log.isEmpty());
}

// The scheduler's minute step, as the program wires it, with the clock passing 08:30:00.
TEST_F(BroadcastListsTest, SchedulerPlaysTheTimedBroadcastAtItsMinute)
{
    // Only the minute step is wired; the song and call steps do nothing, so the test sees the
    // broadcast alone.
    class MinuteSteps final : public SchedulerSteps
    {
    public:
        explicit MinuteSteps(BroadcastLists& lists) : m_lists(lists) {}
        void SongStep() override {}
        void MinuteStep(const QDateTime& minute) override { m_lists.PlayDueTimedBroadcast(minute); }
        void CallStep() override {}

    private:
        BroadcastLists& m_lists;
    };
    Insert(AnnouncementKind::Timed, QStringLiteral("现在是{时}点{分}分"), QTime(8, 30));
    m_lists.RefreshTimedMessages();
    CounterState state;
    MinuteSteps steps(m_lists);
    Scheduler scheduler(m_clock, state, steps);
    // Ticks at 08:29:58 and 08:29:59 find no due row. 08:30:00 plays it, and 08:30:01 plays
    // nothing more in the same minute.
    m_clock.Set(QDateTime(QDate(2026, 12, 12), QTime(8, 29, 58)));
    scheduler.Tick();
    m_clock.Advance(1);
    scheduler.Tick();
    EXPECT_TRUE(m_local.texts.isEmpty());
    m_clock.Advance(1);
    scheduler.Tick();
    EXPECT_EQ(m_local.texts, QStringList{QStringLiteral("现在是8点30分")});
    m_clock.Advance(1);
    scheduler.Tick();
    EXPECT_EQ(m_local.texts.size(), 1);

    // The clock set back a few seconds across the minute: that minute has played in this run already.
    const auto prompts = [this] { return Count(QStringLiteral("sound play 定时提示音.mp3")); };
    ASSERT_EQ(prompts(), 1);
    m_clock.Set(QDateTime(QDate(2026, 12, 12), QTime(8, 29, 57)));
    for (int second = 0; second < 5; ++second) {
        // Ticks from 08:29:57 to 08:30:01 pass 08:30:00 again, yet the prompt count stays 1.
        scheduler.Tick();
        m_clock.Advance(1);
    }
    EXPECT_EQ(prompts(), 1);
    // The same time on the next day is another minute.
    m_clock.Set(QDateTime(QDate(2026, 12, 13), QTime(8, 30, 0)));
    scheduler.Tick();
    // A second prompt for the next day's 08:30.
    EXPECT_EQ(prompts(), 2);
}

TEST_F(BroadcastListsTest, SoundRowPlaysItsFileWithTheKindsPrompt)
{
    Insert(AnnouncementKind::Common, QStringLiteral("关门"), {}, m_soundFile);
    m_lists.RefreshCommonMessages();
    m_controls.RowOf(PromptRow::Common).count = 2;
    Select(m_common, {0});
    // A double-click plays the clicked row: one common prompt, then its file twice for count 2,
    // and no speech.
    emit m_common.itemDoubleClicked(m_common.topLevelItem(0), 0);
    EXPECT_EQ(Count(QStringLiteral("sound play 常用提示音.mp3")), 1);
    EXPECT_EQ(Count(QStringLiteral("sound play close.mp3")), 2);
    EXPECT_TRUE(m_local.texts.isEmpty());
}

TEST_F(BroadcastListsTest, MenuEnablesItsItemsByTheSelection)
{
    struct Case
    {
        const char* name;
        QList<int> selected;
        bool play, edit, remove, removeAll, folder;
    };
    Insert(AnnouncementKind::Common, QStringLiteral("文字"));
    Insert(AnnouncementKind::Common, QStringLiteral("声音"), {}, m_soundFile);
    // After the name come play, edit, remove, remove all and folder; folder is checked for
    // visibility, the rest for being enabled. Two rows allow only delete and delete all.
    const Case cases[] = {
        {"no selection", {}, false, false, false, true, false},
        {"text row", {0}, true, true, true, true, false},
        {"sound row", {1}, true, true, true, true, true},
        {"two rows", {0, 1}, false, false, true, true, false},
    };
    m_lists.RefreshCommonMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(m_common, c.selected);
        // Each call pops the menu up through the seam, which only records it, so the four cases
        // leave four popups.
        m_lists.ShowCommonListMenu({});
        const auto item = [this](const char* name) {
            return m_lists.Item(AnnouncementKind::Common, QString::fromUtf8(name));
        };
        EXPECT_EQ(item("播放")->isEnabled(), c.play);
        EXPECT_EQ(item("修改")->isEnabled(), c.edit);
        EXPECT_EQ(item("删除")->isEnabled(), c.remove);
        EXPECT_EQ(item("全部删除")->isEnabled(), c.removeAll);
        EXPECT_EQ(item("打开声音所在目录")->isVisible(), c.folder);
        EXPECT_TRUE(item("添加")->isEnabled());
        EXPECT_TRUE(item("刷新")->isEnabled());
    }
    ASSERT_EQ(m_dialogs.popups.size(), 4);
    EXPECT_EQ(m_dialogs.popups.first()->objectName(), QStringLiteral("常用播报"));

    // An empty list offers only 添加 and 刷新.
    EXPECT_TRUE(BroadcastStore::DeleteAll(*m_db, AnnouncementKind::Common));
    m_lists.RefreshCommonMessages();
    m_lists.ShowCommonListMenu({});
    EXPECT_FALSE(m_lists.Item(AnnouncementKind::Common, QStringLiteral("全部删除"))->isEnabled());
    EXPECT_FALSE(m_lists.Item(AnnouncementKind::Common, QStringLiteral("播放"))->isEnabled());
}

TEST_F(BroadcastListsTest, DeleteKeyAsksWithTheCountAndTheMenuDoesNot)
{
    for (const QString& text : {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四")})
        Insert(AnnouncementKind::Timed, text, QTime(9, 0));
    m_lists.RefreshTimedMessages();

    Select(m_timed, {0, 1, 2});
    // Cancel answers the first question, so no row goes; the question counts the three selected
    // rows.
    m_dialogs.answers = {QMessageBox::Cancel};
    PressDelete(m_timed);
    EXPECT_EQ(m_dialogs.messages, QStringList{QStringLiteral("你确定要删除3条消息?")});
    EXPECT_EQ(m_dialogs.icons.value(0), QMessageBox::Question);
    EXPECT_EQ(RowCount(QStringLiteral("type=1")), 4);

    // With the queue empty, the question is answered Yes and the three selected rows go, leaving
    // 四.
    PressDelete(m_timed);
    EXPECT_EQ(RowCount(QStringLiteral("type=1")), 1);
    EXPECT_EQ(m_timed.topLevelItemCount(), 1);
    EXPECT_EQ(m_timed.topLevelItem(0)->text(0), QStringLiteral("四"));

    m_dialogs.messages.clear();
    Select(m_timed, {0});
    // The menu's delete removes the selected row without asking.
    m_lists.Item(AnnouncementKind::Timed, QStringLiteral("删除"))->trigger();
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(m_timed.topLevelItemCount(), 0);
}

TEST_F(BroadcastListsTest, DeleteAllClearsOnlyItsOwnKind)
{
    Insert(AnnouncementKind::Timed, QStringLiteral("定时"), QTime(9, 0));
    Insert(AnnouncementKind::Common, QStringLiteral("常用"));
    m_lists.RefreshTimedMessages();
    m_lists.RefreshCommonMessages();

    // Cancel first, then the default answer; the same question shows both times, and only timed
    // rows are cleared.
    m_dialogs.answers = {QMessageBox::Cancel};
    m_lists.DeleteAllAnnouncements(AnnouncementKind::Timed);
    EXPECT_EQ(RowCount(QStringLiteral("type=1")), 1);

    m_lists.DeleteAllAnnouncements(AnnouncementKind::Timed);
    EXPECT_EQ(m_dialogs.messages,
              QStringList(
                  {QStringLiteral("您确定要清除全部定时播报信息?"), QStringLiteral("您确定要清除全部定时播报信息?")}));
    EXPECT_EQ(RowCount(QStringLiteral("type=1")), 0);
    EXPECT_EQ(m_timed.topLevelItemCount(), 0);
    EXPECT_EQ(RowCount(QStringLiteral("type=0")), 1);
    EXPECT_EQ(m_common.topLevelItemCount(), 1);
}

TEST_F(BroadcastListsTest, FailedDeleteShowsTheDatabaseErrorAndKeepsTheList)
{
    Insert(AnnouncementKind::Common, QStringLiteral("常用"));
    m_lists.RefreshCommonMessages();
    // The trigger aborts every delete, so both delete paths fail in the database.
    ASSERT_TRUE(m_db->Execute(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON msg BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    Select(m_common, {0});
    m_lists.DeleteSelectedAnnouncements(AnnouncementKind::Common);
    m_lists.DeleteAllAnnouncements(AnnouncementKind::Common);
    // Each failed delete reports the database error once, and the list keeps its row.
    EXPECT_EQ(m_dialogs.dbErrors, 2);
    EXPECT_EQ(m_common.topLevelItemCount(), 1);
}

TEST_F(BroadcastListsTest, OpensTheSoundFolderWithTheFileSelected)
{
    // The stored path starts with a space; the shell still gets the file's URL without it.
    Insert(AnnouncementKind::Common, QStringLiteral("关门"), {}, QStringLiteral(" ") + m_soundFile);
    m_lists.RefreshCommonMessages();
    Select(m_common, {0});
    m_lists.Item(AnnouncementKind::Common, QStringLiteral("打开声音所在目录"))->trigger();
    EXPECT_EQ(m_shell.shown, QList<QUrl>{QUrl::fromLocalFile(m_soundFile)});
}

TEST_F(BroadcastListsTest, DeleteKeyDeletesTheRowsChosenBeforeTheQuestion)
{
    const int due = Insert(AnnouncementKind::Timed, QStringLiteral("到点了"), QTime(8, 30));
    const int chosen = Insert(AnnouncementKind::Timed, QStringLiteral("要删的"), QTime(9, 0));
    m_lists.RefreshTimedMessages();
    m_controls.RowOf(PromptRow::Timed).count = 1;
    Select(m_timed, {1});
    // The minute step selects the due row while the question is open.
    m_dialogs.whileAsking = [this] {
        // The hook clears itself first, so it runs on the first question only.
        m_dialogs.whileAsking = nullptr;
        ASSERT_TRUE(m_lists.PlayDueTimedBroadcast(m_clock.Now()));
    };
    PressDelete(m_timed);
    EXPECT_EQ(m_dialogs.messages.last(), QStringLiteral("你确定要删除1条消息?"));
    // The row selected before the question is deleted, though the minute step made the due row
    // current while the question was open.
    EXPECT_EQ(RowCount(QStringLiteral("id=") + QString::number(chosen)), 0);
    EXPECT_EQ(RowCount(QStringLiteral("id=") + QString::number(due)), 1);
}

} // namespace
