#pragma once

#include <QObject>
#include <QString>

#include "counter/services/draws/Participants.h"
#include "counter/services/draws/RandomPicker.h"

class LotteryPage;
class ParticipantList;
class WinnersList;
struct DrawServices;
struct SettingKey;

// The manual draw of the lottery page, and the one draw every timed draw runs per winner. One draw at a
// time in the whole program: RunDraw holds the draw-running flag of the program-wide state, and the
// participant list is locked from the roll's start until the win is announced. The winner is the
// participant shown at the last pick, captured then; the prize is the one on the page when the roll starts,
// and the level and prize controls are locked until the win is announced. When the program is ending the
// roll ends with no win. Window thread only; the roll lets window events run.
class ManualDraw final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualDraw)

public:
    ManualDraw(LotteryPage& page,
               ParticipantList& participants,
               WinnersList& winners,
               DrawServices& services,
               QObject* parent = nullptr);
    ~ManualDraw() override;

    // 抽奖开始: the checks on participants, level and prize, then RunDraw.
    void StartManualDraw();
    // One draw with the values on the page; false (nothing done) while another draw runs or the program is
    // ending.
    bool RunDraw();

signals:
    // A draw has ended and the draw-running flag is clear again.
    void DrawFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The prize of a draw as the page shows it at the roll's start.
    struct DrawnPrize
    {
        QString level;
        QString name;
        QString goodsId;
        QString quantity;
        QString unit;
    };

    DrawnPrize PrizeOnPage() const;
    void LockPrizeControls(bool locked);
    void PickRandomParticipant();
    void Roll();
    void AnnounceWin(const Participant& winner, const DrawnPrize& prize);
    void PlayDrawSound(const SettingKey& key, bool loop);
    void ShowRolling(bool rolling);

    LotteryPage& m_page;
    ParticipantList& m_participants;
    WinnersList& m_winners;
    DrawServices& m_services;
    RandomPicker m_picker;
    Participant m_lastPick;
    bool m_rolling = false;
    bool m_stopRequested = false;
};
