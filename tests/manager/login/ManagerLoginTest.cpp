/*
 * Tests ManagerLogin's admission from command-line arguments and ManagerLoginWindow's user list
 * and password check. The log column holds the token a login stores. qx 1 and 2 are admitted to
 * the back office; qx 3 is counter only and is refused. A successful login fills ManagerState's
 * userId and token; a refused one leaves them empty.
 */
#include "manager/login/ManagerLogin.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "manager/login/ManagerLoginWindow.h"
#include "manager/login/ManagerState.h"
#include "tests/manager/support/ManagerFixture.h"
#include "tests/manager/support/ModalAnswerer.h"

namespace {

class ManagerLoginTest : public ManagerFixture
{
protected:
    ManagerState m_state;
};

TEST_F(ManagerLoginTest, CommandLineAdmitsOnlyTheCurrentTokenOfABackOfficeUser)
{
    // User 7 is back office with token T, 8 is counter only, and 9 has an empty token.
    ASSERT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (ID,nam,qx,log) VALUES "
                                                   "(7,'店长',1,'T'),(8,'会计',3,'C'),(9,'新人',2,'')")));
    const struct
    {
        QStringList arguments;
        bool admitted;
    } cases[] = {
        {{u"7"_qs, u"T"_qs}, true},
        {{u"7"_qs}, false},                   // one argument
        {{u"7"_qs, u"T"_qs, u"x"_qs}, false}, // three
        {{u"7"_qs, u"old"_qs}, false},        // stale token
        {{u"8"_qs, u"C"_qs}, false},          // counter only
        {{u"9"_qs, u""_qs}, false},           // empty token matches the empty `log`, but counts as none
        {{u"7 or 1=1"_qs, u"T"_qs}, true},    // the id is read as a number, nothing more
        {{u"7"_qs, u"' OR ''='"_qs}, false},
    };
    for (const auto& [arguments, admitted] : cases) {
        // State is reset before each case, so any filled field comes from that case alone.
        m_state = {};
        ManagerLogin login(*m_database, m_state);
        EXPECT_EQ(login.AdmitCommandLine(arguments), admitted) << arguments.join(u' ').toStdString();
        EXPECT_EQ(m_state.token.isEmpty(), !admitted);
        // Only user 7 with its current token is admitted, and only then are the id and token set.
        EXPECT_EQ(m_state.userId, admitted ? 7 : 0);
    }
}

TEST_F(ManagerLoginTest, WindowListsBackOfficeUsersAndRefusesCounterOnlyOnes)
{
    // AddUser takes the name, password, qx and an optional stored token.
    AddUser(u"张三"_qs, u"pw1"_qs, 1);
    AddUser(u"李四"_qs, u"pw3"_qs, 3);
    const int manager = AddUser(u"王五"_qs, u"pw2"_qs, 2, u"counter-token"_qs);
    ModalAnswerer answerer;
    ManagerLoginWindow window(*m_database, m_state);
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "商品管理系统-Morlet网吧Ostrel");
    EXPECT_EQ(window.size(), QSize(380, 261));
    auto* users = window.findChild<QComboBox*>(u"组合框1"_qs);
    auto* password = window.findChild<QLineEdit*>(u"编辑框1"_qs);
    auto* logIn = window.findChild<QPushButton*>(u"按钮1"_qs);
    ASSERT_TRUE(users && password && logIn);
    // 李四 has qx 3 and is left out of the list; no user is selected at the start.
    EXPECT_EQ(users->count(), 2);
    EXPECT_EQ(users->itemText(0).toStdString(), "张三");
    EXPECT_EQ(users->itemText(1).toStdString(), "王五");
    EXPECT_EQ(users->currentIndex(), -1);
    EXPECT_EQ(logIn->text().toStdString(), "登  录");

    // A counter-only user typed by name and a wrong password both get the same refusal, and the
    // window stays open.
    for (const auto& [name, secret] : {std::pair{u"李四"_qs, u"pw3"_qs}, std::pair{u"王五"_qs, u"wrong"_qs}}) {
        users->setEditText(name);
        password->setText(secret);
        logIn->click();
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_EQ(answerer.Texts(), QStringList(2, u"登录错误!请填写正确的账号或密码!"_qs));
    EXPECT_EQ(answerer.Boxes().constFirst().icon, QMessageBox::Critical);
    EXPECT_TRUE(m_state.token.isEmpty());

    users->setEditText(u"王五"_qs);
    password->setText(u"pw2"_qs);
    // Enter in the password field logs in just as the button does.
    password->returnPressed();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(m_state.userId, manager);
    // The login gets a fresh 32-character token, different from the counter's.
    EXPECT_EQ(m_state.token.size(), 32);
    EXPECT_NE(m_state.token, u"counter-token"_qs);
    // The counter's stored token stays as it was.
    const auto rows = m_database->Query(u"SELECT log FROM [user] WHERE ID=?"_qs, {manager});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Text(0).toStdString(), "counter-token");
}

} // namespace
