#pragma once

#include <QDialog>

#include "manager/login/ManagerLogin.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The back office's login window, shown modally when the command line did not log anybody in. A login sets
// the program-wide user and token and closes the window (accepted); a refused one keeps it open. Closed any
// other way it leaves the token empty, and the program ends.
class ManagerLoginWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManagerLoginWindow)

public:
    ManagerLoginWindow(Database& database, ManagerState& state, QWidget* parent = nullptr);
    ~ManagerLoginWindow() override;

private:
    void FillLoginUsers();
    void LogInBackOffice();

    ManagerLogin m_login;
    QComboBox* m_users = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_logIn = nullptr;
};
