#pragma once

#include <QObject>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPoint;
class QPushButton;
class QTreeWidget;
struct DrawServices;

// The winners list 获奖列表 of the current shift with its claim states, the award 颁奖(&B) with its voucher,
// the menu 获奖 (重新语音播报, 刷新) and the claim-time hint 标签29. Window thread only.
class WinnersList final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WinnersList)

public:
    // The win id each row carries in column 0.
    static constexpr int WinIdRole = Qt::UserRole;

    WinnersList(QTreeWidget& list,
                QPushButton& awardButton,
                QCheckBox& printVoucher,
                QLabel& claimExpiry,
                DrawServices& services,
                QObject* parent = nullptr);
    ~WinnersList() override;

    void RefreshWinnersList();
    // Enables 颁奖 for a selected win that is not claimed (a left click on a row).
    void UpdateAwardButton();
    void ShowWinnersMenu(const QPoint& globalPosition);
    // AwardPrize for the selected win: the shelf check, the win marked claimed, the voucher when ticked.
    void AwardPrize();
    // 重新语音播报: the win template spoken again for the selected row.
    void ReannounceWin();
    // 标签29: "领奖时间超出" + cjljcs + "分钟将会过期!".
    void UpdateClaimExpiryLabel();

    QMenu& Menu();

private:
    QTreeWidget& m_list;
    QPushButton& m_award;
    QCheckBox& m_printVoucher;
    QLabel& m_claimExpiry;
    DrawServices& m_services;
    QMenu* m_menu = nullptr;
    QAction* m_reannounce = nullptr;
};
