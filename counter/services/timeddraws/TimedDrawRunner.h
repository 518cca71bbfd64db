#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>

class LotteryPage;
class PrizeDraws;

// The draws that run by themselves at their minute while automatic drawing (选择自动抽奖) is on. Each draw
// runs at most once a day, whether its minute is tested by the scheduler, again by a repeated tick or by
// switching automatic drawing on. A draw that falls due while another draw rolls waits until that one has
// ended. Window thread only.
class TimedDrawRunner final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimedDrawRunner)

public:
    TimedDrawRunner(LotteryPage& page, PrizeDraws& draws, QObject* parent = nullptr);
    ~TimedDrawRunner() override;

    // 选择自动抽奖 clicked, and the last step of the settings load: tests the current minute when it is on,
    // shows or hides 标签1 and stores `giftauto`.
    void ApplyAutoLottery();
    // The minute step (while 选择自动抽奖 is ticked): shows the next draw of the day on 标签1 and starts the
    // draws set for `minute` that have not run today.
    void StartDueTimedDraw(const QDateTime& minute);
    // The scheduler's minute step: StartDueTimedDraw while 选择自动抽奖 is ticked, nothing otherwise.
    void MinuteStep(const QDateTime& minute);
    // One timed draw: refill, the spoken notice when switched on, one draw per winner, last line first.
    void RunTimedDraw(int drawId);

private:
    void RunPending();
    void RunLines(int drawId);
    bool SelectLevel(const QString& level);

    LotteryPage& m_page;
    PrizeDraws& m_draws;
    QDate m_runDate;
    QSet<int> m_ranToday;
    QList<int> m_pending; // due while another draw rolled
};
