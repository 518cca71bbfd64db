/*
 * Builds the songs page's request list, its approve and reject buttons, two setting check boxes
 * and the right-click menu, and turns each staff action into a call on SongRequests. An action
 * reads the current row's id and state from the item's data roles, checks with StillAsSeen that
 * the stored state still matches, asks about fees or refunds through m_seams, then calls Approve
 * or Reject, which check again inside their own transaction. Report turns their outcome into a
 * message and a refill. After a successful change the callbacks from SetAfterChange refresh the
 * call list and, after an approval, start the player when it is idle. SetReviewLocked closes the
 * review while a request is announced.
 */
#include "counter/services/songs/SongRequestPanel.h"

#include <array>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/records/PendingRequestRecord.h"
#include "common/settings/SettingsStore.h"
#include "counter/services/broadcasts/BroadcastIcons.h"
#include "counter/services/songs/SongRequests.h"
#include "platform/widgets/ListColumnRules.h"

namespace {

// Column indices in the order of the header labels; StateColumn also carries the IdRole and
// StateRole data of each row.
enum RequestColumn {
    StateColumn,
    TitleColumn,
    SeatColumn,
    TimeColumn,
    GreetingColumn,
};

// The items of 点歌右键, with a separator after 刷新(&F) and after 设置(&S).
const char16_t* const MenuItems[][2] = {
    {u"审核通过", u"审核通过(&T)"},
    {u"拒绝通过", u"拒绝通过(&D)"},
    {u"修改祝福信息", u"修改祝福信息(&X)"},
    {u"刷新", u"刷新(&F)"},
    {u"", u""},
    {u"设置", u"设置(&S)"},
    {u"", u""},
    {u"显示播放完毕歌曲", u"显示播放完毕歌曲"},
    {u"显示拒绝审核歌曲", u"显示拒绝审核歌曲"},
};

// A step whose question was open while the request moved on (the player started it meanwhile) leaves it.
const char16_t ChangedMeanwhileText[] = u"这首点播歌曲的状态已经改变(可能已开始播放),本次操作没有执行!";

// Compares a raw stored state with a set of enum values, so -1 (no current row) or any unknown
// number matches nothing and gives false.
bool IsState(int state, std::initializer_list<SongRequestState> states)
{
    for (const SongRequestState one : states) {
        if (state == static_cast<int>(one))
            return true;
    }
    return false;
}

} // namespace

SongRequestPanel::SongRequestPanel(SongRequests& requests,
                                   const SettingsStore& settings,
                                   DialogSeams seams,
                                   QWidget* parent)
    : QWidget(parent)
    , m_requests(requests)
    , m_settings(settings)
    , m_seams(WithRealDialogs(std::move(seams), this))
    , m_runGreeting([](QDialog& window) { window.exec(); })
    , m_refresh([this] { RefreshSongRequests(); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("点歌列表"));
    m_list->setHeaderLabels({QStringLiteral("状态"),
                             QStringLiteral("歌曲名"),
                             QStringLiteral("机器名(备注名)"),
                             QStringLiteral("点歌时间"),
                             QStringLiteral("祝福信息")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Header clicks must be enabled for sectionClicked to fire, which passes the clicked column to
    // RefreshSongRequests as its sort key.
    m_list->header()->setSectionsClickable(true);
    // The greeting takes what the others leave.
    KeepColumnRules(m_list,
                    {ColumnRule::AtLeast(0, 40), ColumnRule::AtLeast(1, 150), ColumnRule::AtLeast(2, 100),
                     ColumnRule::AtLeast(3, 70), ColumnRule::Stretch(GreetingColumn, 410)});
    layout->addWidget(m_list, 1);

    auto* row = new QHBoxLayout;
    m_onlyRequested = new QCheckBox(QStringLiteral("只播放点播歌曲"), this);
    m_onlyRequested->setObjectName(QStringLiteral("选择框9"));
    m_autoPlay = new QCheckBox(QStringLiteral("审核通过后自动播放"), this);
    m_autoPlay->setObjectName(QStringLiteral("选择框10"));
    m_approve = new QPushButton(QStringLiteral("审核通过(&F)"), this);
    m_approve->setObjectName(QStringLiteral("点歌通过"));
    m_reject = new QPushButton(QStringLiteral("拒绝通过(&B)"), this);
    m_reject->setObjectName(QStringLiteral("点歌拒绝"));
    row->addWidget(m_onlyRequested);
    row->addWidget(m_autoPlay);
    auto* more = new QToolButton(this);
    more->setObjectName(QStringLiteral("标签24"));
    more->setText(QStringLiteral("更多设置"));
    more->setAutoRaise(true);
    more->setCursor(Qt::PointingHandCursor);
    connect(more, &QToolButton::clicked, this, &SongRequestPanel::SettingsRequested);
    row->addWidget(more);
    row->addStretch();
    row->addWidget(m_approve);
    row->addWidget(m_reject);
    layout->addLayout(row);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("点歌右键"));
    // An entry with an empty first string becomes a separator; any other entry becomes an action
    // whose object name is the first string and whose text is the second. Item finds actions by
    // that object name, so the names used below must match this table exactly.
    for (const auto& item : MenuItems) {
        if (item[0][0] == u'\0') {
            m_menu->addSeparator();
            continue;
        }
        m_menu->addAction(QString::fromUtf16(item[1]))->setObjectName(QString::fromUtf16(item[0]));
    }
    // Item returns null when no direct child action has the name, so these look-ups depend on the
    // spelling in MenuItems.
    QAction* showPlayed = Item(QStringLiteral("显示播放完毕歌曲"));
    QAction* showRejected = Item(QStringLiteral("显示拒绝审核歌曲"));
    // Checkable, so that ToggleDisplay can read the new checked state once triggered has fired.
    showPlayed->setCheckable(true);
    showRejected->setCheckable(true);

    connect(Item(QStringLiteral("审核通过")), &QAction::triggered, this, &SongRequestPanel::ApproveSongRequest);
    connect(Item(QStringLiteral("拒绝通过")), &QAction::triggered, this, &SongRequestPanel::RejectCurrentRequest);
    connect(Item(QStringLiteral("修改祝福信息")), &QAction::triggered, this, &SongRequestPanel::EditGreeting);
    connect(Item(QStringLiteral("刷新")), &QAction::triggered, this, [this] { RefreshSongRequests(); });
    connect(Item(QStringLiteral("设置")), &QAction::triggered, this, &SongRequestPanel::SettingsRequested);
    connect(showPlayed, &QAction::triggered, this, [this, showPlayed] { ToggleDisplay(showPlayed, Setting::Dsonge); });
    connect(showRejected, &QAction::triggered, this, [this, showRejected] {
        ToggleDisplay(showRejected, Setting::Dsongd);
    });
    connect(m_approve, &QPushButton::clicked, this, &SongRequestPanel::ApproveSongRequest);
    connect(m_reject, &QPushButton::clicked, this, &SongRequestPanel::RejectCurrentRequest);
    // clicked fires only on the user's toggles, not on setChecked, so SetOnlyRequestedSongs writes
    // nothing to the settings.
    connect(m_onlyRequested, &QCheckBox::clicked, this, [this](bool ticked) {
        m_settings.WriteSetting(Setting::Olsong, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(m_autoPlay, &QCheckBox::clicked, this, [this](bool ticked) {
        m_settings.WriteSetting(Setting::Ausong, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // Every header click reloads sorted by that column; SongRequests::Load switches between
    // ascending and descending on each sorted load.
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) { RefreshSongRequests(column); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &SongRequestPanel::PlayRequested);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // The signal gives the position in viewport coordinates, so it is mapped from the
        // viewport, not from the tree, before the popup.
        ShowRequestMenu(m_list->viewport()->mapToGlobal(position));
    });
}

SongRequestPanel::~SongRequestPanel() = default;

QTreeWidget& SongRequestPanel::RequestList()
{
    return *m_list;
}

QMenu& SongRequestPanel::Menu()
{
    return *m_menu;
}

// Searches only the menu's direct children; addAction makes each action a child of the menu.
QAction* SongRequestPanel::Item(const QString& name)
{
    return m_menu->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

bool SongRequestPanel::OnlyRequestedSongs() const
{
    return m_onlyRequested->isChecked();
}

void SongRequestPanel::SetOnlyRequestedSongs(bool ticked)
{
    m_onlyRequested->setChecked(ticked);
}

void SongRequestPanel::SetGreetingRunner(std::function<void(QDialog&)> runGreeting)
{
    m_runGreeting = std::move(runGreeting);
}

void SongRequestPanel::SetAfterChange(std::function<void()> refreshCallList, std::function<void()> startIfIdle)
{
    m_refreshCallList = std::move(refreshCallList);
    m_startIfIdle = std::move(startIfIdle);
}

// The buttons are disabled, but the approve and reject slots check the flag as well, because the
// menu items reach them too.
void SongRequestPanel::SetReviewLocked(bool locked)
{
    m_reviewLocked = locked;
    m_approve->setEnabled(!locked);
    m_reject->setEnabled(!locked);
}

void SongRequestPanel::RefreshSongRequestsSoon()
{
    m_refresh.Request();
}

void SongRequestPanel::RefreshSongRequests(std::optional<int> sortColumn)
{
    // A refill that was waiting would only repeat this one, so it is dropped first.
    m_refresh.Cancel();
    m_list->clear();
    // When the load fails the list stays empty, and RequestsRefreshed is still emitted.
    const std::optional<QList<SongRequestRow>> rows = m_requests.Load(sortColumn);
    if (rows) {
        // One icon per state, made once: a refill may list a thousand rows.
        static const std::array<QIcon, 5> stateIcons = [] {
            std::array<QIcon, 5> icons;
            for (int state = 0; state < int(icons.size()); ++state)
                icons[std::size_t(state)] = QIcon(ServicePicture(QStringLiteral("request-%1").arg(state)));
            return icons;
        }();
        QList<QTreeWidgetItem*> items;
        items.reserve(rows->size());
        for (const SongRequestRow& row : *rows) {
            auto* item = new QTreeWidgetItem(QStringList{QString(), row.title, row.seat, row.time, row.greeting});
            // A state outside 0 to 4 gets no icon, but its number is still stored in StateRole.
            if (row.state >= 0 && row.state < int(stateIcons.size()))
                item->setIcon(StateColumn, stateIcons[std::size_t(row.state)]);
            item->setData(StateColumn, IdRole, row.id);
            item->setData(StateColumn, StateRole, row.state);
            items.append(item);
        }
        // All rows are added in one call rather than one at a time.
        m_list->addTopLevelItems(items);
    }
    emit RequestsRefreshed();
}

// Reads the id and state from the data roles and the title and greeting from the visible text;
// empty when there is no current item.
std::optional<SongRequestPanel::Current> SongRequestPanel::CurrentRequest() const
{
    const QTreeWidgetItem* item = m_list->currentItem();
    if (item == nullptr)
        return std::nullopt;
    return Current{item->data(StateColumn, IdRole).toInt(),
                   item->data(StateColumn, StateRole).toInt(),
                   item->text(TitleColumn),
                   item->text(GreetingColumn)};
}

void SongRequestPanel::ApproveSongRequest()
{
    if (m_reviewLocked)
        return;
    const std::optional<Current> current = CurrentRequest();
    // A row that is already approved or playing is ignored without a message.
    if (!current || IsState(current->state, {SongRequestState::Approved, SongRequestState::Playing}))
        return;
    // Checked before the fee question, so that nobody is asked to take money for a request that
    // has moved on; Approve checks again, because the state can change while the question is open.
    if (!StillAsSeen(current->id, current->state))
        return;
    const SongFees fees = ReadSongFees(m_settings);
    std::optional<SongFees> paid;
    // The question is asked only when one of the two fees is positive; with both at zero, paid
    // stays empty and Approve records no order line.
    if (fees.song > 0 || fees.greeting > 0) {
        const QString question =
            QStringLiteral("本次点歌通过审核需要收取:￥") + QString::number(fees.Total()) + QStringLiteral("元!");
        // Any answer other than Yes, including closing the box, stops here with nothing changed.
        if (m_seams.askYesNo(QMessageBox::Information, question, QStringLiteral("收钱了"), QStringLiteral("没收钱")) !=
            QMessageBox::Yes)
            return;
        paid = fees;
    }
    // Report shows the changed message and refills on Changed, or the database error on Failed;
    // either way nothing further runs.
    if (!Report(m_requests.Approve(current->id, current->state, current->title, paid)))
        return;
    // Order after success: the call list, then this list, then the player's start.
    if (m_refreshCallList)
        m_refreshCallList();
    RefreshSongRequests();
    if (m_startIfIdle)
        m_startIfIdle();
}

void SongRequestPanel::RejectCurrentRequest()
{
    if (m_reviewLocked)
        return;
    const std::optional<Current> current = CurrentRequest();
    // Only rows waiting for review or approved can be rejected from here; any other state, or no
    // row, does nothing.
    if (current && IsState(current->state, {SongRequestState::AwaitingReview, SongRequestState::Approved}))
        RejectSongRequest(current->id, current->state);
}

bool SongRequestPanel::RejectSongRequest(int id, int seenState)
{
    if (!StillAsSeen(id, seenState))
        return false;
    std::optional<QString> refund;
    std::optional<SongRequests::PaidFee> fee;
    // Without knowing whether a fee was paid, a rejection could keep the customer's money: nothing changes.
    if (!m_requests.PaidFeeOf(id, fee)) {
        m_seams.showDbError();
        return false;
    }
    // When a paid fee is found, the rejection goes on only if the staff agree to refund it.
    if (fee) {
        const QString question =
            QStringLiteral("本次拒绝审核将会退款:￥") + QString::number(fee->amount) + QStringLiteral("元!是否继续?");
        if (m_seams.askYesNo(
                QMessageBox::Information, question, QStringLiteral("坚决退款"), QStringLiteral("不退了")) !=
            QMessageBox::Yes)
            return false;
        // The order number asked about is passed on; Reject looks the fee up again and compares it
        // with this number.
        refund = fee->orderNumber;
    }
    if (!Report(m_requests.Reject(id, seenState, refund)))
        return false;
    if (m_refreshCallList)
        m_refreshCallList();
    RefreshSongRequests();
    // True only when Reject returned Done and both lists were refreshed.
    return true;
}

// A state that cannot be read, whether the query failed or the type 1 row is gone, shows the
// database error and not the changed message.
bool SongRequestPanel::StillAsSeen(int id, int seenState)
{
    const std::optional<int> state = m_requests.StateOf(id);
    if (!state) {
        m_seams.showDbError();
        return false;
    }
    // Report(Changed) runs only when the states differ; it tells the staff, refills the list and
    // returns false.
    return *state == seenState || Report(ReviewOutcome::Changed);
}

// Failed leaves the switch and shows the database error; any value outside the three cases does
// the same.
bool SongRequestPanel::Report(ReviewOutcome outcome)
{
    switch (outcome) {
    case ReviewOutcome::Done:
        return true;
    case ReviewOutcome::Changed:
        m_seams.messageBox(QMessageBox::Information, QString::fromUtf16(ChangedMeanwhileText), QMessageBox::Ok);
        // The refill shows the request's new state, so the staff can decide again.
        RefreshSongRequests();
        return false;
    case ReviewOutcome::Failed:
        break;
    }
    m_seams.showDbError();
    return false;
}

void SongRequestPanel::EditGreeting()
{
    const std::optional<Current> current = CurrentRequest();
    if (!current)
        return;
    // The dialog lives on the stack, parented to the top-level window; it and its child widgets
    // are destroyed when EditGreeting returns after the runner.
    QDialog window(this->window());
    window.setObjectName(QStringLiteral("SongGreetingWindow"));
    window.setWindowTitle(QStringLiteral("修改点歌祝福信息"));
    window.resize(380, 216);
    auto* layout = new QGridLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("祝福信息："), &window), 0, 0);
    auto* edit = new QLineEdit(current->greeting, &window);
    edit->setObjectName(QStringLiteral("编辑框1"));
    edit->setTextMargins(3, 0, 3, 0);
    layout->addWidget(edit, 0, 1, 1, 2);
    auto* ok = new QPushButton(BroadcastIcon(BroadcastIconKind::Ok), QStringLiteral("确定(&O)"), &window);
    ok->setObjectName(QStringLiteral("确定"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(BroadcastIcon(BroadcastIconKind::Cancel), QStringLiteral("取消(&C)"), &window);
    cancel->setObjectName(QStringLiteral("取消"));
    layout->addWidget(ok, 1, 1);
    layout->addWidget(cancel, 1, 2);
    // The id is taken now, so OK stores the greeting of this request even if the current row
    // changes or the list is refilled while the window is open.
    const int id = current->id;
    // OK does not accept the dialog directly; UpdateRequestGreeting closes it after storing, or
    // after refusing.
    connect(ok, &QPushButton::clicked, &window, [this, &window, edit, id] {
        UpdateRequestGreeting(window, id, edit->text());
    });
    connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    // With the default runner this blocks until the dialog is accepted or rejected.
    m_runGreeting(window);
}

void SongRequestPanel::UpdateRequestGreeting(QDialog& window, int id, const QString& greeting)
{
    // A request played while the window was open keeps the greeting it was announced with.
    if (m_requests.StateOf(id) == static_cast<int>(SongRequestState::Played)) {
        Report(ReviewOutcome::Changed);
        // Closes without storing; the refill done by Report already shows the played state.
        window.reject();
        return;
    }
    // The update's outcome is not reported: the list shows what was stored.
    m_requests.UpdateGreeting(id, greeting);
    RefreshSongRequests();
    window.accept();
}

void SongRequestPanel::ShowRequestMenu(const QPoint& globalPos)
{
    const std::optional<Current> current = CurrentRequest();
    // With no current row the state is -1, and the current check disables all three items anyway.
    const int state = current ? current->state : -1;
    // Approve is enabled unless review is locked or the request is approved, playing or played.
    // Reject is enabled unless it is locked, rejected, playing or played, so a request waiting for
    // review enables both.
    Item(QStringLiteral("审核通过"))
        ->setEnabled(
            current && !m_reviewLocked &&
            !IsState(state, {SongRequestState::Approved, SongRequestState::Playing, SongRequestState::Played}));
    Item(QStringLiteral("拒绝通过"))
        ->setEnabled(
            current && !m_reviewLocked &&
            !IsState(state, {SongRequestState::Rejected, SongRequestState::Playing, SongRequestState::Played}));
    Item(QStringLiteral("修改祝福信息"))->setEnabled(current && state != static_cast<int>(SongRequestState::Played));
    m_seams.popup(*m_menu, globalPos);
}

// Writes the display setting as "1" or "0" from the checked state and refills; ListQuery reads it
// to include or leave out played or rejected requests.
void SongRequestPanel::ToggleDisplay(QAction* item, const SettingKey& key)
{
    m_settings.WriteSetting(key, item->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    RefreshSongRequests();
}
