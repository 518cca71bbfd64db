/*
 * Builds the lottery page's parts over its controls and wires the page's requests to them. The
 * participant list, the winners list and the manual draw are created in that order, because the
 * draw holds references to both lists. PrizeDraws registers itself as a prize target, so a prize
 * picked in the choice window lands in the page's prize controls through SetPrize. The level and
 * prize links open their modal windows only while no draw runs, and the results come back through
 * FillPrizeNameCombo, AddParticipants or SetPrize.
 */
#include "counter/services/lottery/PrizeDraws.h"

#include <optional>
#include <utility>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "counter/core/contracts/CounterState.h"
#include "counter/services/draws/PrizeLevels.h"
#include "counter/services/lottery/AddParticipantsWindow.h"
#include "counter/services/lottery/LotteryPage.h"
#include "counter/services/lottery/ManualDraw.h"
#include "counter/services/lottery/ParticipantList.h"
#include "counter/services/lottery/PrizeChoiceWindow.h"
#include "counter/services/lottery/PrizeLevelsWindow.h"
#include "counter/services/lottery/WinnersList.h"
#include "counter/services/waiting/WindowEvents.h"

namespace {

constexpr char16_t DrawRunningText[] = u"正在抽奖,抽奖结束后才能添加参与者!";

} // namespace

PrizeDraws::PrizeDraws(LotteryPage& page, DrawServices services, QObject* parent)
    : QObject(parent), m_page(page), m_services(std::move(services))
{
    m_participants = std::make_unique<ParticipantList>(m_page.Participants(), m_services);
    m_winners = std::make_unique<WinnersList>(
        m_page.Winners(), m_page.AwardButton(), m_page.PrintVoucher(), m_page.ClaimExpiryLabel(), m_services);
    m_draw = std::make_unique<ManualDraw>(m_page, *m_participants, *m_winners, m_services);
    // Registered here and unregistered in the destructor; `this` is passed as its private
    // PrizeTarget base.
    m_targets.Register(this, PrizeTargets::LotteryPageRank);

    connect(&m_page.FilterButton(), &QPushButton::clicked, this, [this] {
        m_participants->ApplyOnlineFilter(m_page.OnlineMinutes().text());
    });
    // A roll keeps its level and prize: the links open nothing meanwhile.
    connect(&m_page, &LotteryPage::PrizeLevelsRequested, this, [this] {
        if (!m_services.state.drawRunning)
            OpenPrizeLevels();
    });
    connect(&m_page, &LotteryPage::PrizeChoiceRequested, this, [this] {
        if (!m_services.state.drawRunning)
            OpenPrizeChoice();
    });
    connect(m_participants.get(), &ParticipantList::AddRequested, this, &PrizeDraws::OpenAddParticipants);
    connect(m_participants.get(), &ParticipantList::SettingsRequested, this, [this] {
        if (m_openLotterySettings)
            m_openLotterySettings();
    });
}

PrizeDraws::~PrizeDraws()
{
    // Unregistering happens before the members are destroyed; the unique_ptr members then go in
    // reverse order, the draw before the lists it refers to.
    m_targets.Unregister(this);
}

void PrizeDraws::RefreshWinnersList()
{
    m_winners->RefreshWinnersList();
}

void PrizeDraws::RefreshParticipants()
{
    m_participants->RefreshParticipants();
}

void PrizeDraws::FillPrizeNameCombo()
{
    FillPrizeNameCombo(m_page.Level());
    emit PrizeLevelsFilled();
}

void PrizeDraws::FillPrizeNameCombo(QComboBox& combo)
{
    // A failed load leaves the combo empty; index -1 leaves no level chosen, whatever was chosen
    // before.
    combo.clear();
    if (const std::optional<QStringList> names = LoadPrizeLevelNames(m_services.database))
        combo.addItems(*names);
    combo.setCurrentIndex(-1);
}

void PrizeDraws::UpdateClaimExpiryLabel()
{
    m_winners->UpdateClaimExpiryLabel();
}

void PrizeDraws::MinuteStep(const QDateTime&)
{
    // The minute passed in is not used; the whole winners list reloads.
    m_winners->RefreshWinnersList();
}

void PrizeDraws::OpenPrizeLevels()
{
    {
        // The block destroys the window as soon as it closes, before the combo is refilled and
        // PrizeLevelsFilled is emitted.
        PrizeLevelsWindow window(m_services.database, m_page.window());
        window.exec();
    }
    FillPrizeNameCombo();
}

void PrizeDraws::OpenPrizeChoice(QWidget* owner)
{
    PrizeChoiceWindow window(
        m_services.database,
        m_targets,
        [this](QMessageBox::Icon icon, const QString& text) { m_services.showMessage(icon, text, QMessageBox::Ok); },
        owner != nullptr ? owner : m_page.window());
    window.exec();
}

void PrizeDraws::OpenAddParticipants()
{
    AddParticipantsWindow window(m_page.window());
    // A timed draw may have started while the window was open: its pool stays as it is, and the names wait
    // in the window for the draw's end, unless the program ends meanwhile.
    while (!m_services.events.Ending() && window.exec() == QDialog::Accepted && !m_services.events.Ending()) {
        // When it is accepted while the list is locked, the message shows and the loop opens the
        // same window again with its text kept; a rejection leaves the loop and drops the names.
        if (!m_participants->IsLocked()) {
            m_participants->AddParticipants(window.TypedText());
            return;
        }
        m_services.showMessage(QMessageBox::Information, QString::fromUtf16(DrawRunningText), QMessageBox::Ok);
    }
}

void PrizeDraws::SetOpenLotterySettings(std::function<void()> open)
{
    m_openLotterySettings = std::move(open);
}

ParticipantList& PrizeDraws::Participants()
{
    return *m_participants;
}

WinnersList& PrizeDraws::Winners()
{
    return *m_winners;
}

ManualDraw& PrizeDraws::Draw()
{
    return *m_draw;
}

PrizeTargets& PrizeDraws::Targets()
{
    return m_targets;
}

DrawServices& PrizeDraws::Services()
{
    return m_services;
}

void PrizeDraws::SetPrize(const PrizeChoice& choice)
{
    // The goods id is kept as a text property on the prize name control, next to the name shown.
    m_page.PrizeName().setProperty(LotteryPage::PrizeGoodsIdProperty, QString::number(choice.goodsId));
    m_page.PrizeName().setText(choice.name);
    m_page.Quantity().setText(choice.quantity);
    m_page.Unit().setText(choice.unit);
}
