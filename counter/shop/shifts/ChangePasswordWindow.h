#pragma once

#include <QDialog>

#include "counter/shop/shifts/PasswordChange.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The password change opened over the login window: user, old password, new password twice.
class ChangePasswordWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit ChangePasswordWindow(Database& database, QWidget* parent = nullptr);

private:
    void ChangePassword();

    Database& m_database;
    PasswordChange m_change;
    QComboBox* 组合框1 = nullptr;
    QLineEdit* 编辑框1 = nullptr;
    QLineEdit* 编辑框2 = nullptr;
    QLineEdit* 编辑框3 = nullptr;
    QPushButton* 按钮1 = nullptr;
    QPushButton* 按钮2 = nullptr;
};
