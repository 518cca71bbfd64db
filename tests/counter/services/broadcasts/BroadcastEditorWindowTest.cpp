/*
 * Tests the broadcast editor dialog by driving it the way the staff would. The lists' editor
 * runner is handed the open editor. The test finds its widgets by object name, fills them and
 * presses a button. Afterwards it reads the stored row straight from the msg table. Edit chains
 * these steps for inserts and updates. Other tests install their own runner to check the loaded
 * values, or to change the database and selection while the editor is open.
 */
#include "counter/services/broadcasts/BroadcastEditorWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "tests/counter/services/broadcasts/BroadcastFixture.h"
#include "tests/support/FindChild.h"

namespace {

// What the staff do in an open editor: the fields they fill, and the button they press last.
struct EditorInput
{
    // An empty optional leaves its widget untouched. true clicks 单选框1, the text radio, and false
    // clicks 单选框2, the sound radio, as the stored class values in the tests show.
    std::optional<bool> textMode = std::nullopt; // nothing: leave the radios as they are
    std::optional<QString> text = std::nullopt;
    std::optional<QString> sound = std::nullopt;
    std::optional<QString> remark = std::nullopt;
    // Combo indexes, which here equal the hour and minute: hour 8 and minute 30 store 08:30.
    int hour = -1; // -1: leave the combo as it is
    int minute = -1;
};

class BroadcastEditorWindowTest : public BroadcastFixture
{
protected:
    // Each input that is set touches only its own widget, so an edit changes just what the case
    // names and the rest keeps the values the editor opened with.
    static void Fill(BroadcastEditorWindow& editor, const EditorInput& input)
    {
        if (input.textMode)
            (*input.textMode ? FindChild<QRadioButton>(editor, "单选框1") : FindChild<QRadioButton>(editor, "单选框2"))
                ->click();
        if (input.text)
            FindChild<QLineEdit>(editor, "编辑框文本")->setText(*input.text);
        if (input.sound)
            FindChild<QLineEdit>(editor, "编辑框声音")->setText(*input.sound);
        if (input.remark)
            FindChild<QLineEdit>(editor, "编辑框备注")->setText(*input.remark);
        if (input.hour >= 0)
            FindChild<QComboBox>(editor, "组合框1")->setCurrentIndex(input.hour);
        if (input.minute >= 0)
            FindChild<QComboBox>(editor, "组合框2")->setCurrentIndex(input.minute);
    }

    // Opens the editor from the list's menu (修改 when a row is to be edited), fills it and presses 确定.
    // The editor's result: accepted or not.
    bool Edit(AnnouncementKind kind, std::optional<int> row, const EditorInput& input)
    {
        QTreeWidget& list = m_lists.List(kind);
        // Refreshed first so that topLevelItem(row) exists and holds the stored rows.
        m_lists.Refresh(kind);
        if (row) {
            list.clearSelection();
            // The current item is what the lists open the editor on; with no row given, the editor
            // starts empty for an insert.
            list.setCurrentItem(list.topLevelItem(*row));
        }
        bool accepted = false;
        // The runner is called with the open editor, so filling, pressing 确定 and reading the
        // dialog's result all happen before OpenBroadcastEditor returns.
        m_lists.SetEditorRunner([&](BroadcastEditorWindow& editor) {
            Fill(editor, input);
            FindChild<QPushButton>(editor, "按钮确定")->click();
            accepted = editor.result() == QDialog::Accepted;
        });
        // true only when a row was given, which selects an update over an insert.
        m_lists.OpenBroadcastEditor(kind, row.has_value());
        return accepted;
    }

    // Returns kind, content class, text or remark, sound path and time as text, or an empty list
    // when the id is gone, which the deletion test relies on.
    QStringList Row(int id)
    {
        std::optional<RecordSet> rows =
            m_db->Query(QStringLiteral("select type,class,tex,url,tim from msg where id=?"), {id});
        if (!rows || rows->IsEmpty())
            return {};
        return {rows->Text(0), rows->Text(1), rows->Text(2), rows->Text(3), rows->Text(4)};
    }

    int Rows() { return static_cast<int>(m_db->Query(QStringLiteral("select count(*) from msg"))->Integer(0)); }
    // The largest id, read right after an insert to find the new row.
    int LastId() { return static_cast<int>(m_db->Query(QStringLiteral("select max(id) from msg"))->Integer(0)); }
};

TEST_F(BroadcastEditorWindowTest, InsertsAndUpdatesEachKindAndContent)
{
    const QString timedAt = QStringLiteral("1899-12-30 08:30:00");
    ASSERT_TRUE(Edit(AnnouncementKind::Timed,
                     std::nullopt,
                     {.text = QStringLiteral("现在是{时}点{分}分"), .hour = 8, .minute = 30}));
    const int timed = LastId();
    // Stored values: type 1 is timed and 0 common; class 0 is text and 1 sound; common rows store
    // an empty time.
    EXPECT_EQ(Row(timed), QStringList({"1", "0", "现在是{时}点{分}分", "", timedAt}));
    // The list shows the time in column 1 as hh:mm.
    EXPECT_EQ(m_timed.topLevelItem(0)->text(1), QStringLiteral("08:30"));

    ASSERT_TRUE(Edit(AnnouncementKind::Common,
                     std::nullopt,
                     {.textMode = false, .sound = m_soundFile, .remark = QStringLiteral("关门")}));
    const int common = LastId();
    EXPECT_EQ(Row(common), QStringList({"0", "1", "关门", m_soundFile, ""}));
    EXPECT_EQ(m_common.topLevelItemCount(), 1);

    // The editor opens on the row with its values; the update keeps the kind and the id.
    ASSERT_TRUE(Edit(AnnouncementKind::Timed,
                     0,
                     {.textMode = false, .sound = m_soundFile, .remark = QStringLiteral("铃声"), .minute = 45}));
    // Only the minute changed, so the hour 8 loaded from the row stays and 08:30 becomes 08:45.
    EXPECT_EQ(Row(timed), QStringList({"1", "1", "铃声", m_soundFile, "1899-12-30 08:45:00"}));
    ASSERT_TRUE(Edit(AnnouncementKind::Common, 0, {.textMode = true, .text = QStringLiteral("欢迎光临")}));
    EXPECT_EQ(Row(common), QStringList({"0", "0", "欢迎光临", m_soundFile, ""}));
    // Two rows in all, so both edits updated in place rather than inserting.
    EXPECT_EQ(Rows(), 2);
}

TEST_F(BroadcastEditorWindowTest, EditorOpensOnTheRowsValues)
{
    const int id = Insert(AnnouncementKind::Timed, QStringLiteral("打烊"), QTime(23, 5), m_soundFile);
    m_lists.RefreshTimedMessages();
    m_timed.setCurrentItem(m_timed.topLevelItem(0));
    m_lists.SetEditorRunner([&](BroadcastEditorWindow& editor) {
        // The row is timed, so the editor carries the timed title and shows the time combos.
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("定时播报消息"));
        EXPECT_TRUE(FindChild<QRadioButton>(editor, "单选框2")->isChecked());
        EXPECT_EQ(FindChild<QLineEdit>(editor, "编辑框备注")->text(), QStringLiteral("打烊"));
        EXPECT_EQ(FindChild<QLineEdit>(editor, "编辑框声音")->text(), m_soundFile);
        EXPECT_FALSE(FindChild<QLineEdit>(editor, "编辑框文本")->isEnabled());
        EXPECT_EQ(FindChild<QComboBox>(editor, "组合框1")->currentText(), QStringLiteral("23"));
        EXPECT_EQ(FindChild<QComboBox>(editor, "组合框2")->currentText(), QStringLiteral("05"));
        // 添加 of the list's menu is off while the editor is open.
        EXPECT_FALSE(m_lists.Item(AnnouncementKind::Timed, QStringLiteral("添加"))->isEnabled());
        // Preview plays through m_preview, not the announcement player, so its play count is
        // exactly this click.
        FindChild<QPushButton>(editor, "按钮预听")->click();
    });
    m_lists.OpenBroadcastEditor(AnnouncementKind::Timed, true);
    EXPECT_TRUE(m_lists.Item(AnnouncementKind::Timed, QStringLiteral("添加"))->isEnabled());
    EXPECT_EQ(m_preview.plays, 1);
    // The runner never pressed 确定, so the stored remark is unchanged.
    EXPECT_EQ(Row(id).value(2), QStringLiteral("打烊"));
}

TEST_F(BroadcastEditorWindowTest, RefusesIncompleteInputAndKeepsTheWindow)
{
    struct Case
    {
        const char* name;
        EditorInput input;
        QString message;
    };
    // The spaces case includes an ideographic space, U+3000, so it must be trimmed as whitespace
    // too.
    const Case cases[] = {
        {"spaces only", {.text = QStringLiteral(" \u3000 ")}, QStringLiteral("文字消息不能为空!")},
        {"no file",
         {.textMode = false, .sound = m_folder.FilePath(QStringLiteral("gone.mp3")), .remark = QStringLiteral("x")},
         QStringLiteral("声音文件不存在!")},
        {"no remark",
         {.textMode = false, .sound = m_soundFile, .remark = QStringLiteral("  ")},
         QStringLiteral("声音文件备注不能为空!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.messages.clear();
        EXPECT_FALSE(Edit(AnnouncementKind::Common, std::nullopt, c.input));
        // Exactly one message per case: the editor stops at the failing check, stays open and is
        // not accepted.
        EXPECT_EQ(m_dialogs.messages, QStringList{c.message});
        EXPECT_EQ(m_dialogs.icons.last(), QMessageBox::Information);
    }
    EXPECT_EQ(Rows(), 0);
}

TEST_F(BroadcastEditorWindowTest, MidnightIsAskedOnInsertOnly)
{
    // The time combos are left at index 0, so the time is 00:00 and triggers the question; the
    // queued Cancel refuses the insert.
    m_dialogs.answers = {QMessageBox::Cancel};
    EXPECT_FALSE(Edit(AnnouncementKind::Timed, std::nullopt, {.text = QStringLiteral("午夜")}));
    EXPECT_EQ(m_dialogs.messages, QStringList{QStringLiteral("您确定定时播报时间为晚上00:00点整?")});
    EXPECT_EQ(Rows(), 0);

    // The answer queue is now empty, so the seam answers Ok or Yes and the midnight row is stored.
    EXPECT_TRUE(Edit(AnnouncementKind::Timed, std::nullopt, {.text = QStringLiteral("午夜")}));
    EXPECT_EQ(Row(LastId()).value(4), QStringLiteral("1899-12-30 00:00:00"));

    m_dialogs.messages.clear();
    // Row 0 is the midnight row just stored; saving it again asks nothing, because only an insert
    // is questioned.
    EXPECT_TRUE(Edit(AnnouncementKind::Timed, 0, {.text = QStringLiteral("零点")}));
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(BroadcastEditorWindowTest, TextAgainKeepsTheOldSoundFile)
{
    const int id = Insert(AnnouncementKind::Common, QStringLiteral("欢迎"));
    ASSERT_TRUE(
        Edit(AnnouncementKind::Common, 0, {.textMode = false, .sound = m_soundFile, .remark = QStringLiteral("关门")}));
    ASSERT_TRUE(Edit(AnnouncementKind::Common, 0, {.textMode = true, .text = QStringLiteral("再见")}));
    // The row went text, then sound, then text again: class is back to 0, but the path stored by
    // the sound edit stays in url.
    EXPECT_EQ(Row(id), QStringList({"0", "0", "再见", m_soundFile, ""}));
}

TEST_F(BroadcastEditorWindowTest, SavesItsOwnRowWhileTheMinuteStepSelectsAnother)
{
    // Timed rows are listed by time, so the 08:00 row is row 0 and the editor opens on it.
    const int edited = Insert(AnnouncementKind::Timed, QStringLiteral("早安"), QTime(8, 0));
    const int due = Insert(AnnouncementKind::Timed, QStringLiteral("现在是{时}点{分}分"), QTime(8, 30));
    m_lists.RefreshTimedMessages();
    m_timed.setCurrentItem(m_timed.topLevelItem(0));
    m_lists.SetEditorRunner([&](BroadcastEditorWindow& editor) {
        // The clock stands at 08:30, so the due row is played and made current while the editor is
        // still open.
        ASSERT_TRUE(m_lists.PlayDueTimedBroadcast(m_clock.Now()));
        ASSERT_EQ(m_timed.currentItem()->data(0, BroadcastLists::IdRole).toInt(), due);
        Fill(editor, {.text = QStringLiteral("早上好")});
        FindChild<QPushButton>(editor, "按钮确定")->click();
    });
    m_lists.OpenBroadcastEditor(AnnouncementKind::Timed, true);
    // The editor saves the row it was opened on, not the list's current row at the moment 确定 is
    // pressed.
    EXPECT_EQ(Row(edited).value(2), QStringLiteral("早上好"));
    EXPECT_EQ(Row(due).value(2), QStringLiteral("现在是{时}点{分}分"));
}

TEST_F(BroadcastEditorWindowTest, ChangeOfARowDeletedMeanwhileFailsAndKeepsTheWindow)
{
    for (const AnnouncementKind kind : {AnnouncementKind::Timed, AnnouncementKind::Common}) {
        SCOPED_TRACE(kind == AnnouncementKind::Timed ? "timed" : "common");
        const int id = Insert(kind, QStringLiteral("旧"), QTime(9, 0));
        m_lists.Refresh(kind);
        m_lists.List(kind).setCurrentItem(m_lists.List(kind).topLevelItem(0));
        const int errors = m_dialogs.dbErrors;
        bool accepted = true;
        m_lists.SetEditorRunner([&](BroadcastEditorWindow& editor) {
            // The row is deleted behind the open editor, so 确定 finds nothing to update. The test
            // expects one database error, no accept, and no new row stored.
            ASSERT_TRUE(BroadcastStore::Delete(*m_db, {id}));
            Fill(editor, {.text = QStringLiteral("新")});
            FindChild<QPushButton>(editor, "按钮确定")->click();
            accepted = editor.result() == QDialog::Accepted;
        });
        m_lists.OpenBroadcastEditor(kind, true);
        EXPECT_FALSE(accepted);
        EXPECT_EQ(m_dialogs.dbErrors, errors + 1);
        EXPECT_TRUE(Row(id).isEmpty());
    }
}

TEST_F(BroadcastEditorWindowTest, BrowseAndPlaceholders)
{
    m_dialogs.chosenFiles = {m_soundFile};
    m_lists.SetEditorRunner([&](BroadcastEditorWindow& editor) {
        // A common editor hides the hour combo, and in text mode there is nothing to preview, so
        // that button is hidden too.
        EXPECT_FALSE(FindChild<QComboBox>(editor, "组合框1")->isVisibleTo(&editor));
        EXPECT_FALSE(FindChild<QPushButton>(editor, "按钮预听")->isVisibleTo(&editor));
        auto* text = FindChild<QLineEdit>(editor, "编辑框文本");
        text->setText(QStringLiteral("现在是点"));
        // Cursor 3 lies between 现在是 and 点, so {时} goes in there: 现在是{时}点.
        text->setCursorPosition(3);
        FindChild<QToolButton>(editor, "标签{时}")->click();
        // Selecting the last character, 点, makes {分} replace it instead of being inserted.
        text->setSelection(int(text->text().size()) - 1, 1);
        FindChild<QToolButton>(editor, "标签{分}")->click();
        EXPECT_EQ(text->text(), QStringLiteral("现在是{时}{分}"));
        // One undo takes back only the last placeholder, so each insertion is its own undo step.
        text->undo();
        EXPECT_EQ(text->text(), QStringLiteral("现在是{时}点"));

        FindChild<QRadioButton>(editor, "单选框2")->click();
        EXPECT_TRUE(FindChild<QPushButton>(editor, "按钮浏览")->isVisibleTo(&editor));
        // Browse takes the file from the dialog seam and fills the remark with its base name,
        // close.
        FindChild<QPushButton>(editor, "按钮浏览")->click();
        EXPECT_EQ(FindChild<QLineEdit>(editor, "编辑框声音")->text(), m_soundFile);
        EXPECT_EQ(FindChild<QLineEdit>(editor, "编辑框备注")->text(), QStringLiteral("close"));
        EXPECT_TRUE(FindChild<QPushButton>(editor, "按钮预听")->isVisibleTo(&editor));
        FindChild<QPushButton>(editor, "按钮取消")->click();
    });
    // false opens the editor for a new common row.
    m_lists.OpenBroadcastEditor(AnnouncementKind::Common, false);
    EXPECT_EQ(Rows(), 0);
    // The editor's player is closed when the window goes.
    EXPECT_EQ(m_log.count(QStringLiteral("sound close")), 1);
}

} // namespace
