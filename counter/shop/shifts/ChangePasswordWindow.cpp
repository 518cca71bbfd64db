/*
 * A modal dialog of fixed size that changes a staff member's password. The editable name box is
 * filled with counter staff, each name stored with its id as item data. The three password boxes
 * hide what is typed. The confirm button passes the name text and the three passwords to
 * PasswordChange and shows a message for each outcome; only a successful change closes the dialog
 * with accept.
 */
#include "counter/shop/shifts/ChangePasswordWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "counter/shop/login/CounterUsers.h"
#include "counter/core/contracts/CounterProductName.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ShowDbError.h"

namespace {

// A line edit that shows masks in place of the typed characters, named for its field.
QLineEdit* PasswordBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

} // namespace

ChangePasswordWindow::ChangePasswordWindow(Database& database, QWidget* parent)
    : QDialog(parent), m_database(database), m_change(database)
{
    setWindowTitle(CounterProductName());
    setModal(true);
    // Width 292 and height 244; the size cannot be changed.
    setFixedSize(292, 244);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    组合框1 = new QComboBox(this);
    组合框1->setObjectName(QStringLiteral("组合框1"));
    // Editable, so a name not in the list can be typed. ChangePassword uses the text, not the
    // stored id.
    组合框1->setEditable(true);
    编辑框1 = PasswordBox("编辑框1", this);
    编辑框2 = PasswordBox("编辑框2", this);
    编辑框3 = PasswordBox("编辑框3", this);
    按钮1 = new QPushButton(QIcon(QStringLiteral(":/shifts/icons/confirm.png")), QStringLiteral("确定(&O)"), this);
    按钮1->setObjectName(QStringLiteral("按钮1"));
    按钮2 = new QPushButton(QIcon(QStringLiteral(":/shifts/icons/cancel.png")), QStringLiteral("取消(&C)"), this);
    按钮2->setObjectName(QStringLiteral("按钮2"));
    for (QPushButton* button : {按钮1, 按钮2}) {
        button->setIconSize(QSize(16, 16));
        // With autoDefault off, neither button becomes the dialog's default, so Enter in a
        // password box presses no button.
        button->setAutoDefault(false);
    }

    auto* fields = new QGridLayout;
    const QList<QPair<QString, QWidget*>> rows = {{QStringLiteral("用户名:"), 组合框1},
                                                   {QStringLiteral("原密码:"), 编辑框1},
                                                   {QStringLiteral("新密码:"), 编辑框2},
                                                   {QStringLiteral("确认新密码:"), 编辑框3}};
    for (int row = 0; row < rows.size(); ++row) {
        fields->addWidget(new QLabel(rows[row].first, this), row, 0, Qt::AlignRight);
        fields->addWidget(rows[row].second, row, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮1);
    buttons->addWidget(按钮2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    SkinIconButtons(this);
    // Each staff id is kept as item data next to its name.
    for (const auto& [id, name] : LoadCounterStaff(m_database))
        组合框1->addItem(name, id);

    connect(按钮1, &QPushButton::clicked, this, &ChangePasswordWindow::ChangePassword);
    connect(按钮2, &QPushButton::clicked, this, &QDialog::reject);
}

void ChangePasswordWindow::ChangePassword()
{
    // Every refusal leaves the typed texts in place and the window open.
    switch (m_change.Change(组合框1->currentText(), 编辑框1->text(), 编辑框2->text(), 编辑框3->text())) {
    case PasswordChangeOutcome::Changed:
        ShowMessageBox(this, QMessageBox::Information, QStringLiteral("修改成功!请牢记新密码哦!"));
        accept();
        return;
    case PasswordChangeOutcome::SameAsOld:
        ShowMessageBox(this, QMessageBox::Question, QStringLiteral("新密码和旧密码一样,不需要修改?"));
        return;
    case PasswordChangeOutcome::ConfirmationDiffers:
        ShowMessageBox(this, QMessageBox::Information, QStringLiteral("两次输入的密码不一样!请重新输入!"));
        return;
    case PasswordChangeOutcome::Empty:
        ShowMessageBox(this, QMessageBox::Warning, QStringLiteral("密码长度不能为0!"));
        return;
    case PasswordChangeOutcome::Unencodable:
        ShowMessageBox(this, QMessageBox::Warning, QStringLiteral("密码含有无法使用的字符!"));
        return;
    case PasswordChangeOutcome::Refused:
        ShowMessageBox(this, QMessageBox::Critical, QStringLiteral("登录错误!请填写正确的账号或密码!"));
        // A wrong user or old password puts the cursor back in the old password box.
        编辑框1->setFocus();
        return;
    case PasswordChangeOutcome::StoreFailed:
        ShowDbError();
        return;
    case PasswordChangeOutcome::QueryFailed:
        // A failed lookup returns without any message.
        return;
    }
}
