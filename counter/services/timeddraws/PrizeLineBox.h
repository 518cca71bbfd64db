#pragma once

#include <optional>

#include <QGroupBox>
#include <QTime>

#include "counter/services/lottery/PrizeTargets.h"

class PrizeDraws;
class QComboBox;
class QLabel;
class QLineEdit;

// The prize-line controls of the timed-draw editors, group 分组框1 "抽奖项目": 抽奖奖项, 编辑奖品名称 (with its
// goods id), 标签23 "选择" (the prize choice fills this box while it is open, at `rank`), 编辑奖励数量, 标签52
// and 抽奖名额. Window thread only.
class PrizeLineBox final : public QGroupBox, private PrizeTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrizeLineBox)

public:
    PrizeLineBox(PrizeDraws& draws, int rank, QWidget* parent);
    ~PrizeLineBox() override;

    QComboBox& Level();
    QLineEdit& PrizeName();
    QLineEdit& Quantity();
    QLabel& Unit();
    QComboBox& Winners();
    int GoodsId() const;
    void SetGoods(int goodsId, const QString& name);
    // The checks every prize line passes before it is kept: a level, a prize and a number of winners above
    // 0, each refused with its message (the level's and the winners' lists drop down). The number of
    // winners, or nothing after a refusal.
    std::optional<int> CheckedWinners();
    // Selects the level: the exact name first (letter case ignored), else the first that starts with it.
    void SelectLevel(const QString& level);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPrize(const PrizeChoice& choice) override;

    PrizeDraws& m_draws;
    QComboBox* m_level = nullptr;
    QLineEdit* m_prize = nullptr;
    QLabel* m_choose = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLabel* m_unit = nullptr;
    QComboBox* m_winners = nullptr;
};

// The time pickers 组合框1 (hours) and 组合框2 (minutes) of 分组框2 "抽奖时间", both at "00".
class QGridLayout;
struct TimePickers
{
    QComboBox* hour = nullptr;
    QComboBox* minute = nullptr;
    QTime Time() const;
    void Set(const QTime& time);
};
TimePickers AddTimePickers(QWidget* parent, QGridLayout& layout, int row);
