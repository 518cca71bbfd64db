/*
 * Builds the fixed-size modal login dialog by hand and fills the editable name box from
 * ManagerLogin::Users. A button click or Enter in the password box sends the typed or chosen name,
 * with the password, to ManagerLogin::LogIn. Only a successful login accepts the dialog.
 */
#include "manager/login/ManagerLoginWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "manager/login/ManagerIcons.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/widgets/MessageBox.h"

ManagerLoginWindow::ManagerLoginWindow(Database& database, ManagerState& state, QWidget* parent)
    : QDialog(parent), m_login(database, state)
{
    setWindowTitle(QStringLiteral("商品管理系统-Morlet网吧Ostrel"));
    setFixedSize(380, 261);
    setModal(true);

    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("图片框1"));
    banner->setGeometry(3, 0, 374, 80);
    banner->setPixmap(ManagerPixmap(QStringLiteral("login-banner.png")));

    auto* userIcon = new QLabel(this);
    userIcon->setGeometry(80, 112, 16, 16);
    userIcon->setPixmap(ManagerPixmap(QStringLiteral("user.png")));
    m_users = new QComboBox(this);
    m_users->setObjectName(QStringLiteral("组合框1"));
    m_users->setEditable(true);
    m_users->setGeometry(104, 108, 180, 24);

    auto* passwordIcon = new QLabel(this);
    passwordIcon->setGeometry(80, 152, 16, 16);
    passwordIcon->setPixmap(ManagerPixmap(QStringLiteral("password.png")));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("编辑框1"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setGeometry(104, 148, 180, 24);

    m_logIn = new QPushButton(QStringLiteral("登  录"), this);
    m_logIn->setObjectName(QStringLiteral("按钮1"));
    m_logIn->setGeometry(104, 196, 180, 32);
    // With auto-default off, Enter in the password box reaches LogInBackOffice only through
    // returnPressed, rather than also clicking this button and trying the login twice.
    m_logIn->setAutoDefault(false);

    connect(m_logIn, &QPushButton::clicked, this, &ManagerLoginWindow::LogInBackOffice);
    connect(m_password, &QLineEdit::returnPressed, this, &ManagerLoginWindow::LogInBackOffice);
    // Choosing a name from the list moves on to the password.
    connect(m_users, &QComboBox::activated, this, [this] { m_password->setFocus(); });

    FillLoginUsers();
}

ManagerLoginWindow::~ManagerLoginWindow() = default;

void ManagerLoginWindow::FillLoginUsers()
{
    // Each item keeps the user's ID as its data, but LogIn uses only the box's text, so a typed
    // name works the same as a chosen one.
    for (const ManagerUser& user : m_login.Users())
        m_users->addItem(user.name, user.id);
    // No name is preselected: the editable box starts empty.
    m_users->setCurrentIndex(-1);
    SkinIconButtons(this);
}

void ManagerLoginWindow::LogInBackOffice()
{
    switch (m_login.LogIn(m_users->currentText(), m_password->text())) {
    case ManagerLoginOutcome::LoggedIn:
        accept();
        return;
    case ManagerLoginOutcome::Refused:
        ShowMessageBox(this, QMessageBox::Critical, QStringLiteral("登录错误!请填写正确的账号或密码!"));
        m_password->setFocus();
        return;
    // The window stays open with no message, and the staff can simply try again.
    case ManagerLoginOutcome::QueryFailed:
        return;
    }
}
