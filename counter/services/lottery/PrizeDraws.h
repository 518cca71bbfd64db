#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QObject>

#include "counter/services/lottery/DrawServices.h"
#include "counter/services/lottery/PrizeTargets.h"

class LotteryPage;
class QComboBox;
class QWidget;
class ManualDraw;
class ParticipantList;
class WinnersList;

// The prize draws on the lottery page: the participants, the manual draw, the winners and awards, the
// levels and prize choice windows, put together over the page's controls. Window thread only.
class PrizeDraws final : public QObject, private PrizeTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrizeDraws)

public:
    PrizeDraws(LotteryPage& page, DrawServices services, QObject* parent = nullptr);
    ~PrizeDraws() override;

    void RefreshWinnersList();
    void RefreshParticipants();
    // FillPrizeNameCombo for 抽奖奖项; PrizeLevelsFilled follows.
    void FillPrizeNameCombo();
    // FillPrizeNameCombo for any level combo: emptied, then the levels; nothing chosen.
    void FillPrizeNameCombo(QComboBox& combo);
    void UpdateClaimExpiryLabel();
    // The scheduler's minute step: the winners' claim states move on.
    void MinuteStep(const QDateTime& minute);

    // The windows, modal over the page.
    void OpenPrizeLevels();
    // Over `owner` (the lottery page's window when null).
    void OpenPrizeChoice(QWidget* owner = nullptr);
    void OpenAddParticipants();

    // Whoever opens the lottery settings (设置(&S) of the participants' menu).
    void SetOpenLotterySettings(std::function<void()> open);

    ParticipantList& Participants();
    WinnersList& Winners();
    ManualDraw& Draw();
    PrizeTargets& Targets();
    DrawServices& Services();

signals:
    // 抽奖奖项 holds the levels of the table: a draw can find its levels from now on.
    void PrizeLevelsFilled();

private:
    // PrizeTarget: the lottery page's prize controls.
    void SetPrize(const PrizeChoice& choice) override;

    LotteryPage& m_page;
    DrawServices m_services;
    PrizeTargets m_targets;
    std::unique_ptr<ParticipantList> m_participants;
    std::unique_ptr<WinnersList> m_winners;
    std::unique_ptr<ManualDraw> m_draw;
    std::function<void()> m_openLotterySettings;
};
