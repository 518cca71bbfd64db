/*
 * Shows the seats in a tree, backed by SeatList, and runs its context menu 机器. A full refill
 * (RefreshSeatList) reads every row. A seat's change (RefreshIfShowing) only records the seat's ip
 * and requests a later RefreshChangedSeats, which reads the order and the changed rows and falls
 * back to a full refill when that is not enough. Both paths end in ShowSeats, which edits items in
 * place when the order is the same and otherwise rebuilds the list, reusing items. The menu's
 * actions act on m_target, taken when the menu opens. Seams, when set, replace the status line,
 * the popup, the modal run, the wake send and the error box.
 */
#include "counter/core/seatlist/SeatListPage.h"

#include <utility>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QHostAddress>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>

#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterServices.h"
#include "counter/core/seatlist/SeatListIcons.h"
#include "counter/core/seatlist/SeatListMenuState.h"
#include "counter/core/seatlist/SeatSettingsWindow.h"
#include "counter/core/seatlist/WakeOnLan.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "platform/database/Database.h"
#include "platform/widgets/ListColumnRules.h"
#include "platform/widgets/ShowDbError.h"

#include "ui_SeatListPage.h"

namespace {

// One minimum width per sort column, in SeatList's order: name, note, IP, MAC and time.
constexpr int ColumnWidths[SeatList::ColumnCount] = {160, 80, 140, 120, 188};
constexpr int IdRole = Qt::UserRole;
// The online flag is kept on the item so that SeatOf and UpdateSeatItem can read it back without
// looking at the icon.
constexpr int ImageRole = Qt::UserRole + 1; // 1 online, 0 offline

QTreeWidgetItem* NewSeatItem(const SeatListRow& seat, const QIcon& image)
{
    // The texts follow the same column order as ColumnText and UpdateSeatItem. The caller owns the
    // returned item until it is added to the list.
    auto* item = new QTreeWidgetItem({seat.name, seat.note, seat.ip, seat.mac, seat.time});
    item->setData(0, IdRole, seat.id);
    item->setData(0, ImageRole, seat.online ? 1 : 0);
    item->setIcon(0, image);
    return item;
}

// Rebuilds a row from the item alone, so the menu and the remark window see what the list shows,
// not what the database holds now.
SeatListRow SeatOf(const QTreeWidgetItem& item)
{
    SeatListRow seat;
    seat.id = item.data(0, IdRole).toInt();
    seat.online = item.data(0, ImageRole).toInt() == 1;
    seat.name = item.text(0);
    seat.note = item.text(1);
    seat.ip = item.text(2);
    seat.mac = item.text(3);
    seat.time = item.text(4);
    return seat;
}

QString ColumnText(const SeatListRow& seat, int column)
{
    switch (column) {
    case 0:
        return seat.name;
    case 1:
        return seat.note;
    case 2:
        return seat.ip;
    case 3:
        return seat.mac;
    default:
        // Any column outside 0..3 gives the time, as SortColumnName does for the sort.
        return seat.time;
    }
}

} // namespace

SeatListPage::SeatListPage(
    Database& database, SettingsStore& settings, SeatLink& seats, CounterServices& services, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SeatListPage>())
    , m_database(database)
    , m_settings(settings)
    , m_services(services)
    , m_list(database)
    , m_remote(database, seats)
    , m_seatImages{SeatListImage(0), SeatListImage(1)}
    , m_refresh([this] {
        // The delayed update runs only while the page is shown; if the page was hidden in between,
        // nothing is read.
        if (IsShowing())
            RefreshChangedSeats();
    })
{
    // setupUi must come first, because SetUpList and SetUpMenu reach the list widget through m_ui.
    m_ui->setupUi(this);
    SetUpList();
    SetUpMenu();
}

SeatListPage::~SeatListPage() = default;

void SeatListPage::SetSeams(SeatListPageSeams seams)
{
    m_seams = std::move(seams);
}

void SeatListPage::SetUpList()
{
    QTreeWidget* list = m_ui->机器列表;
    QList<ColumnRule> rules;
    for (int column = 0; column < SeatList::ColumnCount; ++column)
        rules << ColumnRule::AtLeast(column, ColumnWidths[column]);
    KeepColumnRules(list, rules);
    // A header click sorts through the database's ORDER BY in OnColumnClick, not through the
    // tree's own sorting, so the tree's sort indicator stays hidden.
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    list->header()->setStretchLastSection(false);
    connect(list->header(), &QHeaderView::sectionClicked, this, &SeatListPage::OnColumnClick);
    connect(list, &QTreeWidget::itemDoubleClicked, this, &SeatListPage::OnSeatDoubleClicked);
    connect(list, &QTreeWidget::currentItemChanged, this, &SeatListPage::OnCurrentSeatChanged);
    // The request position is in viewport coordinates and is mapped to the screen for the popup.
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& position) {
        ShowSeatMenu(list->viewport()->mapToGlobal(position));
    });
}

QAction* SeatListPage::AddMenuItem(const QString& text, const QString& name, void (SeatListPage::*handler)())
{
    QAction* action = m_menu->addAction(text);
    action->setObjectName(name);
    // A null handler leaves the action unconnected, so the caller connects it itself, as 显示离线 and
    // the copy items do.
    if (handler != nullptr)
        connect(action, &QAction::triggered, this, handler);
    return action;
}

void SeatListPage::SetUpMenu()
{
    m_menu = new QMenu(this);
    // ShowSeatMenu finds the menu's actions by these object names, so a name must not change on
    // one side only.
    m_menu->setObjectName(QStringLiteral("机器"));
    AddMenuItem(QStringLiteral("发消息(&F)"), QStringLiteral("发消息"), &SeatListPage::StartChat);
    AddMenuItem(QStringLiteral("设置备注(&B)"), QStringLiteral("设置备注"), &SeatListPage::OpenRemarkWindow);
    m_showOffline = AddMenuItem(QStringLiteral("显示离线(&X)"), QStringLiteral("显示离线"), nullptr);
    m_showOffline->setCheckable(true);
    // The checked state is restored from the stored setting, where "1" means offline seats are
    // listed.
    m_showOffline->setChecked(m_settings.ReadSetting(Setting::Showout) == QStringLiteral("1"));
    connect(m_showOffline, &QAction::triggered, this, &SeatListPage::OnShowOfflineTriggered);
    m_menu->addSeparator();
    AddMenuItem(QStringLiteral("刷新(&S)"), QStringLiteral("刷新"), &SeatListPage::RefreshKeepingSort);
    AddMenuItem(QStringLiteral("设置(&T)"), QStringLiteral("设置"), &SeatListPage::OpenSeatSettings);
    m_menu->addSeparator();
    AddMenuItem(QStringLiteral("远程开机(&A)"), QStringLiteral("远程开机"), &SeatListPage::WakeSeat);
    AddMenuItem(QStringLiteral("关机(&G)"), QStringLiteral("关机"), &SeatListPage::SendShutdownCommand);
    AddMenuItem(QStringLiteral("重启(&C)"), QStringLiteral("重启"), &SeatListPage::SendRestartCommand);
    m_menu->addSeparator();
    const char16_t* copyItems[] = {u"复制机器名", u"复制备注名", u"复制机器IP", u"复制MAC"};
    for (int column = 0; column < 4; ++column) {
        const QString text = QString::fromUtf16(copyItems[column]);
        // Each copy action captures its column, 0..3, which ColumnText maps to name, note, IP and
        // MAC.
        connect(AddMenuItem(text, text, nullptr), &QAction::triggered, this, [this, column] { CopyColumn(column); });
    }
    // Kept so that ShowSeatMenu can hide this separator together with the delete item.
    m_deleteSeparator = m_menu->addSeparator();
    AddMenuItem(QStringLiteral("删除(&D)"), QStringLiteral("删除"), &SeatListPage::DeleteSeats);
}

void SeatListPage::RefreshKeepingSort()
{
    RefreshSeatList();
}

QMenu& SeatListPage::SeatMenu()
{
    return *m_menu;
}

SeatRemarkWindow* SeatListPage::RemarkWindow() const
{
    return m_remarkWindow.data();
}

void SeatListPage::RefreshSeatList(int column, bool takeColumn, bool descending, bool takeDirection)
{
    // This refill shows everything a waiting one would, and whatever changed while the page was hidden.
    m_refresh.Cancel();
    m_staleWhileHidden = false;
    m_changedSeats.clear();
    // The defaults leave the remembered column and direction alone; only OnColumnClick passes true
    // for both flags.
    const SeatListContent content =
        m_list.Load(m_showOffline->isChecked(), column, takeColumn, descending, takeDirection);
    QList<int> order;
    QHash<int, SeatListRow> fresh;
    order.reserve(content.rows.size());
    fresh.reserve(content.rows.size());
    // Every read row goes into fresh, so ShowSeats updates or creates an item for each one.
    for (const SeatListRow& seat : content.rows) {
        order.append(seat.id);
        fresh.insert(seat.id, seat);
    }
    ShowSeats(order, fresh, content.onlineCount);
}

void SeatListPage::RefreshChangedSeats()
{
    // A rush of a thousand seats would otherwise read and compare every row several times a second; the
    // order alone is cheap to read, and the texts are read for the changed seats only.
    const QStringList ips(m_changedSeats.cbegin(), m_changedSeats.cend());
    // Cleared before reading, so the next request starts with an empty set.
    m_changedSeats.clear();
    const SeatListOrder order = m_list.LoadOrder(m_showOffline->isChecked());
    const std::optional<QList<SeatListRow>> changed = m_list.LoadSeats(ips);
    // If either read failed, the full refill is used instead; it also clears the pending state.
    if (!order.ok || !changed) {
        RefreshSeatList();
        return;
    }
    QHash<int, SeatListRow> fresh;
    for (const SeatListRow& seat : *changed)
        fresh.insert(seat.id, seat);
    // A seat that came by another road than a seat's message: the whole list is read again.
    if (!ShowSeats(order.ids, fresh, order.onlineCount))
        RefreshSeatList();
}

// Returns false and leaves the list untouched when an id in the order is neither listed nor
// freshly read, since there is no text to show for it. For example, with order [3, 7], only 3
// listed and fresh empty, 7 has no row and the result is false.
bool SeatListPage::ShowSeats(const QList<int>& order, const QHash<int, SeatListRow>& fresh, int onlineCount)
{
    QTreeWidget* list = m_ui->机器列表;
    QHash<int, QTreeWidgetItem*> listed;
    listed.reserve(list->topLevelItemCount());
    // sameOrder stays true only when the counts are equal and every row's id matches the order at
    // that index.
    bool sameOrder = list->topLevelItemCount() == order.size();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        const int id = item->data(0, IdRole).toInt();
        listed.insert(id, item);
        // Because of the short-circuit, order[row] is not read when the counts differ, so it
        // cannot run past the end of order.
        sameOrder = sameOrder && order[row] == id;
    }
    for (const int id : order) {
        if (!fresh.contains(id) && !listed.contains(id))
            return false;
    }

    // The current seat is taken by id before any change, because its item may be moved or deleted.
    const std::optional<SeatListRow> current = CurrentSeat();
    {
        // The remark window follows the current row: it hears of the one row current after the refill.
        const QSignalBlocker quiet(list);
        if (sameOrder) {
            // The usual case at a café's scale: seats saying hello change a cell or two, if anything.
            for (auto seat = fresh.cbegin(); seat != fresh.cend(); ++seat) {
                // A changed seat that the current filter does not list, such as an offline one
                // while offline seats are hidden, finds no item and is skipped.
                if (QTreeWidgetItem* item = listed.value(seat.key()))
                    UpdateSeatItem(*item, *seat);
            }
        } else {
            // Seats came, went or moved: the items of the seats still listed are reused, since a rush of
            // seats reorders a list of a thousand rows many times.
            list->invisibleRootItem()->takeChildren();
            QList<QTreeWidgetItem*> items;
            items.reserve(order.size());
            for (const int id : order) {
                // takeChildren above detached every item without deleting it. Taking each id out
                // of listed leaves only the items of seats that are gone.
                QTreeWidgetItem* item = listed.take(id);
                const auto seat = fresh.constFind(id);
                // No item means the seat is new. The check at the top guarantees that fresh holds
                // it, so *seat is valid here.
                if (item == nullptr)
                    item = NewSeatItem(*seat, m_seatImages[seat->online ? 1 : 0]);
                else if (seat != fresh.cend())
                    UpdateSeatItem(*item, *seat);
                items.append(item);
            }
            // The leftovers were detached and are no longer in the order, so they are deleted
            // here.
            qDeleteAll(listed);
            list->addTopLevelItems(items);
            // The current row stays on its seat, wherever the new order puts it.
            for (int row = 0; current && row < list->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = list->topLevelItem(row);
                if (item->data(0, IdRole).toInt() == current->id) {
                    list->setCurrentItem(item);
                    break;
                }
            }
        }
        // With offline seats hidden, every listed row is online, so both numbers come out the
        // same.
        ShowStatus(StatusIcon::None, SeatList::StatusText(list->topLevelItemCount(), onlineCount));
    }
    // Called once, after signals are unblocked, so the remark window reloads only for the final
    // current row.
    OnCurrentSeatChanged();
    return true;
}

void SeatListPage::UpdateSeatItem(QTreeWidgetItem& item, const SeatListRow& seat)
{
    const QString texts[SeatList::ColumnCount] = {seat.name, seat.note, seat.ip, seat.mac, seat.time};
    for (int column = 0; column < SeatList::ColumnCount; ++column) {
        // Only cells that differ are written, so an update over a thousand rows touches just the
        // changed cells.
        if (item.text(column) != texts[column])
            item.setText(column, texts[column]);
    }
    const int image = seat.online ? 1 : 0;
    // The icon is swapped only when the online flag changes; the role value tells which image is
    // shown.
    if (item.data(0, ImageRole).toInt() != image) {
        item.setData(0, ImageRole, image);
        item.setIcon(0, m_seatImages[image]);
    }
}

void SeatListPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The tab header shows the page without the tool bar's refill.
    if (m_staleWhileHidden)
        RefreshSeatList();
}

bool SeatListPage::IsShowing() const
{
    // Inside a QStackedWidget, the page counts as showing when it is the current page; elsewhere
    // its visibility decides.
    if (const auto* stack = qobject_cast<const QStackedWidget*>(parentWidget()))
        return stack->currentWidget() == this;
    return isVisible();
}

void SeatListPage::RefreshIfShowing(const QString& ip)
{
    // A seat's row changed: a rush of seats costs one update, shortly after, of the rows it left. While the
    // page is hidden only the fact is kept: showing it, by whatever road, refills the whole list.
    if (!IsShowing()) {
        // Nothing is queued while the page is hidden; showEvent sees this flag and refills the
        // whole list.
        m_staleWhileHidden = true;
        return;
    }
    // Kept in a set, so an ip reported many times before the update runs is read only once.
    m_changedSeats.insert(ip);
    m_refresh.Request();
}

bool SeatListPage::SelectSeat(const QString& ip)
{
    QTreeWidget* list = m_ui->机器列表;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        // Matched on the IP column text; the first matching row wins.
        if (item->text(2) != ip)
            continue;
        // ClearAndSelect drops the other selected rows, so the found seat is the only one
        // selected.
        list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list->scrollToItem(item);
        return true;
    }
    return false;
}

void SeatListPage::ToggleShowOffline()
{
    // trigger toggles the checkable action and emits triggered, so the setting is written and the
    // list refilled just as after a menu click.
    m_showOffline->trigger();
}

void SeatListPage::OnShowOfflineTriggered()
{
    m_settings.WriteSetting(Setting::Showout, m_showOffline->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    RefreshSeatList();
}

void SeatListPage::OnColumnClick(int column)
{
    // The direction toggle is shared by all columns. The first click of all sorts descending; the
    // next click, on any column, sorts ascending.
    RefreshSeatList(column, true, m_list.FlipClickDirection(), true);
}

void SeatListPage::ShowSeatMenu(const QPoint& globalPos)
{
    // The target is taken now and kept, so the actions use the rows as they were when the menu
    // opened, even if the list changes while it is open.
    m_target.current = CurrentSeat();
    m_target.selected = SelectedSeats();
    SeatMenuContext context;
    context.hasCurrent = m_target.current.has_value();
    context.currentOnline = context.hasCurrent && m_target.current->online;
    context.selectedCount = int(m_target.selected.size());
    // A single offline seat among the selected rows is enough to set the flag.
    for (const SeatListRow& seat : m_target.selected)
        context.anySelectedOffline |= !seat.online;
    const SeatMenuState state = SeatMenuStates(context);

    const auto enable = [this](const char16_t* name, bool on) {
        // Actions are found by object name; a name that finds no action is skipped.
        if (auto* action = m_menu->findChild<QAction*>(QString::fromUtf16(name)))
            action->setEnabled(on);
    };
    enable(u"发消息", state.sendMessage);
    enable(u"设置备注", state.setRemark);
    enable(u"远程开机", state.wake);
    enable(u"关机", state.shutdown);
    enable(u"重启", state.restart);
    for (const char16_t* name : {u"复制机器名", u"复制备注名", u"复制机器IP", u"复制MAC"})
        enable(name, state.copy);
    for (const char16_t* name : {u"显示离线", u"刷新", u"设置"})
        enable(name, true);
    // Delete is hidden rather than disabled, together with its separator.
    if (auto* remove = m_menu->findChild<QAction*>(QStringLiteral("删除")))
        remove->setVisible(state.deleteShown);
    m_deleteSeparator->setVisible(state.deleteShown);

    // Without the seam the popup does not block, and the chosen action runs later through its own
    // connection.
    if (m_seams.popupMenu)
        m_seams.popupMenu(*m_menu, globalPos);
    else
        m_menu->popup(globalPos);
}

void SeatListPage::StartChat()
{
    // Uses the current row only, not the whole selection.
    if (m_target.current)
        m_services.StartSeatChat(m_target.current->ip);
}

void SeatListPage::OnSeatDoubleClicked(QTreeWidgetItem* item)
{
    // Reads the ip from the clicked item, not from the current row.
    if (item != nullptr)
        m_services.StartSeatChat(SeatOf(*item).ip);
}

void SeatListPage::OpenRemarkWindow()
{
    if (!m_target.current)
        return;
    // A second open reuses the window that is already there: it reloads it for the current seat
    // and brings it to the front.
    if (m_remarkWindow) {
        m_remarkWindow->LoadRemarkWindow();
        m_remarkWindow->raise();
        m_remarkWindow->activateWindow();
        return;
    }
    // The window reads the current and listed seats through the first two callbacks, from the
    // list's items, and can refill the list through the third.
    SeatRemarkSource source{
        [this] { return CurrentSeat(); }, [this] { return ListedSeats(); }, [this] { RefreshSeatList(); }};
    m_remarkWindow = new SeatRemarkWindow(m_database, std::move(source), window());
    m_remarkWindow->setAttribute(Qt::WA_DeleteOnClose);
    if (m_seams.remarkMessages)
        m_remarkWindow->SetMessageBox(m_seams.remarkMessages);
    m_remarkWindow->show();
}

void SeatListPage::OnCurrentSeatChanged()
{
    if (m_remarkWindow)
        m_remarkWindow->LoadRemarkWindow();
}

void SeatListPage::OpenSeatSettings()
{
    // Modal and built on the stack, so it is destroyed when this method returns.
    SeatSettingsWindow settingsWindow(m_settings, window());
    if (m_seams.runModal)
        m_seams.runModal(settingsWindow);
    else
        settingsWindow.exec();
}

void SeatListPage::WakeSeat()
{
    if (!m_target.current)
        return;
    // nullopt for a MAC address that MagicPacket cannot use, which leads to the warning below.
    const std::optional<QByteArray> packet = MagicPacket(m_target.current->mac);
    if (!packet) {
        ShowStatus(StatusIcon::Warning, QStringLiteral("此台电脑的MAC地址无效,无法发送远程开机命令!"));
        return;
    }
    const QHostAddress address(QString::fromLatin1(WakeOnLanAddress));
    const bool sent = m_seams.sendWake ? m_seams.sendWake(*packet, address, WakeOnLanPort)
                                       : SendMagicPacket(*packet, address, WakeOnLanPort);
    if (!sent) {
        ShowStatus(StatusIcon::Warning, QStringLiteral("远程开机命令发送失败!"));
        return;
    }
    // A successful send still shows the warning icon, because a sent packet does not prove the PC
    // has started.
    ShowStatus(
        StatusIcon::Warning,
        QStringLiteral("远程开机命令已发送,但不保证能成功开机,需要目标电脑已通电,连接局域网,并且支持网络唤醒功能!"));
}

void SeatListPage::SendRestartCommand()
{
    SendRemoteCommand(RemoteCommand::Restart);
}

void SeatListPage::SendShutdownCommand()
{
    SendRemoteCommand(RemoteCommand::Shutdown);
}

void SeatListPage::SendRemoteCommand(RemoteCommand command)
{
    if (!m_target.current)
        return;
    // Sent by row id. RemoteControl reads the row again, so a seat that went offline after the
    // menu opened gets Offline.
    const RemoteResult result = m_remote.Send(m_target.current->id, command);
    ShowStatus(RemoteControl::ResultIcon(result), RemoteControl::ResultText(command, result));
}

void SeatListPage::CopyColumn(int column)
{
    if (m_target.current)
        QGuiApplication::clipboard()->setText(ColumnText(*m_target.current, column));
}

void SeatListPage::DeleteSeats()
{
    // Acts on the selection taken when the menu opened, not only on the current row; an empty
    // selection does nothing.
    if (m_target.selected.isEmpty())
        return;
    QStringList marks;
    QVariantList ids;
    for (const SeatListRow& seat : m_target.selected) {
        marks.append(QStringLiteral("?"));
        ids.append(seat.id);
    }
    // One placeholder per id, so the ids are bound as values rather than written into the
    // statement.
    if (!m_database.Execute(QStringLiteral("DELETE FROM computer where id in(%1)").arg(marks.join(u',')), ids)) {
        if (m_seams.showDbError)
            m_seams.showDbError();
        else
            ShowDbError();
        return;
    }
    // The list is refilled only after a successful delete; on failure it keeps its rows.
    RefreshSeatList();
}

std::optional<SeatListRow> SeatListPage::CurrentSeat() const
{
    // There is no current item on an empty list, so nullopt is returned.
    const QTreeWidgetItem* item = m_ui->机器列表->currentItem();
    if (item == nullptr)
        return std::nullopt;
    return SeatOf(*item);
}

QList<SeatListRow> SeatListPage::ListedSeats() const
{
    QList<SeatListRow> seats;
    const QTreeWidget* list = m_ui->机器列表;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        seats.append(SeatOf(*list->topLevelItem(row)));
    return seats;
}

QList<SeatListRow> SeatListPage::SelectedSeats() const
{
    // In list order, as the list holds them.
    QList<SeatListRow> seats;
    const QTreeWidget* list = m_ui->机器列表;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->isSelected())
            seats.append(SeatOf(*item));
    }
    return seats;
}

void SeatListPage::ShowStatus(StatusIcon icon, const QString& text)
{
    if (m_seams.showStatus) {
        m_seams.showStatus(icon, text);
        return;
    }
    // Without the seam, the text goes to field 0 of the main window's status line, with the icon
    // passed as an int. Outside a CounterMainWindow nothing is shown.
    if (auto* mainWindow = qobject_cast<CounterMainWindow*>(window()))
        mainWindow->SetStatusText(0, text, static_cast<int>(icon));
}
