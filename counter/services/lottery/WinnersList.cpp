/*
 * Drives the shift's winners tree and the controls around it. RefreshWinnersList reloads the rows
 * from LoadShiftWinners and tags each with its win id. UpdateAwardButton enables the award button
 * for a selected unclaimed row, and AwardPrize and ReannounceWin act on the current selected row.
 * The context menu is created here with the list as its parent. Its refresh entry and the award
 * both end in RefreshWinnersList, and its reannounce entry is enabled exactly when the award
 * button is.
 */
#include "counter/services/lottery/WinnersList.h"

#include <optional>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "common/text/DateTimeText.h"
#include "common/text/NumberText.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/draws/AwardVoucher.h"
#include "counter/services/draws/DrawTexts.h"
#include "counter/services/draws/WinRecords.h"
#include "counter/services/lottery/DrawServices.h"

namespace {

// The order of the texts in each row built by RefreshWinnersList; UpdateAwardButton, AwardPrize
// and ReannounceWin read cells by these positions, so the row and this enum must change together.
enum Column { WinnerColumn, DrawnColumn, LevelColumn, PrizeColumn, QuantityColumn, StateColumn };

} // namespace

WinnersList::WinnersList(QTreeWidget& list,
                         QPushButton& awardButton,
                         QCheckBox& printVoucher,
                         QLabel& claimExpiry,
                         DrawServices& services,
                         QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_award(awardButton)
    , m_printVoucher(printVoucher)
    , m_claimExpiry(claimExpiry)
    , m_services(services)
{
    // Parented to the list widget, so the menu lives and dies with it; Menu() hands out this same
    // object.
    m_menu = new QMenu(&m_list);
    m_menu->setObjectName(QStringLiteral("获奖"));
    m_reannounce = m_menu->addAction(QStringLiteral("重新语音播报(&B)"));
    QAction* refresh = m_menu->addAction(QStringLiteral("刷新(&F)"));
    connect(m_reannounce, &QAction::triggered, this, &WinnersList::ReannounceWin);
    connect(refresh, &QAction::triggered, this, &WinnersList::RefreshWinnersList);
    connect(&m_award, &QPushButton::clicked, this, &WinnersList::AwardPrize);
    // Only a mouse click on a row re-evaluates the award button here; ShowWinnersMenu also
    // re-evaluates it before popping up.
    connect(&m_list, &QTreeWidget::itemClicked, this, &WinnersList::UpdateAwardButton);
    // The signal gives a position in viewport coordinates, so it is mapped to screen coordinates
    // for QMenu::popup.
    connect(&m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        ShowWinnersMenu(m_list.viewport()->mapToGlobal(position));
    });
}

WinnersList::~WinnersList() = default;

void WinnersList::RefreshWinnersList()
{
    // Cleared before loading, so a failed load leaves an empty list rather than stale rows.
    m_list.clear();
    // LeadingInt takes the whole number at the start of the stored text, e.g. "30" gives 30
    // minutes passed on to LoadShiftWinners.
    const int claimMinutes = LeadingInt(m_services.settings.ReadSetting(Setting::Cjljcs));
    const std::optional<QList<WinnerRow>> winners =
        LoadShiftWinners(m_services.database, m_services.state.currentShiftId, m_services.clock.Now(), claimMinutes);
    if (!winners)
        return;
    QList<QTreeWidgetItem*> items;
    for (const WinnerRow& row : *winners) {
        auto* item = new QTreeWidgetItem(
            {row.label, FormatChineseDateTime(row.drawn), row.level, row.prize, row.quantity, row.state});
        // The win id rides on column 0 under WinIdRole; AwardPrize reads it back from there, not
        // from any shown text.
        item->setData(WinnerColumn, WinIdRole, row.id);
        items.append(item);
    }
    // Added in one batch after all items are built.
    m_list.addTopLevelItems(items);
}

void WinnersList::UpdateAwardButton()
{
    const QTreeWidgetItem* current = m_list.currentItem();
    // A row can be current without being selected, e.g. after the selection is cleared, so both
    // are required.
    const bool selected = current != nullptr && current->isSelected();
    // Only the exact ClaimedText counts as claimed; any other state text leaves the button
    // enabled.
    m_award.setEnabled(selected && current->text(StateColumn) != QString::fromUtf16(ClaimedText));
}

void WinnersList::ShowWinnersMenu(const QPoint& globalPosition)
{
    UpdateAwardButton();
    // The reannounce entry follows the award button, so a claimed or unselected row cannot be
    // announced again from the menu.
    m_reannounce->setEnabled(m_award.isEnabled());
    m_menu->popup(globalPosition);
}

void WinnersList::AwardPrize()
{
    const QTreeWidgetItem* current = m_list.currentItem();
    // The same selection rule as UpdateAwardButton, checked again because the button may be stale.
    if (current == nullptr || !current->isSelected())
        return;
    const int id = current->data(WinnerColumn, WinIdRole).toInt();
    const QString level = current->text(LevelColumn);
    const QString prize = current->text(PrizeColumn);
    const QString quantity = current->text(QuantityColumn);
    // A refusal text from the shelf check is shown as a critical box and nothing is awarded or
    // printed.
    if (const std::optional<QString> refusal = CheckAwardShelf(m_services.database, prize, quantity)) {
        m_services.showMessage(QMessageBox::Critical, *refusal, QMessageBox::Ok);
        return;
    }
    // Only an unclaimed win is handed out, once: the voucher follows the one row changed.
    if (AwardWin(m_services.database, id, m_services.state.currentUserId) && m_printVoucher.isChecked())
        PrintAwardVoucher(m_services.printer, {level, prize, quantity, m_services.staffName(), m_services.clock.Now()});
    // The list is reloaded even when AwardWin changed no row, so the shown state matches what is
    // stored.
    RefreshWinnersList();
}

void WinnersList::ReannounceWin()
{
    const QTreeWidgetItem* current = m_list.currentItem();
    if (current == nullptr || !current->isSelected())
        return;
    // The `giftbb` template is filled with winner, prize, level and the spoken form of the
    // quantity, in that argument order.
    m_services.speak(FillWinTemplate(m_services.settings.ReadSetting(Setting::Giftbb),
                                     current->text(WinnerColumn),
                                     current->text(PrizeColumn),
                                     current->text(LevelColumn),
                                     SpokenQuantity(current->text(QuantityColumn))));
}

void WinnersList::UpdateClaimExpiryLabel()
{
    // The raw stored text is shown as it is, unlike RefreshWinnersList which reads it through
    // LeadingInt; e.g. "30" shows 领奖时间超出30分钟将会过期!.
    m_claimExpiry.setText(QStringLiteral("领奖时间超出") + m_services.settings.ReadSetting(Setting::Cjljcs) +
                          QStringLiteral("分钟将会过期!"));
}

QMenu& WinnersList::Menu()
{
    return *m_menu;
}
