#pragma once

#include <array>

#include <QDialog>

#include "counter/shop/shifts/HandoverSheet.h"
#include "counter/shop/shifts/ShiftHandover.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class SettingsStore;

// 交接班结算: the current shift's figures, the note-by-note cash count, the amount to hand in, and the
// handover to the next cashier, who proves it with their password. The print options live in the settings.
class ShiftHandoverWindow final : public QDialog
{
    Q_OBJECT

public:
    ShiftHandoverWindow(Database& database,
                        CounterState& state,
                        const Clock& clock,
                        const SettingsStore& settings,
                        PrinterUnit& printer,
                        QWidget* parent = nullptr);

    void done(int result) override;

signals:
    // The shift sales report on page `startPage` (1 the compact report, 3 the prize details).
    void ReportRequested(int startPage);

private:
    void BuildControls();
    void LoadHandoverWindow();
    void ApplyPrintOptionStates();
    void CheckCashCount(const QString& text);
    double CountCash();
    void RecomputeHandedIn();
    void ConfirmShiftHandover();
    void SaveHandoverPrintOptions();
    HandoverSheet SheetTexts() const;

    Database& m_database;
    const Clock& m_clock;
    const SettingsStore& m_settings;
    PrinterUnit& m_printer;
    ShiftHandover m_handover;

    QTreeWidget* 列表 = nullptr;
    QCheckBox* 选择框1 = nullptr;
    QCheckBox* 选择框2 = nullptr;
    QCheckBox* 选择框3 = nullptr;
    std::array<QLineEdit*, 10> m_counts{}; // 编辑框4 to 编辑框13
    QLabel* 标签21 = nullptr;
    QComboBox* 组合框1 = nullptr;
    QLineEdit* 编辑框本班现金 = nullptr;
    QLineEdit* 编辑框抽奖开支 = nullptr;
    QLineEdit* 编辑框1 = nullptr;
    QLineEdit* 编辑框上缴金额 = nullptr;
    QLineEdit* 编辑框留给下班 = nullptr;
    QLineEdit* 编辑框14 = nullptr;
};
