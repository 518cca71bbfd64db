#pragma once

#include <functional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "common/records/AnnouncementRecord.h"
#include "counter/services/broadcasts/DialogSeams.h"

class AnnouncementControls;
class AnnouncementSequence;
class BroadcastEditorWindow;
class Database;
class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class SoundPlayer;

// The broadcast lists of the calls page, 定时列表 (timed, by time) and 常用列表 (common), with their menus
// 定时播报 and 常用播报, the Delete key, the double click that plays a row, and the timed broadcasts' minute.
// Each row carries the broadcast's id and its content (the text or sound image). Window thread only; a
// broadcast waits with window events, so the scheduler may start another one inside it.
class BroadcastLists final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BroadcastLists)

public:
    static constexpr int IdRole = Qt::UserRole;          // msg.ID, the row's item number
    static constexpr int ContentRole = Qt::UserRole + 1; // msg.class, the row's image index

    // `preview` is the editor's player 媒体播放1; `owner` owns the editor windows.
    BroadcastLists(Database& database,
                   QTreeWidget& timedList,
                   QTreeWidget& commonList,
                   AnnouncementSequence& sequence,
                   AnnouncementControls& controls,
                   SoundPlayer& preview,
                   DialogSeams seams,
                   QWidget* owner);
    ~BroadcastLists() override;

    // How an opened editor runs; the real one is modal (exec). Tests fill it in and press its buttons.
    void SetEditorRunner(std::function<void(BroadcastEditorWindow& editor)> runEditor);

    QTreeWidget& List(AnnouncementKind kind);
    QMenu& Menu(AnnouncementKind kind);
    // The menu item named without its accelerator (播放, 添加, 修改, 打开声音所在目录, 刷新, 删除, 全部删除).
    QAction* Item(AnnouncementKind kind, const QString& name);

    // Refill a list from the table; a failed query leaves it empty.
    void RefreshTimedMessages();
    void RefreshCommonMessages();
    void Refresh(AnnouncementKind kind);

    // The announcement sequence with the timed or the common prompt sound and count: a text is spoken, a
    // file (`isFile`) played; a file that cannot be opened plays only the prompt sound.
    void PlayTimedAnnouncement(const QString& value, bool isFile);
    void PlayCommonAnnouncement(const QString& value, bool isFile);
    // The selected row of the list (double click, 播放(&B)).
    void PlayTimedListEntry();
    void PlayCommonListEntry();
    // The minute step: when the timed count is above 0, selects the first timed row of `minute`'s HH:MM,
    // scrolls to it and plays it. One date and minute plays at most once in a run, however the clock moves
    // (a clock set back across a minute would bring that minute round again). False when nothing was due.
    bool PlayDueTimedBroadcast(const QDateTime& minute);

    // 删除(&S): the selected rows, without a question.
    void DeleteSelectedAnnouncements(AnnouncementKind kind);
    // The Delete key: asks "你确定要删除" + n + "条消息?" first, and then deletes the rows selected when it
    // asked, whatever the minute step has selected meanwhile.
    void AskDeleteSelectedAnnouncements(AnnouncementKind kind);
    // 全部删除(&Q): asks, then deletes every broadcast of the kind and empties the list.
    void DeleteAllAnnouncements(AnnouncementKind kind);
    // 打开声音所在目录(&D): the selected row's sound file in its folder.
    void OpenAnnouncementSoundFolder(AnnouncementKind kind);

    // The right click: sets the items' states from the list, then pops the menu up.
    void ShowTimedListMenu(const QPoint& globalPos);
    void ShowCommonListMenu(const QPoint& globalPos);
    // 添加(&T) (`edit` false, the list's selection cleared first) and 修改(&X): the editor, modal; 添加(&T)
    // of that menu stays disabled while it is open.
    void OpenBroadcastEditor(AnnouncementKind kind, bool edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ListParts
    {
        QTreeWidget* list = nullptr;
        QMenu* menu = nullptr;
    };

    void SetUpList(AnnouncementKind kind);
    ListParts& Parts(AnnouncementKind kind);
    QList<QTreeWidgetItem*> SelectedItems(AnnouncementKind kind);
    QList<int> SelectedIds(AnnouncementKind kind);
    void DeleteAnnouncements(AnnouncementKind kind, const QList<int>& ids);
    void PlayListEntry(AnnouncementKind kind);
    void ShowListMenu(AnnouncementKind kind, const QPoint& globalPos);
    void Play(AnnouncementKind kind, const QString& value, bool isFile);

    Database& m_database;
    AnnouncementSequence& m_sequence;
    AnnouncementControls& m_controls;
    SoundPlayer& m_preview;
    DialogSeams m_seams;
    QWidget* m_owner;
    ListParts m_timed;
    ListParts m_common;
    std::function<void(BroadcastEditorWindow&)> m_runEditor;
    QSet<QDateTime> m_playedMinutes; // the minutes whose timed broadcast has played in this run
};
