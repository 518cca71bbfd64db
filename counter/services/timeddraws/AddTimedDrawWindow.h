#pragma once

#include <QDialog>

#include "counter/services/timeddraws/PrizeLineBox.h"

class PrizeDraws;
class QPushButton;
class QTreeWidget;

// "添加定时抽奖": a new timed draw's time and its prize lines, entered before anything is stored; 确定(&D)
// stores the draw and all its lines in one go (accepted), 取消(&Q) nothing. Window thread only.
class AddTimedDrawWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddTimedDrawWindow)

public:
    AddTimedDrawWindow(PrizeDraws& draws, QWidget* parent = nullptr);
    ~AddTimedDrawWindow() override;

    // 添加(&T): the entered line joins the list.
    void AddDrawLine();
    // 删除(&S): the selected line leaves it.
    void DeleteSelectedLine();
    // 确定(&D).
    void SaveNewTimedDraw();

    PrizeLineBox& Line();
    TimePickers& Time();
    QTreeWidget& Lines();

private:
    void UpdateDeleteButton();

    PrizeDraws& m_draws;
    PrizeLineBox* m_line = nullptr;
    TimePickers m_time;
    QTreeWidget* m_lines = nullptr;
    QPushButton* m_delete = nullptr;
};
