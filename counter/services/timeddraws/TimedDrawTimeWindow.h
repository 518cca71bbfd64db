#pragma once

#include <QDialog>

#include "counter/services/timeddraws/PrizeLineBox.h"

class PrizeDraws;

// "修改定时抽奖时间": a new time for a stored draw, tested against the others (accepted when stored).
class TimedDrawTimeWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimedDrawTimeWindow)

public:
    TimedDrawTimeWindow(PrizeDraws& draws, int drawId, QWidget* parent = nullptr);
    ~TimedDrawTimeWindow() override;

    // 确定(&D).
    void ChangeTimedDrawTime();
    TimePickers& Time();

private:
    PrizeDraws& m_draws;
    int m_drawId;
    TimePickers m_time;
};
