#pragma once

#include <optional>

#include <QList>
#include <QWidget>

#include "counter/services/broadcasts/DialogSeams.h"

class QAction;
class QHBoxLayout;
class QMenu;
class QTreeWidget;
class SongLibrary;

// Page 4 of the main window's 选择夹1: the song library 歌曲列表 on the left ("歌曲名", "时间") with its menu,
// the Delete key and the double click that plays a song. Each row carries the song's id. Window thread
// only.
class SongsPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SongsPage)

public:
    static constexpr int IdRole = Qt::UserRole; // music.ID, the row's item number

    SongsPage(SongLibrary& library, DialogSeams seams, QWidget* parent = nullptr);
    ~SongsPage() override;

    // Puts the request list beside the library and the player bar below both.
    void PlaceParts(QWidget* requests, QWidget* playerBar);

    QTreeWidget& MusicList();
    QMenu& Menu();
    // The menu item named without its accelerator (播放, 打开所在位置, 刷新, 添加歌曲, 添加歌曲文件夹, 删除, 全部删除).
    QAction* Item(const QString& name);

    // The song of the list's current row, when it has one.
    std::optional<int> CurrentSongId() const;

    // Refills 歌曲列表 from the table; a failed query leaves it empty.
    void RefreshMusicList();
    // 添加歌曲(&T): several chosen files, then the refresh (none when cancelled).
    void AddSongs();
    // 添加歌曲文件夹(&W): every MP3 file of a chosen folder, then the refresh (none when cancelled).
    void AddSongFolder();
    // 删除(&S): the selected rows, without a question; `ids` in place of the selection when given.
    void DeleteSelectedSongs();
    void DeleteSongs(const QList<int>& ids);
    // The Delete key: "是否确定要删除" + n + "条歌曲?" first.
    void AskDeleteSelectedSongs();
    // 全部删除(&Q): asks, then empties the table and the list.
    void DeleteAllSongs();
    // 打开所在位置(&D): the current song's file in its folder.
    void OpenSongFolder();
    // The right click: sets the items' states, then pops the menu up.
    void ShowSongMenu(const QPoint& globalPos);

signals:
    // 播放(&B) or a double click with a current row: StartSongPlayback.
    void PlayRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> SelectedIds() const;

    SongLibrary& m_library;
    DialogSeams m_seams;
    QHBoxLayout* m_top = nullptr;
    QTreeWidget* m_list = nullptr;
    QMenu* m_menu = nullptr;
};
