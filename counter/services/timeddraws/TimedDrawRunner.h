#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>

class LotteryPage;
class PrizeDraws;

// The draws that run by themselves at their minute while automatic drawing (选择自动抽奖) is on. A draw runs
// at most once a day at each time it is set to, whether its minute is tested by the scheduler, again by a
// repeated tick or by switching automatic drawing on; a minute that found nobody online, or none of the
// draw's prize levels, has not run it. Nothing starts before the prize levels are on the page
// (PrizeDraws::PrizeLevelsFilled, the end of the start-up): then today's runs are read back from the
// settings, and the current minute is tested, so a draw due in the start minute runs with its levels and
// a restart of the program within the minute does not run it again, unless the exit cut its notice short
// (before its first roll). A draw that falls due while another draw rolls waits until that one has ended.
// Nothing starts once the program is ending. Window thread only.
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
    // draws set for `minute` that have not run at that time today.
    void StartDueTimedDraw(const QDateTime& minute);
    // The scheduler's minute step: StartDueTimedDraw while 选择自动抽奖 is ticked, nothing otherwise.
    void MinuteStep(const QDateTime& minute);
    // One timed draw: refill, the spoken notice when switched on, one draw per winner, last line first.
    // False when nothing ran: nobody was online, none of its levels is on the page, or the program's exit
    // cut its notice short, before its first roll.
    bool RunTimedDraw(int drawId);

private:
    // A draw due at a minute of a day: the key of "ran at this time today".
    struct DueDraw
    {
        int id = 0;
        QDateTime minute;
        bool operator==(const DueDraw&) const = default;
    };

    // The levels are on the page: today's runs are read, then the current minute tested.
    void Start();
    void RunPending();
    // Whether one line of the draw has a prize and a level on the page to draw for.
    bool AnyLineDrawable(int drawId);
    // Today's runs are kept in the settings too, so that a restart within the minute finds them.
    void LoadRuns();
    void SaveRuns();
    void RunLines(int drawId);
    bool SelectLevel(const QString& level);

    LotteryPage& m_page;
    PrizeDraws& m_draws;
    QList<DueDraw> m_ran;     // today's runs
    QList<DueDraw> m_pending; // due while another draw rolled
    bool m_started = false;
    bool m_runningPending = false; // inside RunPending
};
