#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "common/CoalescedRefresh.h"

#include "counter/services/broadcasts/DialogSeams.h"

class QAction;
class QCheckBox;
class QDialog;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsStore;
class SongRequests;
enum class ReviewOutcome;
struct SettingKey;

// The request list 点歌列表 of the songs page with its buttons 点歌通过 and 点歌拒绝, the check boxes 选择框9
// "只播放点播歌曲" and 选择框10 "审核通过后自动播放", the menu 点歌右键 and the greeting window. Each row carries
// the request's id and its state (the row's image). Every action takes the request's id (and title) when
// it starts and applies the staff's answer to that request, whatever the list shows by then. Window
// thread only.
class SongRequestPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SongRequestPanel)

public:
    static constexpr int IdRole = Qt::UserRole;        // ordertmp.id
    static constexpr int StateRole = Qt::UserRole + 1; // ordertmp.sty, the row's image index

    SongRequestPanel(SongRequests& requests,
                     const SettingsStore& settings,
                     DialogSeams seams,
                     QWidget* parent = nullptr);
    ~SongRequestPanel() override;

    QTreeWidget& RequestList();
    QMenu& Menu();
    QAction* Item(const QString& name);
    bool OnlyRequestedSongs() const; // 选择框9
    void SetOnlyRequestedSongs(bool ticked);

    // How the greeting window runs; the real one is modal.
    void SetGreetingRunner(std::function<void(QDialog& window)> runGreeting);
    // What an approval or rejection refreshes besides this list (RefreshCallList), and what an approval
    // starts when the song player is idle (TogglePlayPause).
    void SetAfterChange(std::function<void()> refreshCallList, std::function<void()> startIfIdle);

    // While a request is announced the review is closed: 点歌通过, 点歌拒绝 and their menu items do nothing,
    // so that no request is rejected (and refunded) between its announcement and its song.
    void SetReviewLocked(bool locked);

    // RefreshSongRequests: a header click passes its column to sort by.
    // A refill that was waiting is dropped: this one shows more.
    void RefreshSongRequests(std::optional<int> sortColumn = std::nullopt);
    // RefreshSongRequests keeping the sort, after a seat's request or the player's own step: a burst of these
    // costs one refill, shortly after the first (CoalescedRefresh).
    void RefreshSongRequestsSoon();
    // ApproveSongRequest on the current row, asking for the fees when there are any.
    void ApproveSongRequest();
    // The reject action of the current row (states 0 and 1 only).
    void RejectCurrentRequest();
    // RejectSongRequest of a request seen in `seenState`: asks about the refund when a paid fee exists.
    // A request whose state moved on meanwhile (it started playing while the question was open) is left
    // as it now stands, with its fee, and the staff are told. False when nothing changed.
    bool RejectSongRequest(int id, int seenState);
    // 修改祝福信息(&X): the greeting window for the current row.
    void EditGreeting();
    // The right click: sets the items' states, then pops the menu up.
    void ShowRequestMenu(const QPoint& globalPos);

signals:
    void SettingsRequested(); // 设置(&S): the song settings window
    void PlayRequested();     // a double click on a row
    void RequestsRefreshed(); // after every refill

private:
    struct Current
    {
        int id = 0;
        int state = 0;
        QString title;
        QString greeting;
    };
    std::optional<Current> CurrentRequest() const;
    // The greeting window's OK: stores the greeting of request `id`, refreshes the list and closes.
    void UpdateRequestGreeting(QDialog& window, int id, const QString& greeting);
    void ToggleDisplay(QAction* item, const SettingKey& key);
    // Whether request `id` is still in the state the staff saw; otherwise tells them and refreshes the list.
    bool StillAsSeen(int id, int seenState);
    // The outcome of a review step told to the staff; true when it was done.
    bool Report(ReviewOutcome outcome);

    SongRequests& m_requests;
    const SettingsStore& m_settings;
    DialogSeams m_seams;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_approve = nullptr;
    QPushButton* m_reject = nullptr;
    QCheckBox* m_onlyRequested = nullptr;
    QCheckBox* m_autoPlay = nullptr;
    QMenu* m_menu = nullptr;
    bool m_reviewLocked = false;
    std::function<void(QDialog&)> m_runGreeting;
    std::function<void()> m_refreshCallList;
    std::function<void()> m_startIfIdle;
    CoalescedRefresh m_refresh;
};
