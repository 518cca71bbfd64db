#pragma once

#include <memory>

#include <QDialog>

#include "counter/shop/login/ShiftLogin.h"

class QLineEdit;

namespace Ui {
class ShiftLoginWindow;
}

// The staff login that the counter shows once, modally, before it serves anybody. The start page opens a
// new shift; when the newest shift is still open the window shows the continue page instead. A login sets
// the program-wide user, shift and token and closes the window (accepted); a refused login never closes
// it. Closed any other way it leaves the current user id 0, and the counter ends.
class ShiftLoginWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShiftLoginWindow)

public:
    enum Page {
        StartPage = 0,
        ContinuePage = 1,
    };

    ShiftLoginWindow(Database& database, CounterState& state, const Clock& clock, QWidget* parent = nullptr);
    ~ShiftLoginWindow() override;

signals:
    // 标签4 "查看": the shift sales report, to be opened modally over this window (no shift is current yet).
    void StockReportRequested();
    // 标签5 "修改密码": the password change, to be opened modally over this window.
    void ChangePasswordRequested();

private:
    void LoadLoginWindow();
    void StartShift();
    void ContinueShift();
    // Closes the window after a login; otherwise tells the staff what went wrong and stays.
    void Conclude(LoginOutcome outcome, QLineEdit* password);

    std::unique_ptr<Ui::ShiftLoginWindow> m_ui;
    Database& m_database;
    ShiftLogin m_login;
};
