#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QTreeWidget;

// Page 5 of the main window's 选择夹1, 网吧抽奖: the participants 抽奖列表 with the online filter of 分组框3,
// the manual draw of 抽奖框, and the winners 获奖列表 with the award controls. The page only holds the
// controls (they carry their Chinese object names, by which the start-up loads and saves their settings);
// the lottery's controllers fill and drive them. Window thread only.
class LotteryPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LotteryPage)

public:
    // The goods id of the chosen prize, kept on 编辑奖品名称.
    static constexpr char PrizeGoodsIdProperty[] = "prizeGoodsId";

    explicit LotteryPage(QWidget* parent = nullptr);
    ~LotteryPage() override;

    QTreeWidget& Participants(); // 抽奖列表
    QLineEdit& OnlineMinutes();  // 编辑框4
    QPushButton& FilterButton(); // 抽奖筛选
    QComboBox& Level();          // 抽奖奖项
    QLineEdit& PrizeName();      // 编辑奖品名称
    QLineEdit& Quantity();       // 编辑奖励数量
    QLabel& Unit();              // 标签52
    QCheckBox& AutoStop();       // 抽奖自动停
    QComboBox& StopTime();       // 抽奖停时
    QPushButton& StartButton();  // 抽奖开始
    QLabel& Hint();              // 抽奖提示
    QLabel& RollingName();       // 标签7
    QMovie& Animation();         // the picture of 抽奖图片
    QTreeWidget& Winners();      // 获奖列表
    QPushButton& AwardButton();  // 按钮抽奖颁奖
    QCheckBox& PrintVoucher();   // 抽奖打印小票
    QLabel& ClaimExpiryLabel();  // 标签29
    QCheckBox& AutoLottery();    // 选择自动抽奖
    QLabel& NextDrawLabel();     // 标签1: the timed draws of the day
    // 标签51 "新增" and 标签23 "选择": a disabled link opens nothing.
    void SetPrizeLinksEnabled(bool enabled);

signals:
    void PrizeLevelsRequested();     // 标签51 "新增" clicked
    void PrizeChoiceRequested();     // 标签23 "选择" clicked
    void LotterySettingsRequested(); // 标签25 "更多抽奖设置" clicked

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildParticipantsBox();
    QWidget* BuildDrawBox();
    QWidget* BuildWinnersBox();

    QTreeWidget* m_participants = nullptr;
    QLineEdit* m_onlineMinutes = nullptr;
    QPushButton* m_filter = nullptr;
    QComboBox* m_level = nullptr;
    QLabel* m_levelsLink = nullptr;
    QLineEdit* m_prizeName = nullptr;
    QLabel* m_choiceLink = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLabel* m_unit = nullptr;
    QCheckBox* m_autoStop = nullptr;
    QComboBox* m_stopTime = nullptr;
    QPushButton* m_start = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_rollingName = nullptr;
    QLabel* m_picture = nullptr;
    QMovie* m_animation = nullptr;
    QTreeWidget* m_winners = nullptr;
    QPushButton* m_award = nullptr;
    QCheckBox* m_printVoucher = nullptr;
    QLabel* m_claimExpiry = nullptr;
    QCheckBox* m_autoLottery = nullptr;
    QLabel* m_nextDraw = nullptr;
    QLabel* m_settingsLink = nullptr;
};
