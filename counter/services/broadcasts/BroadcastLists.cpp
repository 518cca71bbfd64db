/*
 * Connects the two broadcast trees of the calls page to the msg table, the announcement sequence
 * and the editor window. Construction gives each list its headers, a context menu whose actions
 * are later found by object name, and its signals. Refresh refills a list through BroadcastStore
 * and stores each row's id and content flag in item data roles, which the play, delete, menu and
 * editor steps read back. Playing goes through AnnouncementSequence, which waits with window
 * events, so ids and text are taken before it runs, and the minute step marks a minute before
 * playing it. The editor runs through a replaceable runner, modal by default, and its Saved signal
 * refreshes the matching list.
 */
#include "counter/services/broadcasts/BroadcastLists.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

#include "common/text/DateTimeText.h"
#include "counter/services/broadcasts/BroadcastEditorWindow.h"
#include "counter/services/broadcasts/BroadcastIcons.h"
#include "counter/services/broadcasts/BroadcastMenuState.h"
#include "counter/services/broadcasts/BroadcastStore.h"
#include "counter/services/speech/AnnouncementControls.h"
#include "counter/services/speech/AnnouncementSequence.h"
#include "platform/widgets/ShowFileInFolder.h"

namespace {

// The timed list's second column holds the HH:MM text. PlayDueTimedBroadcast compares that text
// with the formatted minute, so both sides must go through FormatHourMinute.
constexpr int TimeColumn = 1;

// Each pair is an object name without accelerator, followed by the shown text. Item() looks
// actions up by the first entry, so renaming one here also breaks the connects in SetUpList and
// the lookups in ShowListMenu.
const char16_t* const MenuItems[][2] = {
    {u"播放", u"播放(&B)"},
    {u"添加", u"添加(&T)"},
    {u"修改", u"修改(&X)"},
    {u"打开声音所在目录", u"打开声音所在目录(&D)"},
    {u"刷新", u"刷新(&F)"},
    {u"删除", u"删除(&S)"},
    {u"全部删除", u"全部删除(&Q)"},
};

// FormatHourMinute takes a date-time, so the time of day is placed on the same fixed zero date the
// store uses. The cell then reads exactly as the due minute does in PlayDueTimedBroadcast.
QString HourMinute(const QTime& time)
{
    return FormatHourMinute(QDateTime(QDate(1899, 12, 30), time));
}

} // namespace

BroadcastLists::BroadcastLists(Database& database,
                               QTreeWidget& timedList,
                               QTreeWidget& commonList,
                               AnnouncementSequence& sequence,
                               AnnouncementControls& controls,
                               SoundPlayer& preview,
                               DialogSeams seams,
                               QWidget* owner)
    : m_database(database)
    , m_sequence(sequence)
    , m_controls(controls)
    , m_preview(preview)
    , m_seams(WithRealDialogs(std::move(seams), owner))
    , m_owner(owner)
    , m_runEditor([](BroadcastEditorWindow& editor) { editor.exec(); })
{
    // Both lists are stored before SetUpList runs, because SetUpList reaches them through Parts.
    m_timed.list = &timedList;
    m_common.list = &commonList;
    SetUpList(AnnouncementKind::Timed);
    SetUpList(AnnouncementKind::Common);
}

BroadcastLists::~BroadcastLists() = default;

// The new runner applies from the next OpenBroadcastEditor call onward.
void BroadcastLists::SetEditorRunner(std::function<void(BroadcastEditorWindow&)> runEditor)
{
    m_runEditor = std::move(runEditor);
}

void BroadcastLists::SetUpList(AnnouncementKind kind)
{
    const bool timed = kind == AnnouncementKind::Timed;
    ListParts& parts = Parts(kind);
    QTreeWidget* list = parts.list;
    // In the timed list the text column stretches, while the time column stays 50 pixels wide,
    // because the last section no longer stretches.
    if (timed) {
        list->setHeaderLabels({QStringLiteral("定时播报(双击播放)"), QStringLiteral("时间")});
        list->header()->setStretchLastSection(false);
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        list->setColumnWidth(TimeColumn, 50);
    } else {
        list->setHeaderLabels({QStringLiteral("常用播报(双击播放)")});
    }
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With CustomContextMenu the list emits customContextMenuRequested, which is connected below,
    // instead of showing a default menu.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Routes this list's key events to eventFilter, which watches for Delete.
    list->installEventFilter(this);

    // The menu is parented to the list, so it is destroyed with it. Its object name tells the
    // timed menu from the common one.
    parts.menu = new QMenu(list);
    parts.menu->setObjectName(timed ? QStringLiteral("定时播报") : QStringLiteral("常用播报"));
    for (const auto& item : MenuItems) {
        QAction* action = parts.menu->addAction(QString::fromUtf16(item[1]));
        action->setObjectName(QString::fromUtf16(item[0]));
    }
    // One member pointer serves both the 播放 action and the double click of this kind.
    const auto playEntry = timed ? &BroadcastLists::PlayTimedListEntry : &BroadcastLists::PlayCommonListEntry;
    connect(Item(kind, QStringLiteral("播放")), &QAction::triggered, this, playEntry);
    connect(Item(kind, QStringLiteral("添加")), &QAction::triggered, this, [this, kind] {
        OpenBroadcastEditor(kind, false);
    });
    connect(Item(kind, QStringLiteral("修改")), &QAction::triggered, this, [this, kind] {
        OpenBroadcastEditor(kind, true);
    });
    connect(Item(kind, QStringLiteral("打开声音所在目录")), &QAction::triggered, this, [this, kind] {
        OpenAnnouncementSoundFolder(kind);
    });
    connect(Item(kind, QStringLiteral("刷新")), &QAction::triggered, this, [this, kind] { Refresh(kind); });
    connect(Item(kind, QStringLiteral("删除")), &QAction::triggered, this, [this, kind] {
        DeleteSelectedAnnouncements(kind);
    });
    connect(Item(kind, QStringLiteral("全部删除")), &QAction::triggered, this, [this, kind] {
        DeleteAllAnnouncements(kind);
    });

    // The double-clicked item argument is dropped. PlayListEntry works from the selection and the
    // current item instead.
    connect(list, &QTreeWidget::itemDoubleClicked, this, playEntry);
    const auto showMenu = timed ? &BroadcastLists::ShowTimedListMenu : &BroadcastLists::ShowCommonListMenu;
    // The signal reports viewport coordinates, but the menu pops up at a screen position, hence
    // mapToGlobal.
    connect(list, &QWidget::customContextMenuRequested, this, [this, showMenu, list](const QPoint& position) {
        (this->*showMenu)(list->viewport()->mapToGlobal(position));
    });
}

BroadcastLists::ListParts& BroadcastLists::Parts(AnnouncementKind kind)
{
    // Every kind other than Timed maps to the common list.
    return kind == AnnouncementKind::Timed ? m_timed : m_common;
}

QTreeWidget& BroadcastLists::List(AnnouncementKind kind)
{
    return *Parts(kind).list;
}

QMenu& BroadcastLists::Menu(AnnouncementKind kind)
{
    return *Parts(kind).menu;
}

QAction* BroadcastLists::Item(AnnouncementKind kind, const QString& name)
{
    // Actions added with addAction are direct children of the menu. Names that are not first
    // entries of MenuItems give null.
    return Parts(kind).menu->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void BroadcastLists::RefreshTimedMessages()
{
    Refresh(AnnouncementKind::Timed);
}

void BroadcastLists::RefreshCommonMessages()
{
    Refresh(AnnouncementKind::Common);
}

void BroadcastLists::Refresh(AnnouncementKind kind)
{
    QTreeWidget& list = List(kind);
    // The list is cleared before querying, so a failed query leaves it empty. New items are then
    // added in one batch.
    list.clear();
    const std::optional<QList<BroadcastRow>> rows = BroadcastStore::Load(m_database, kind);
    if (!rows)
        return;
    const QIcon text = BroadcastIcon(BroadcastIconKind::Text);
    const QIcon sound = BroadcastIcon(BroadcastIconKind::Sound);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows->size());
    for (const BroadcastRow& row : *rows) {
        auto* item = new QTreeWidgetItem(QStringList{row.text});
        if (kind == AnnouncementKind::Timed)
            item->setText(TimeColumn, HourMinute(row.time));
        // ContentRole is 1 for a sound row and 0 for a text row, and the same test picks the icon.
        // PlayListEntry and ShowListMenu treat any non-zero value as sound.
        const bool isSound = row.content == AnnouncementContent::TextWithSound;
        item->setIcon(0, isSound ? sound : text);
        // IdRole holds the msg row id that play, delete, the folder item and the editor read back.
        item->setData(0, IdRole, row.id);
        item->setData(0, ContentRole, isSound ? 1 : 0);
        items.append(item);
    }
    list.addTopLevelItems(items);
}

void BroadcastLists::PlayTimedAnnouncement(const QString& value, bool isFile)
{
    Play(AnnouncementKind::Timed, value, isFile);
}

void BroadcastLists::PlayCommonAnnouncement(const QString& value, bool isFile)
{
    Play(AnnouncementKind::Common, value, isFile);
}

void BroadcastLists::Play(AnnouncementKind kind, const QString& value, bool isFile)
{
    // The prompt row chooses which prompt sound and repeat count the sequence uses.
    const PromptRow row = kind == AnnouncementKind::Timed ? PromptRow::Timed : PromptRow::Common;
    if (isFile)
        m_sequence.AnnounceSoundFile(row, value);
    else
        m_sequence.AnnounceText(row, value);
}

QList<QTreeWidgetItem*> BroadcastLists::SelectedItems(AnnouncementKind kind)
{
    // In the list's order, whatever order the rows were selected in.
    QList<QTreeWidgetItem*> selected;
    QTreeWidget& list = List(kind);
    // Only top-level items are walked, since Refresh adds nothing else.
    for (int index = 0; index < list.topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = list.topLevelItem(index);
        if (item->isSelected())
            selected.append(item);
    }
    return selected;
}

QList<int> BroadcastLists::SelectedIds(AnnouncementKind kind)
{
    QList<int> ids;
    for (const QTreeWidgetItem* item : SelectedItems(kind))
        ids.append(item->data(0, IdRole).toInt());
    return ids;
}

void BroadcastLists::PlayTimedListEntry()
{
    PlayListEntry(AnnouncementKind::Timed);
}

void BroadcastLists::PlayCommonListEntry()
{
    PlayListEntry(AnnouncementKind::Common);
}

void BroadcastLists::PlayListEntry(AnnouncementKind kind)
{
    const QList<QTreeWidgetItem*> selected = SelectedItems(kind);
    if (selected.isEmpty())
        return;
    // With several rows selected, the current row wins if it is selected; otherwise the first
    // selected row in list order plays. For example, with rows A, B, C, where B and C are selected
    // and A is current, B plays.
    QTreeWidgetItem* item = List(kind).currentItem();
    if (item == nullptr || !item->isSelected())
        item = selected.first();
    // The row may go while the announcement waits: take what it says first.
    const int id = item->data(0, IdRole).toInt();
    const QString text = item->text(0);
    // A sound row fetches its file by id. When that query fails, nothing plays. A text row speaks
    // the list's own text.
    if (item->data(0, ContentRole).toInt() != 0) {
        const std::optional<QString> path = BroadcastStore::SoundPath(m_database, id);
        if (path)
            Play(kind, *path, true);
        return;
    }
    Play(kind, text, false);
}

bool BroadcastLists::PlayDueTimedBroadcast(const QDateTime& minute)
{
    // A timed count of zero or less disables timed broadcasts. The minute is not marked in that
    // case, so raising the count within the same minute still plays it.
    if (m_controls.RepeatCount(PromptRow::Timed) <= 0)
        return false;
    // Seconds and milliseconds are dropped, so every tick in one minute maps to the same key. For
    // example, 08:05:17 and 08:05:42 on one date both give 08:05:00. The date is part of the key,
    // so the same time plays again the next day.
    const QDateTime dueMinute(minute.date(), QTime(minute.time().hour(), minute.time().minute()));
    if (m_playedMinutes.contains(dueMinute))
        return false;
    // Only the first row showing this HH:MM plays; later rows with the same time are skipped.
    const QString due = FormatHourMinute(minute);
    QTreeWidget& list = List(AnnouncementKind::Timed);
    for (int index = 0; index < list.topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = list.topLevelItem(index);
        if (item->text(TimeColumn) != due)
            continue;
        // The due row becomes the only selected row and the current one, so PlayTimedListEntry,
        // which prefers the selected current row, plays exactly this row.
        list.clearSelection();
        list.setCurrentItem(item);
        item->setSelected(true);
        list.scrollToItem(item);
        // Marked before it plays: the announcement waits with window events, and a tick may come meanwhile.
        m_playedMinutes.insert(dueMinute);
        PlayTimedListEntry();
        return true;
    }
    return false;
}

void BroadcastLists::DeleteSelectedAnnouncements(AnnouncementKind kind)
{
    DeleteAnnouncements(kind, SelectedIds(kind));
}

void BroadcastLists::DeleteAnnouncements(AnnouncementKind kind, const QList<int>& ids)
{
    // An empty id list does nothing. On success the list is reloaded from the table; on failure it
    // keeps its rows and the error box shows.
    if (ids.isEmpty())
        return;
    if (BroadcastStore::Delete(m_database, ids))
        Refresh(kind);
    else
        m_seams.showDbError();
}

void BroadcastLists::AskDeleteSelectedAnnouncements(AnnouncementKind kind)
{
    // The minute step may select the due row while the question is open: the rows are taken first.
    const QList<int> ids = SelectedIds(kind);
    if (ids.isEmpty())
        return;
    // Any answer other than Ok keeps the rows. The count is the number of captured ids: with three
    // rows selected, the question reads 你确定要删除3条消息?.
    if (m_seams.messageBox(QMessageBox::Question,
                           QStringLiteral("你确定要删除") + QString::number(ids.size()) + QStringLiteral("条消息?"),
                           QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
        DeleteAnnouncements(kind, ids);
}

void BroadcastLists::DeleteAllAnnouncements(AnnouncementKind kind)
{
    const QString question = kind == AnnouncementKind::Timed ? QStringLiteral("您确定要清除全部定时播报信息?")
                                                             : QStringLiteral("您确定要清除全部常用播报信息?");
    if (m_seams.messageBox(QMessageBox::Question, question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // No row of this kind is left after success, so the list is cleared instead of reloaded.
    if (BroadcastStore::DeleteAll(m_database, kind))
        List(kind).clear();
    else
        m_seams.showDbError();
}

void BroadcastLists::OpenAnnouncementSoundFolder(AnnouncementKind kind)
{
    // Only the current row is used, not the whole selection. Nothing happens when the current row
    // is not selected or the path query fails.
    const QTreeWidgetItem* item = List(kind).currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    const std::optional<QString> path = BroadcastStore::SoundPath(m_database, item->data(0, IdRole).toInt());
    if (path)
        ShowFileInFolder(*path);
}

void BroadcastLists::ShowTimedListMenu(const QPoint& globalPos)
{
    ShowListMenu(AnnouncementKind::Timed, globalPos);
}

void BroadcastLists::ShowCommonListMenu(const QPoint& globalPos)
{
    ShowListMenu(AnnouncementKind::Common, globalPos);
}

void BroadcastLists::ShowListMenu(AnnouncementKind kind, const QPoint& globalPos)
{
    QTreeWidget& list = List(kind);
    const QList<QTreeWidgetItem*> selected = SelectedItems(kind);
    std::optional<AnnouncementContent> content;
    const QTreeWidgetItem* current = list.currentItem();
    // The content is set only for a selected current row; otherwise it stays empty and the folder
    // item stays hidden.
    if (current != nullptr && current->isSelected())
        content = current->data(0, ContentRole).toInt() == 0 ? AnnouncementContent::TextOnly
                                                             : AnnouncementContent::TextWithSound;
    const BroadcastMenuState state = BroadcastMenuStates(list.topLevelItemCount(), int(selected.size()), content);
    Item(kind, QStringLiteral("播放"))->setEnabled(state.play);
    Item(kind, QStringLiteral("修改"))->setEnabled(state.edit);
    Item(kind, QStringLiteral("删除"))->setEnabled(state.remove);
    Item(kind, QStringLiteral("全部删除"))->setEnabled(state.removeAll);
    // The folder item is hidden rather than disabled.
    Item(kind, QStringLiteral("打开声音所在目录"))->setVisible(state.openFolder);
    // The popup goes through the seams, so a replaced popup function receives the prepared menu.
    m_seams.popup(Menu(kind), globalPos);
}

void BroadcastLists::OpenBroadcastEditor(AnnouncementKind kind, bool edit)
{
    QTreeWidget& list = List(kind);
    std::optional<int> editId;
    if (edit) {
        const QTreeWidgetItem* current = list.currentItem();
        if (current == nullptr || !current->isSelected())
            return;
        // The id is taken now, so a selection that moves while the editor is open does not change
        // which row gets written.
        editId = current->data(0, IdRole).toInt();
    } else {
        list.clearSelection();
    }
    QAction* add = Item(kind, QStringLiteral("添加"));
    // 添加 stays disabled until the runner returns; with the default exec runner, that is when the
    // modal editor closes.
    add->setEnabled(false);
    // The editor lives on the stack and is destroyed when the runner returns, so the runner must
    // be done with it by then.
    BroadcastEditorWindow editor(m_database, kind, editId, m_preview, m_seams, m_owner);
    // Saved carries the editor's kind, so Refresh reloads the list of that kind.
    connect(&editor, &BroadcastEditorWindow::Saved, this, &BroadcastLists::Refresh);
    m_runEditor(editor);
    add->setEnabled(true);
}

bool BroadcastLists::eventFilter(QObject* watched, QEvent* event)
{
    // The filter reacts to the release of Delete, not the press, and only on the two lists. The
    // event is always passed on to the base filter.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (watched == m_timed.list)
            AskDeleteSelectedAnnouncements(AnnouncementKind::Timed);
        else if (watched == m_common.list)
            AskDeleteSelectedAnnouncements(AnnouncementKind::Common);
    }
    return QObject::eventFilter(watched, event);
}
