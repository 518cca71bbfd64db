/*
 * Tests the seat list page, which fills a tree from the computer table and sorts it by clicked
 * columns. It keeps the current row on its seat across refills and offers a context menu to
 * message, wake, restart, shut down, copy, delete or set up seats. The page reaches the outside
 * only through SeatListPageSeams, so the fixture replaces the status, database error, popup, modal
 * and wake hooks with recorders and checks what they caught. Seat change notices go through
 * RefreshIfShowing, which waits out a burst and then refills or updates the rows once, and only
 * while the page is visible. The page's own actions refresh at once and drop that pending refill.
 */
#include "counter/core/seatlist/SeatListPage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHostAddress>
#include <QMenu>
#include <QNetworkDatagram>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTcpSocket>
#include <QTreeWidget>
#include <QUdpSocket>

#include "common/protocol/MessageCatalogue.h"
#include "counter/core/seatlist/SeatSettingsWindow.h"
#include "counter/core/seatlist/WakeOnLan.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "tests/counter/core/shell/FakeToolLauncher.h"
#include "tests/counter/support/LoopbackSeats.h"
#include "tests/counter/support/SeatListFixture.h"
#include "tests/support/WaitUntil.h"

namespace {

// The last status line the page showed, as kept by the showStatus hook.
struct StatusEntry
{
    StatusIcon icon = StatusIcon::None;
    QString text;
};

class SeatListPageTest : public ::testing::Test, protected SeatListFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(seats.IsListening());
        // PC-02 is offline with an empty remark, and PC-03 has no MAC; the tests below rely on
        // these differences.
        online1 = InsertSeat(*database, {"PC-01", "1", "10.0.0.1", "00-00-00-00-00-01", true});
        offline2 = InsertSeat(*database, {"PC-02", "", "10.0.0.2", "00-1A-2B-3C-4D-5E", false});
        online3 = InsertSeat(*database, {"PC-03", "3", "10.0.0.3", "", true});
        SeatListPageSeams seams;
        seams.showStatus = [this](StatusIcon icon, const QString& text) { status = {icon, text}; };
        seams.showDbError = [this] { ++dbErrors; };
        // Counts the popup instead of showing the menu; ShowSeatMenu still sets up the actions'
        // states.
        seams.popupMenu = [this](QMenu&, const QPoint&) { ++popups; };
        // Records whether the modal dialog was a SeatSettingsWindow, without running it.
        seams.runModal = [this](QDialog& window) { modal = qobject_cast<SeatSettingsWindow*>(&window) != nullptr; };
        // Never the broadcast address in a test: wakes are only recorded.
        seams.sendWake = [this](const QByteArray&, const QHostAddress& address, quint16 port) {
            wakes << address.toString() + ':' + QString::number(port);
            return true;
        };
        page.SetSeams(std::move(seams));
        list = page.findChild<QTreeWidget*>("机器列表");
        ASSERT_NE(list, nullptr);
        // Fills the list once so every test starts from the three rows.
        page.RefreshSeatList();
    }

    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            names.append(list->topLevelItem(row)->text(0));
        return names;
    }
    QTreeWidgetItem* ItemOf(const QString& name) const
    {
        const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly, 0);
        // Matches column 0 exactly; returns null when no row has the name.
        return found.isEmpty() ? nullptr : found.front();
    }
    // The row alone becomes current and selected, as a plain click makes it.
    void MakeCurrent(const QString& name)
    {
        list->setCurrentItem(ItemOf(name), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Menu actions are found by object name under the page's seat menu.
    QAction* Item(const char* name) { return page.SeatMenu().findChild<QAction*>(name); }

    LoopbackSeats seats;
    SeatListPage page{*database, settings, seats.Server(), services};
    QTreeWidget* list = nullptr;
    int online1 = 0;
    int offline2 = 0;
    int online3 = 0;
    StatusEntry status;
    int dbErrors = 0;
    int popups = 0;
    bool modal = false;
    QStringList wakes; // "address:port" of every magic packet the page sent
};

TEST_F(SeatListPageTest, RowsShowTheSeatsWithTheirOnlineImage)
{
    ASSERT_EQ(Names(), (QStringList{"PC-01", "PC-02", "PC-03"}));
    const QTreeWidgetItem* offline = ItemOf("PC-02");
    EXPECT_EQ(offline->text(2), "10.0.0.2");
    EXPECT_EQ(offline->text(3), "00-1A-2B-3C-4D-5E");
    // The time cell spells out the year, month, day, hour, minute and second in units, without
    // zero padding.
    EXPECT_EQ(offline->text(4), "2024年3月5日14时7分9秒");
    // UserRole holds the row id, and UserRole + 1 holds the online flag, 0 or 1.
    EXPECT_EQ(offline->data(0, Qt::UserRole).toInt(), offline2);
    EXPECT_EQ(offline->data(0, Qt::UserRole + 1).toInt(), 0);
    EXPECT_EQ(ItemOf("PC-01")->data(0, Qt::UserRole + 1).toInt(), 1);
    // The status counts the listed rows and the online rows among them.
    EXPECT_EQ(status.text, "共:3台机器,在线机器:2台.");
    EXPECT_EQ(list->columnWidth(0), 160);
    EXPECT_EQ(list->columnWidth(4), 188);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(SeatListPageTest, ShowOfflineTogglesStoresAndFilters)
{
    // Offline seats are shown by default.
    ASSERT_TRUE(Item("显示离线")->isChecked());
    page.ToggleShowOffline();
    EXPECT_FALSE(Item("显示离线")->isChecked());
    // The toggle is stored at once, as Showout "0" or "1".
    EXPECT_EQ(settings.ReadSetting(Setting::Showout), "0");
    EXPECT_EQ(Names(), (QStringList{"PC-01", "PC-03"}));
    // With offline seats hidden, the total counts only the listed rows.
    EXPECT_EQ(status.text, "共:2台机器,在线机器:2台.");

    Item("显示离线")->trigger();
    EXPECT_EQ(settings.ReadSetting(Setting::Showout), "1");
    EXPECT_EQ(Names().size(), 3);
}

TEST_F(SeatListPageTest, ColumnClicksSortInTurn)
{
    // Remarks: "1", "", "3".
    emit list->header()->sectionClicked(1);
    // A column's first click sorts descending (remarks 3, 1, empty), a second click on it reverses
    // the order, and a click on another column starts descending again.
    EXPECT_EQ(Names(), (QStringList{"PC-03", "PC-01", "PC-02"}));
    emit list->header()->sectionClicked(1);
    EXPECT_EQ(Names(), (QStringList{"PC-02", "PC-01", "PC-03"}));
    emit list->header()->sectionClicked(2);
    EXPECT_EQ(Names(), (QStringList{"PC-03", "PC-02", "PC-01"}));
    // Refreshes keep the sort.
    page.RefreshSeatList();
    EXPECT_EQ(Names(), (QStringList{"PC-03", "PC-02", "PC-01"}));
}

TEST_F(SeatListPageTest, CurrentRowStaysOnItsSeat)
{
    MakeCurrent("PC-03");
    InsertSeat(*database, {"PC-00", "0", "10.0.0.9", "", true});
    // After a refill that adds a row, the current row is found again by its seat, not by its
    // position.
    page.RefreshSeatList(0, true, true, true);
    ASSERT_EQ(Names().front(), "PC-03");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(0), "PC-03");

    // A seat that is gone leaves no current row behind, not its neighbour.
    ASSERT_TRUE(database->Execute("DELETE FROM computer where nam='PC-03'"));
    page.RefreshSeatList();
    EXPECT_EQ(list->currentItem(), nullptr);
}

TEST_F(SeatListPageTest, SelectSeatMakesItsRowCurrentAndAlone)
{
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    // SelectSeat finds the row by address, replaces the earlier two-row selection with that row
    // alone, and returns true.
    ASSERT_TRUE(page.SelectSeat("10.0.0.3"));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(0), "PC-03");
    ASSERT_EQ(page.SelectedSeats().size(), 1);
    EXPECT_EQ(page.SelectedSeats().front().ip, "10.0.0.3");

    // A seat the list does not show changes nothing.
    EXPECT_FALSE(page.SelectSeat("10.0.0.99"));
    EXPECT_EQ(list->currentItem()->text(0), "PC-03");
}

TEST_F(SeatListPageTest, MenuStatesFollowTheCurrentRow)
{
    // With no current row, only the actions that need no seat are enabled, and delete is hidden.
    page.ShowSeatMenu({});
    EXPECT_EQ(popups, 1);
    for (const char* name : {"发消息", "设置备注", "远程开机", "关机", "重启", "复制机器名", "复制MAC"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    for (const char* name : {"显示离线", "刷新", "设置"})
        EXPECT_TRUE(Item(name)->isEnabled()) << name;
    EXPECT_FALSE(Item("删除")->isVisible());

    MakeCurrent("PC-01");
    page.ShowSeatMenu({});
    // For an online seat, restart and shutdown are on and wake is off.
    EXPECT_FALSE(Item("远程开机")->isEnabled());
    EXPECT_TRUE(Item("关机")->isEnabled());
    EXPECT_TRUE(Item("重启")->isEnabled());
    EXPECT_FALSE(Item("删除")->isVisible());

    MakeCurrent("PC-02");
    page.ShowSeatMenu({});
    // For an offline seat, wake is on, restart and shutdown are off, and delete is shown.
    EXPECT_TRUE(Item("远程开机")->isEnabled());
    EXPECT_FALSE(Item("关机")->isEnabled());
    EXPECT_FALSE(Item("重启")->isEnabled());
    EXPECT_TRUE(Item("删除")->isVisible());
    EXPECT_TRUE(Item("复制备注名")->isEnabled());

    // With two rows selected, the single-seat actions, such as copying or setting the remark, go
    // off while wake stays on.
    ItemOf("PC-01")->setSelected(true);
    page.ShowSeatMenu({});
    EXPECT_FALSE(Item("复制备注名")->isEnabled());
    EXPECT_FALSE(Item("设置备注")->isEnabled());
    EXPECT_TRUE(Item("远程开机")->isEnabled());
    // MenuTarget keeps the seats captured when the menu opened.
    EXPECT_EQ(page.MenuTarget().selected.size(), 2);
}

TEST_F(SeatListPageTest, MenuActsOnTheSeatItOpenedOn)
{
    MakeCurrent("PC-01");
    page.ShowSeatMenu({});
    // The list changes before the item is chosen: another seat is current at the same place.
    ASSERT_TRUE(database->Execute("update computer set nam='AAA' where nam='PC-03'"));
    page.RefreshSeatList();
    MakeCurrent("AAA");
    Item("复制机器名")->trigger();
    // The copies come from the captured PC-01, not from the AAA row that is now current.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "PC-01");
    Item("复制机器IP")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "10.0.0.1");
    Item("发消息")->trigger();
    EXPECT_EQ(services.chats, (QStringList{"10.0.0.1"}));
}

TEST_F(SeatListPageTest, DoubleClickStartsTheChat)
{
    // A double click opens a chat with the row's address through services.
    emit list->itemDoubleClicked(ItemOf("PC-03"), 0);
    EXPECT_EQ(services.chats, (QStringList{"10.0.0.3"}));
}

TEST_F(SeatListPageTest, DeleteRemovesEverySelectedSeat)
{
    MakeCurrent("PC-02");
    ItemOf("PC-01")->setSelected(true);
    page.ShowSeatMenu({});
    Item("删除")->trigger();
    EXPECT_EQ(Names(), (QStringList{"PC-03"}));
    EXPECT_EQ(ColumnOf(*database, "computer", online1, "nam"), "<none>");
    EXPECT_EQ(dbErrors, 0);
}

TEST_F(SeatListPageTest, FailedDeleteShowsTheDatabaseError)
{
    MakeCurrent("PC-02");
    page.ShowSeatMenu({});
    ASSERT_TRUE(database->Execute("DROP TABLE computer"));
    Item("删除")->trigger();
    // The failing delete reaches the showDbError hook exactly once.
    EXPECT_EQ(dbErrors, 1);
}

TEST_F(SeatListPageTest, WakeSendsTheMagicPacketOfTheCurrentSeat)
{
    // A loopback receiver on a free port takes the packet that would otherwise be broadcast.
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
    SeatListPageSeams seams;
    seams.showStatus = [this](StatusIcon icon, const QString& text) { status = {icon, text}; };
    seams.popupMenu = [](QMenu&, const QPoint&) {};
    // The packet meant for every PC of the network goes to a loopback port instead.
    seams.sendWake = [&](const QByteArray& packet, const QHostAddress& address, quint16 port) {
        wakes << address.toString() + ':' + QString::number(port);
        return SendMagicPacket(packet, QHostAddress::LocalHost, receiver.localPort());
    };
    page.SetSeams(std::move(seams));

    MakeCurrent("PC-02");
    page.ShowSeatMenu({});
    Item("远程开机")->trigger();
    ASSERT_TRUE(receiver.hasPendingDatagrams() || receiver.waitForReadyRead(5000));
    const QByteArray packet = receiver.receiveDatagram().data();
    // The standard wake-on-LAN magic packet: six 0xFF bytes, then the seat's MAC 00-1A-2B-3C-4D-5E
    // sixteen times, 102 bytes in all.
    EXPECT_EQ(packet, QByteArray(6, char(0xFF)) + QByteArray::fromHex("001A2B3C4D5E").repeated(16));
    // The page asked for the broadcast address and port 70; the hook only redirected the packet.
    EXPECT_EQ(wakes, QStringList({"255.255.255.255:70"}));
    // Even a sent packet gets the warning icon, since the wake cannot be confirmed.
    EXPECT_EQ(status.icon, StatusIcon::Warning);
    EXPECT_EQ(status.text, "远程开机命令已发送,但不保证能成功开机,需要目标电脑已通电,连接局域网,并且支持网络唤醒功能!");
}

TEST_F(SeatListPageTest, WakeWithoutAValidMacSendsNothing)
{
    // A three-part MAC is rejected before any packet is built, so the wake hook is never called.
    ASSERT_TRUE(database->Execute("update computer set mac='00-1A-2B' where nam='PC-02'"));
    page.RefreshSeatList();
    MakeCurrent("PC-02");
    page.ShowSeatMenu({});
    page.WakeSeat();
    EXPECT_TRUE(wakes.isEmpty());
    EXPECT_EQ(status.icon, StatusIcon::Warning);
    EXPECT_EQ(status.text, "此台电脑的MAC地址无效,无法发送远程开机命令!");
}

TEST_F(SeatListPageTest, RestartAndShutdownReachTheLiveSeatAndReportTheResult)
{
    auto seat = seats.Connect();
    ASSERT_TRUE(seat.has_value());
    // This row's address and connection id match the loopback socket, so the restart and shutdown
    // frames can reach it.
    InsertSeat(*database, {"PC-07", "7", "127.0.0.1", "", true, "2024-03-05 14:07:09", seat->connectionId});
    page.RefreshSeatList();
    MakeCurrent("PC-07");
    page.ShowSeatMenu({});

    Item("重启")->trigger();
    EXPECT_EQ(LoopbackSeats::Read(*seat->socket, 12), FrameBytes(MsgReboot));
    EXPECT_EQ(status.icon, StatusIcon::Tick);
    EXPECT_EQ(status.text, "发送重启命令成功!");
    Item("关机")->trigger();
    EXPECT_EQ(LoopbackSeats::Read(*seat->socket, 12), FrameBytes(MsgShutdown));
    EXPECT_EQ(status.text, "发送关机命令成功!");

    // The seat goes away after the menu opened: the failure is reported, not a success.
    ASSERT_TRUE(seats.Disconnect(*seat));
    Item("关机")->trigger();
    EXPECT_EQ(status.icon, StatusIcon::Warning);
    EXPECT_TRUE(status.text.startsWith("发送关机命令失败"));
}

TEST_F(SeatListPageTest, SettingsOpenModally)
{
    // The runModal hook records the window instead of running it modally.
    Item("设置")->trigger();
    EXPECT_TRUE(modal);
}

TEST_F(SeatListPageTest, SeatChangesRefreshOnceAfterTheBurstAndOnlyWhileShown)
{
    // The tab widget decides visibility: the page counts as shown only while its tab is current.
    QTabWidget tabs;
    tabs.addTab(new QWidget, "calls");
    SeatListPage shown(*database, settings, seats.Server(), services);
    QStringList statuses;
    SeatListPageSeams seams;
    seams.showStatus = [&statuses](StatusIcon, const QString& text) { statuses << text; };
    shown.SetSeams(std::move(seams));
    tabs.addTab(&shown, "seats");
    auto* shownList = shown.findChild<QTreeWidget*>("机器列表");

    // While the page's tab is hidden, a change notice refills nothing, even after twice the
    // coalescing delay.
    shown.RefreshIfShowing("10.0.0.1");
    RunEventsFor(CoalescedRefresh::DefaultDelay * 2);
    EXPECT_TRUE(statuses.isEmpty());

    // Forty seats come online one after the other: one refill, with all of them.
    tabs.setCurrentIndex(1);
    for (int seat = 0; seat < 40; ++seat) {
        const QString ip = QStringLiteral("10.0.1.%1").arg(seat + 1);
        InsertSeat(*database, {QStringLiteral("PC-%1").arg(10 + seat), "", ip, ""});
        shown.RefreshIfShowing(ip);
    }
    EXPECT_TRUE(statuses.isEmpty()) << "nothing inside the burst";
    ASSERT_TRUE(WaitUntil([&] { return !statuses.isEmpty(); }));
    RunEventsFor(CoalescedRefresh::DefaultDelay * 2);
    // 43 rows are the 3 from SetUp plus the 40 new ones, and 42 are online since only PC-02 is
    // offline, so the new rows were inserted online.
    EXPECT_EQ(statuses, QStringList{"共:43台机器,在线机器:42台."});
    EXPECT_EQ(shownList->topLevelItemCount(), 43);

    // A seat's change after that: the row is updated where it stands, the current row and selection stay.
    shownList->setCurrentItem(shownList->topLevelItem(5));
    QTreeWidgetItem* before = shownList->topLevelItem(5);
    const int changed = shownList->topLevelItem(5)->data(0, Qt::UserRole).toInt();
    ASSERT_TRUE(database->Execute("UPDATE computer SET online=0, note='坏了' WHERE ID=?", {changed}));
    shown.RefreshIfShowing(before->text(2));
    ASSERT_TRUE(WaitUntil([&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses.back(), "共:43台机器,在线机器:41台.");
    // The item pointer is the same, so the row was updated in place rather than rebuilt.
    EXPECT_EQ(shownList->topLevelItem(5), before);
    EXPECT_EQ(before->text(1), "坏了");
    EXPECT_EQ(before->data(0, Qt::UserRole + 1).toInt(), 0);
    EXPECT_EQ(shownList->currentItem(), before);
    // Detaches the page so the tab widget no longer holds this stack-allocated page when the test
    // ends.
    tabs.removeTab(1);
    shown.setParent(nullptr);
}

TEST_F(SeatListPageTest, OpeningByTheTabHeaderShowsWhatChangedWhileHidden)
{
    SettingsStore windowSettings;
    FakeToolLauncher tools;
    CounterMainWindow window(windowSettings, tools);
    auto* shown = new SeatListPage(*database, settings, seats.Server(), services);
    QStringList statuses;
    SeatListPageSeams seams;
    seams.showStatus = [&statuses](StatusIcon, const QString& text) { statuses << text; };
    shown->SetSeams(std::move(seams));
    window.ReplacePage(MainPage::Seats, shown);
    window.show();
    shown->RefreshSeatList();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("选择夹1"));
    ASSERT_NE(tabs, nullptr);
    // Switching to the calls tab hides the seat page, so the notices that follow are only
    // remembered.
    tabs->setCurrentIndex(MainPage::Calls);

    // While the calls page is shown, a seat leaves and a new one comes.
    ASSERT_TRUE(database->Execute("UPDATE computer SET online=0 WHERE ip='10.0.0.1'"));
    shown->RefreshIfShowing(QStringLiteral("10.0.0.1"));
    InsertSeat(*database, {"PC-04", "", "10.0.0.4", "", true});
    shown->RefreshIfShowing(QStringLiteral("10.0.0.4"));
    RunEventsFor(CoalescedRefresh::DefaultDelay * 2);

    QTabBar* bar = tabs->tabBar();
    // Opening the page by a click on the tab header brings in both changes made while it was
    // hidden.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(MainPage::Seats).center());
    ASSERT_EQ(tabs->currentIndex(), MainPage::Seats);
    auto* shownList = shown->findChild<QTreeWidget*>(QStringLiteral("机器列表"));
    ASSERT_EQ(shownList->topLevelItemCount(), 4);
    EXPECT_EQ(shownList->findItems("PC-01", Qt::MatchExactly)[0]->data(0, Qt::UserRole + 1).toInt(), 0);
    EXPECT_EQ(shownList->findItems("PC-04", Qt::MatchExactly).size(), 1);
    ASSERT_FALSE(statuses.isEmpty());
    // 4 rows, with only PC-03 and PC-04 online, since PC-01 went offline and PC-02 already was
    // offline.
    EXPECT_EQ(statuses.back(), "共:4台机器,在线机器:2台.");

    // Back and forth with nothing changed meanwhile: no refill.
    const qsizetype refills = statuses.size();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(MainPage::Calls).center());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(MainPage::Seats).center());
    // Nothing changed while hidden, so reopening shows no new status and no refill ran.
    EXPECT_EQ(statuses.size(), refills);
}

TEST_F(SeatListPageTest, BurstOfSeatChangesEndsWithTheRowsOfAFullRefill)
{
    // The rows the changed seats' update leaves must be those a refill of the whole list shows: same seats,
    // same order (ties included), same cells, for every sort and with or without the offline seats.
    const auto shownRows = [this] {
        QStringList rows;
        for (const SeatListRow& seat : page.ListedSeats())
            rows << QStringList{QString::number(seat.id),
                                seat.name,
                                seat.note,
                                seat.ip,
                                seat.mac,
                                seat.time,
                                seat.online ? "1" : "0"}
                        .join(u'|');
        return rows;
    };
    int statuses = 0;
    SeatListPageSeams seams;
    seams.showStatus = [&statuses](StatusIcon, const QString&) { ++statuses; };
    page.SetSeams(std::move(seams));
    page.show();
    int round = 0;
    // Covers both offline modes and every column's sort; each round adds and changes seats, then
    // compares the updated rows with a full refill.
    for (const bool showOffline : {false, true}) {
        if (Item("显示离线")->isChecked() != showOffline)
            Item("显示离线")->trigger();
        for (int column = 0; column < SeatList::ColumnCount; ++column) {
            // One click per round on each column sets the sort that the update must keep.
            page.OnColumnClick(column);
            ++round;
            const QString tag = QString::number(round);
            QStringList changed;
            // New seats, one named like a listed one; a rename that moves its row; a seat going offline and
            // one coming back; a seat whose row was deleted meanwhile.
            for (int seat = 0; seat < 3; ++seat) {
                const QString ip = QStringLiteral("10.9.%1.%2").arg(round).arg(seat);
                InsertSeat(*database,
                           {seat == 0 ? QStringLiteral("PC-01") : QStringLiteral("R%1-%2").arg(tag).arg(seat),
                            tag,
                            ip,
                            QStringLiteral("00-00-00-00-%1-%2").arg(round).arg(seat),
                            true,
                            QStringLiteral("2024-03-%1 10:00:00").arg(10 + seat)});
                changed << ip;
            }
            ASSERT_TRUE(database->Execute("UPDATE computer SET nam=? WHERE ip='10.0.0.1'", {"A" + tag}));
            // round % 2 turns PC-03 online and offline in alternate rounds.
            ASSERT_TRUE(database->Execute("UPDATE computer SET online=? WHERE ip='10.0.0.3'", {round % 2}));
            ASSERT_TRUE(database->Execute("UPDATE computer SET online=1 WHERE ip=?",
                                          {QStringLiteral("10.9.%1.1").arg(round - 1)}));
            ASSERT_TRUE(
                database->Execute("DELETE FROM computer WHERE ip=?", {QStringLiteral("10.9.%1.2").arg(round - 1)}));
            changed << "10.0.0.1"
                    << "10.0.0.3" << QStringLiteral("10.9.%1.1").arg(round - 1)
                    << QStringLiteral("10.9.%1.2").arg(round - 1);
            const int before = statuses;
            for (const QString& ip : changed)
                page.RefreshIfShowing(ip);
            // Waits for the coalesced update's status before reading the rows.
            ASSERT_TRUE(WaitUntil([&] { return statuses > before; }));
            const QStringList updated = shownRows();
            // The refresh action refills the whole list, and its rows are the reference.
            Item("刷新")->trigger();
            EXPECT_EQ(updated, shownRows()) << "column " << column << ", offline shown " << showOffline;
        }
    }
}

TEST_F(SeatListPageTest, OwnActionsRefreshAtOnceInsteadOfTheWaitingRefill)
{
    int refills = 0;
    SeatListPageSeams seams;
    seams.showStatus = [&refills](StatusIcon, const QString&) { ++refills; };
    page.SetSeams(std::move(seams));
    page.show();
    InsertSeat(*database, {"PC-04", "", "10.0.0.4", ""});
    // Leaves a refill pending from the seat notice.
    page.RefreshIfShowing("10.0.0.4");
    // 刷新(&S) and a column click run at once; the refill the seat asked for is not run again after them.
    Item("刷新")->trigger();
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(Names(), (QStringList{"PC-01", "PC-02", "PC-03", "PC-04"}));
    page.OnColumnClick(0);
    EXPECT_EQ(refills, 2);
    EXPECT_EQ(Names(), (QStringList{"PC-04", "PC-03", "PC-02", "PC-01"}));
    // Nothing more runs after the delay: the direct refreshes dropped the pending refill.
    RunEventsFor(CoalescedRefresh::DefaultDelay * 2);
    EXPECT_EQ(refills, 2);
}

TEST_F(SeatListPageTest, RemarkWindowFollowsTheCurrentRow)
{
    MakeCurrent("PC-01");
    page.ShowSeatMenu({});
    Item("设置备注")->trigger();
    // The remark window stays open and follows the current row, loading the new seat and changing
    // its title.
    SeatRemarkWindow* window = page.RemarkWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "PC-01-设置备注");
    MakeCurrent("PC-03");
    EXPECT_EQ(window->windowTitle(), "PC-03-设置备注");
    ASSERT_TRUE(window->LoadedSeat().has_value());
    EXPECT_EQ(window->LoadedSeat()->id, online3);
    // Closes the window so it does not outlive the page.
    window->close();
}

} // namespace
