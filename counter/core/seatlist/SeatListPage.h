#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include "common/CoalescedRefresh.h"
#include "counter/core/seatlist/RemoteControl.h"
#include "counter/core/seatlist/SeatList.h"
#include "counter/core/seatlist/SeatListStatus.h"
#include "counter/core/seatlist/SeatRemarkWindow.h"

class CounterServices;
class Database;
class QAction;
class QDialog;
class QHostAddress;
class QMenu;
class QTreeWidgetItem;
class SeatLink;
class SettingsStore;

namespace Ui {
class SeatListPage;
}

// What the page does through others, so that tests can stand in for it. An empty member keeps its default.
struct SeatListPageSeams
{
    // Part 0 of the status bar; by default the text goes to the main window the page sits in.
    StatusLine showStatus;
    std::function<void()> showDbError; // default ShowDbError
    // Shows the menu 机器 at a screen position; by default it pops up and returns at once.
    std::function<void(QMenu& menu, const QPoint& globalPos)> popupMenu;
    // Runs a modal window; by default exec().
    std::function<void(QDialog& window)> runModal;
    // Given to every remark window the page opens; empty keeps the window's own message boxes.
    SeatRemarkWindow::MessageBoxSeam remarkMessages;
    // Sends 远程开机(&A)'s magic packet to the address and port the page chose; default SendMagicPacket.
    std::function<bool(const QByteArray& packet, const QHostAddress& address, quint16 port)> sendWake;
};

// The seats at the time the menu 机器 opened: its actions act on these, whatever the list shows by the
// time an item is chosen.
struct SeatMenuTarget
{
    std::optional<SeatListRow> current;
    QList<SeatListRow> selected;
};

// The seat page, page 3 of the main window's 选择夹1: the list 机器列表 of the known seats, online or
// offline, with its pop-up menu 机器 (chat, remark and settings windows, wake, restart and shutdown, copy,
// delete). Window thread only.
class SeatListPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeatListPage)

public:
    SeatListPage(Database& database,
                 SettingsStore& settings,
                 SeatLink& seats,
                 CounterServices& services,
                 QWidget* parent = nullptr);
    ~SeatListPage() override;

    void SetSeams(SeatListPageSeams seams);

    // Refills 机器列表 from `computer` and writes the count to the status bar. The column and direction
    // become the remembered sort only when their flag says so; the current row stays on the same seat.
    void RefreshSeatList(int column = 0, bool takeColumn = false, bool descending = false, bool takeDirection = false);
    // After the row of the seat at `ip` changed (connected, named, gone offline), only while the page is the
    // one shown. A burst of these costs one update, shortly after the first (CoalescedRefresh), which
    // rewrites only the rows of the seats that changed and places them where RefreshSeatList would.
    void RefreshIfShowing(const QString& ip);
    bool IsShowing() const;
    // Makes the listed seat at `ip` the current and only selected row and scrolls to it; false when the
    // list shows no such seat.
    bool SelectSeat(const QString& ip);

    // 显示离线(&X): flips the check mark, stores `showout` and refills the list.
    void ToggleShowOffline();
    // A click on a column header: sorts by it, descending and ascending in turn.
    void OnColumnClick(int column);
    // Right click: sets the items' states from the list and shows 机器 at the screen position.
    void ShowSeatMenu(const QPoint& globalPos);

    // The menu's actions, on the seats captured when it opened.
    void StartChat();        // 发消息(&F)
    void OpenRemarkWindow(); // 设置备注(&B)
    void OpenSeatSettings(); // 设置(&T), and the main menu's 机器设置
    void WakeSeat();         // 远程开机(&A)
    void SendRestartCommand();
    void SendShutdownCommand();
    void CopyColumn(int column); // 复制机器名, 复制备注名, 复制机器IP, 复制MAC
    void DeleteSeats();          // 删除(&D)

    QMenu& SeatMenu();
    const SeatMenuTarget& MenuTarget() const { return m_target; }
    SeatRemarkWindow* RemarkWindow() const;

    std::optional<SeatListRow> CurrentSeat() const;
    QList<SeatListRow> ListedSeats() const;
    QList<SeatListRow> SelectedSeats() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpList();
    void SetUpMenu();
    QAction* AddMenuItem(const QString& text, const QString& name, void (SeatListPage::*handler)());
    void RefreshKeepingSort();
    // The waiting update after seats' changes: their rows only, else the whole refill.
    void RefreshChangedSeats();
    // Shows the seats `order` lists, in its order: a seat in `fresh` (by id) gets those values, the others
    // keep their items as they are. False, with the list untouched, when a seat is neither in `fresh` nor listed.
    bool ShowSeats(const QList<int>& order, const QHash<int, SeatListRow>& fresh, int onlineCount);
    void UpdateSeatItem(QTreeWidgetItem& item, const SeatListRow& seat);
    void OnShowOfflineTriggered();
    void OnSeatDoubleClicked(QTreeWidgetItem* item);
    void OnCurrentSeatChanged();
    void SendRemoteCommand(RemoteCommand command);
    void ShowStatus(StatusIcon icon, const QString& text);

    std::unique_ptr<Ui::SeatListPage> m_ui;
    Database& m_database;
    SettingsStore& m_settings;
    CounterServices& m_services;
    SeatList m_list;
    RemoteControl m_remote;
    SeatListPageSeams m_seams;
    SeatMenuTarget m_target;
    QMenu* m_menu = nullptr;
    QAction* m_showOffline = nullptr;
    QAction* m_deleteSeparator = nullptr;
    QPointer<SeatRemarkWindow> m_remarkWindow;
    const QIcon m_seatImages[2]; // offline, online
    QSet<QString> m_changedSeats; // the addresses whose rows the waiting update rewrites
    CoalescedRefresh m_refresh;
    bool m_staleWhileHidden = false; // a seat changed while the page was hidden: its next showing refills
};
