/*
 * Drives the change-password dialog through its widgets, which it finds by object name, and
 * catches the message boxes it shows. The fixture stores one user with a hashed password, then
 * opens the window on that database. Each case fills the three line edits and clicks a button. The
 * tests then check the box text and icon, whether the window is still visible, and what hash is
 * stored.
 */
#include "counter/shop/shifts/ChangePasswordWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/security/PasswordHash.h"
#include "tests/counter/shop/login/MessageBoxCatcher.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class ChangePasswordWindowTest : public ::testing::Test
{
protected:
    ChangePasswordWindowTest()
    {
        // There is only one user, so the name list must hold exactly this entry.
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx,log) VALUES (?,?,1,'')"),
                                        {QStringLiteral("张三"), PasswordHash(QStringLiteral("123"))}));
        // The window is built after the insert, and it lists the user as soon as it is opened.
        m_window = std::make_unique<ChangePasswordWindow>(*m_database);
        m_window->show();
    }

    void Fill(const QString& oldPassword, const QString& newPassword, const QString& confirmation)
    {
        Box(u"编辑框1")->setText(oldPassword);
        Box(u"编辑框2")->setText(newPassword);
        Box(u"编辑框3")->setText(confirmation);
    }

    // Both helpers look widgets up by object name, so renaming a widget in the window breaks these
    // tests.
    QLineEdit* Box(const char16_t* name) { return m_window->findChild<QLineEdit*>(QString::fromUtf16(name)); }
    void Click(const char16_t* name) { m_window->findChild<QPushButton*>(QString::fromUtf16(name))->click(); }

    // Members are constructed in declaration order, so the folder exists before the database and
    // is destroyed after it.
    TempProgramFolder m_folder;
    TestDatabase m_database;
    std::unique_ptr<ChangePasswordWindow> m_window;
};

TEST_F(ChangePasswordWindowTest, RefusalsKeepTheWindowAndItsTexts)
{
    // Every case is a refusal: it shows one box with the given icon and text, and the window and
    // its texts stay as they were typed.
    const struct
    {
        const char* oldPassword;
        const char* newPassword;
        const char* confirmation;
        QMessageBox::Icon icon;
        const char* message;
    } cases[] = {
        {"", "", "", QMessageBox::Question, "新密码和旧密码一样,不需要修改?"},
        {"123", "a", "b", QMessageBox::Information, "两次输入的密码不一样!请重新输入!"},
        {"123", "", "", QMessageBox::Warning, "密码长度不能为0!"},
        {"999", "a", "a", QMessageBox::Critical, "登录错误!请填写正确的账号或密码!"},
    };
    // No caption of its own: the product's name, not the executable's.
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Morlet网吧语音Selvane"));
    auto* users = m_window->findChild<QComboBox*>(QStringLiteral("组合框1"));
    ASSERT_EQ(users->count(), 1);
    EXPECT_EQ(users->currentText(), QStringLiteral("张三"));
    // Each case gets a fresh catcher, so it counts only its own boxes.
    for (const auto& c : cases) {
        MessageBoxCatcher catcher;
        Fill(QString::fromUtf8(c.oldPassword), QString::fromUtf8(c.newPassword), QString::fromUtf8(c.confirmation));
        Click(u"按钮1");
        // There must be exactly one box: a refusal stops at the first check that fails.
        ASSERT_EQ(catcher.Boxes().size(), 1) << c.message;
        EXPECT_EQ(catcher.Boxes()[0].icon, c.icon);
        EXPECT_EQ(catcher.Boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_TRUE(m_window->isVisible());
        // The new-password box keeps what was typed, so the user can correct it.
        EXPECT_EQ(Box(u"编辑框2")->text(), QString::fromUtf8(c.newPassword));
    }
}

TEST_F(ChangePasswordWindowTest, SuccessSaysSoAndCloses)
{
    MessageBoxCatcher catcher;
    // This new password is the same as in PasswordChangeTest, so both tests expect the same stored
    // hash.
    Fill(QStringLiteral("123"), QStringLiteral("密码"), QStringLiteral("密码"));
    Click(u"按钮1");
    ASSERT_EQ(catcher.Boxes().size(), 1);
    EXPECT_EQ(catcher.Boxes()[0].text, QStringLiteral("修改成功!请牢记新密码哦!"));
    EXPECT_FALSE(m_window->isVisible());
    // The result is Accepted, not just hidden, so a caller can tell a success from a cancel.
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    const auto rows = m_database->Query(QStringLiteral("select pas from [user] where nam=?"), {QStringLiteral("张三")});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Text(0), QStringLiteral("d2293e30f0c964c5f6242486aa8a483c"));
}

TEST_F(ChangePasswordWindowTest, CancelChangesNothing)
{
    Fill(QStringLiteral("123"), QStringLiteral("n"), QStringLiteral("n"));
    Click(u"按钮2");
    EXPECT_FALSE(m_window->isVisible());
    const auto rows = m_database->Query(QStringLiteral("select pas from [user] where nam=?"), {QStringLiteral("张三")});
    ASSERT_TRUE(rows);
    // Cancel leaves the hash of the original password 123.
    EXPECT_EQ(rows->Text(0), PasswordHash(QStringLiteral("123")));
}

} // namespace
