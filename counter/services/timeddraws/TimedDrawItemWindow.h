#pragma once

#include <QDialog>

class PrizeDraws;
class PrizeLineBox;

// "添加定时抽奖项目" / "修改定时抽奖项目": one prize line of a stored draw, new (`lineId` 0) or changed; its
// draw never changes. Accepted when stored. Window thread only.
class TimedDrawItemWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimedDrawItemWindow)

public:
    TimedDrawItemWindow(PrizeDraws& draws, int drawId, int lineId, QWidget* parent = nullptr);
    ~TimedDrawItemWindow() override;

    // 确定(&D).
    void SaveTimedDrawItem();
    PrizeLineBox& Line();

private:
    PrizeDraws& m_draws;
    int m_drawId;
    int m_lineId;
    PrizeLineBox* m_line = nullptr;
};
