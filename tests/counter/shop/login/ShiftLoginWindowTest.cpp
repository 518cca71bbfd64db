/*
 * Drives the shift login dialog as a user would. The dialog is opened over the fixture's database,
 * state and fake clock, its named children are found, edited and clicked, and results are read
 * from the dialog, the database and CounterState. Without an open shift it starts on the start
 * page; with one it shows the continue page with that shift's details. MessageBoxCatcher answers
 * error boxes, so refused or failing logins can be checked without blocking. One test makes a disk
 * read fail to show that a rolled-back login leaves no shift.
 */
#include "counter/shop/login/ShiftLoginWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include "platform/database/ProgramDatabase.h"
#include "tests/counter/shop/login/MessageBoxCatcher.h"
#include "tests/counter/shop/login/ShiftLoginFixture.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/FindChild.h"
#include "tests/support/HookedDatabase.h"

namespace {

class ShiftLoginWindowTest : public ShiftLoginFixture
{
protected:
    // Shown without exec(), so the test keeps control; the caller owns the window.
    std::unique_ptr<ShiftLoginWindow> Open()
    {
        auto window = std::make_unique<ShiftLoginWindow>(*m_database, m_state, m_clock);
        window->show();
        return window;
    }

    static QString Text(const ShiftLoginWindow& window, const char16_t* label)
    {
        return FindChild<QLabel>(window, label)->text();
    }

    static int Page(const ShiftLoginWindow& window)
    {
        return FindChild<QTabWidget>(window, u"选择夹1")->currentIndex();
    }

    static void Type(const ShiftLoginWindow& window, const char16_t* name, const QString& text)
    {
        FindChild<QLineEdit>(window, name)->setText(text);
    }

    // Sets the editable text rather than choosing an entry, so names absent from the list can be
    // typed too.
    static void ChooseUser(const ShiftLoginWindow& window, const char16_t* combo, const QString& name)
    {
        FindChild<QComboBox>(window, combo)->setEditText(name);
    }

    // Sends both the press and the release of Return to the widget, as a real key stroke would.
    static void PressEnter(QWidget* widget)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    static constexpr char kRefusal[] = "登录错误!请填写正确的账号或密码!";
};

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

TEST_F(ShiftLoginWindowTest, WithoutAnOpenShiftTheStartPageShows)
{
    ASSERT_TRUE(
        m_database->Execute(QStringLiteral("INSERT INTO goods (nam,tm,number) VALUES ('a','1',12),('b','2',30)")));
    // Runs once with no shift and once with only a closed one; both must open on the start page.
    for (const bool closedShiftExists : {false, true}) {
        if (closedShiftExists)
            AddShift(QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("2024-03-08 20:00:00"));
        const auto window = Open();
        EXPECT_EQ(Utf8(window->windowTitle()), "Morlet网吧Taverno - 登录");
        EXPECT_EQ(window->size(), QSize(380, 353));
        EXPECT_EQ(Page(*window), ShiftLoginWindow::StartPage);
        // Shelf stock is 12 + 30 = 42.
        EXPECT_EQ(Text(*window, u"标签3"), QStringLiteral("42"));
        EXPECT_EQ(Text(*window, u"标签9"), QStringLiteral("99999"));
        for (const char16_t* combo : {u"组合框1", u"组合框2"}) {
            auto* users = FindChild<QComboBox>(*window, combo);
            ASSERT_EQ(users->count(), 2); // 王五 works in the back office only
            EXPECT_EQ(Utf8(users->itemText(0)), "张三");
            EXPECT_EQ(users->itemData(0).toInt(), m_cashier);
            EXPECT_EQ(Utf8(users->itemText(1)), "李四");
            EXPECT_EQ(users->itemData(1).toInt(), m_counterOnly);
        }
        // No user is preselected for a new shift, and the focus waits in the password field, which
        // hides what is typed.
        EXPECT_TRUE(FindChild<QComboBox>(*window, u"组合框1")->currentText().isEmpty());
        EXPECT_EQ(window->focusWidget(), FindChild<QLineEdit>(*window, u"编辑框1"));
        EXPECT_EQ(FindChild<QLineEdit>(*window, u"编辑框1")->echoMode(), QLineEdit::Password);
    }
}

TEST_F(ShiftLoginWindowTest, AnOpenShiftShowsTheContinuePageWithItsCashier)
{
    AddUser(QStringLiteral("李"), QStringLiteral("x"), 1); // listed after 李四: the first match wins
    const int open = AddShift(QStringLiteral("李四"), {}, QStringLiteral("2024-03-09 08:05:03"));
    const auto window = Open();
    EXPECT_EQ(Page(*window), ShiftLoginWindow::ContinuePage);
    EXPECT_EQ(Text(*window, u"标签9"), QString::number(open));
    EXPECT_EQ(Text(*window, u"标签6"), QStringLiteral("2024-03-09 08:05:03"));
    EXPECT_EQ(Utf8(Text(*window, u"标签23")), "李四");
    auto* users = FindChild<QComboBox>(*window, u"组合框2");
    // The open shift's cashier is the second entry, ahead of the user added later.
    EXPECT_EQ(users->currentIndex(), 1);
    EXPECT_EQ(Utf8(users->currentText()), "李四");
    EXPECT_EQ(window->focusWidget(), FindChild<QLineEdit>(*window, u"编辑框13"));
}

TEST_F(ShiftLoginWindowTest, RefusedLoginsSayWhyAndKeepTheWindow)
{
    const int open = AddShift(QStringLiteral("张三"), {}, QStringLiteral("2024-03-09 08:00:00"));
    const struct
    {
        const char* name;
        const char* password;
    } refused[] = {
        {"张三", "wrong"}, // wrong password
        {"王五", "123"},   // rights 2: back office only, even when typed in by hand
        {"无名", "123"},   // unknown user
    };
    const auto window = Open();
    // Each refused login is tried on both pages, with a fresh catcher created before the click.
    // The box opens inside click(), so the catcher must already be polling to close it.
    for (const auto& login : refused) {
        for (const bool continuing : {false, true}) {
            const char16_t* password = continuing ? u"编辑框13" : u"编辑框1";
            ChooseUser(*window, continuing ? u"组合框2" : u"组合框1", QString::fromUtf8(login.name));
            Type(*window, password, QString::fromUtf8(login.password));
            MessageBoxCatcher boxes;
            FindChild<QPushButton>(*window, continuing ? u"开始上班1" : u"开始上班")->click();
            ASSERT_EQ(boxes.Boxes().size(), 1) << login.name;
            EXPECT_EQ(boxes.Boxes()[0].icon, QMessageBox::Critical);
            EXPECT_EQ(Utf8(boxes.Boxes()[0].text), kRefusal);
            EXPECT_EQ(Utf8(boxes.Boxes()[0].caption), "信息：");
            EXPECT_TRUE(window->isVisible());
            // A refusal leaves the dialog open and unaccepted, with focus back in the password
            // field just used.
            EXPECT_EQ(window->result(), QDialog::Rejected);
            EXPECT_EQ(window->focusWidget(), FindChild<QLineEdit>(*window, password));
        }
    }
    EXPECT_EQ(m_state.currentUserId, 0);
    EXPECT_EQ(WorkRows(), 1);
    // The open shift shown on the continue page is still the same one.
    EXPECT_EQ(Text(*window, u"标签9"), QString::number(open));
}

TEST_F(ShiftLoginWindowTest, EnterInThePasswordStartsOneShiftAndCloses)
{
    const auto window = Open();
    ChooseUser(*window, u"组合框1", QStringLiteral("张三"));
    Type(*window, u"编辑框1", QStringLiteral("123"));
    // An empty cash box starts the shift with nothing in the till.
    MessageBoxCatcher boxes;
    // Return in the password field acts as the start button.
    PressEnter(FindChild<QLineEdit>(*window, u"编辑框1"));

    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    ASSERT_EQ(WorkRows(), 1);
    const auto shift = m_database->Query(QStringLiteral("select ID,sbr,sbje from work"));
    EXPECT_EQ(m_state.currentShiftId, shift->Integer(0));
    EXPECT_EQ(Utf8(shift->Text(1)), "张三");
    EXPECT_EQ(shift->Double(2), 0.0);
    EXPECT_EQ(m_state.currentUserId, m_cashier);
    EXPECT_EQ(Utf8(m_state.currentUserName), "张三");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(TokenOf(m_cashier)).hasMatch());
    EXPECT_EQ(m_state.loginToken, TokenOf(m_cashier));
}

TEST_F(ShiftLoginWindowTest, StartCashIsStoredWithTheNewShift)
{
    const auto window = Open();
    ChooseUser(*window, u"组合框1", QStringLiteral("李四"));
    Type(*window, u"编辑框1", QStringLiteral("密码"));
    // The start cash is read from this field when the shift starts.
    Type(*window, u"编辑框2", QStringLiteral("88.5"));
    FindChild<QPushButton>(*window, u"开始上班")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    const auto shift = m_database->Query(QStringLiteral("select sbje from work"));
    EXPECT_DOUBLE_EQ(shift->Double(0), 88.5);
    EXPECT_EQ(m_state.currentUserId, m_counterOnly);
}

TEST_F(ShiftLoginWindowTest, ContinueGoesOnWithTheShownShift)
{
    const int open = AddShift(QStringLiteral("张三"), {}, QStringLiteral("2024-03-09 08:00:00"));
    const auto window = Open();
    Type(*window, u"编辑框13", QStringLiteral("123")); // 张三 is proposed
    // Only the password is typed, and Return in the continue page's field logs in to the shown
    // shift without adding a row.
    PressEnter(FindChild<QLineEdit>(*window, u"编辑框13"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(m_state.currentUserId, m_cashier);
    EXPECT_EQ(m_state.currentShiftId, open);
    EXPECT_EQ(m_state.loginToken, TokenOf(m_cashier));
    EXPECT_EQ(WorkRows(), 1);
}

TEST_F(ShiftLoginWindowTest, AShiftThatCannotBeStoredKeepsTheWindowOpen)
{
    AddShift(QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("2024-03-08 20:00:00"));
    // The trigger aborts the insert into work, although the credentials are right.
    BreakShiftInserts();
    const auto window = Open();
    ChooseUser(*window, u"组合框1", QStringLiteral("张三"));
    Type(*window, u"编辑框1", QStringLiteral("123"));
    MessageBoxCatcher boxes;
    FindChild<QPushButton>(*window, u"开始上班")->click();

    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].icon, QMessageBox::Critical);
    // A storage failure gets the database-error message, not the refusal one.
    EXPECT_EQ(Utf8(boxes.Boxes()[0].text), "数据库操作出错!本次操作失败了!");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(m_state.currentUserId, 0);
    EXPECT_EQ(m_state.currentShiftId, 0);
}

TEST_F(ShiftLoginWindowTest, ALoginThatTheDiskRolledBackLeavesNoShiftBehind)
{
    // The counter's connection, on a disk that cannot read the user's page back when the new token is stored:
    // SQLite then rolls the whole log-in back, and the shift that follows must not be kept on its own.
    FailingDisk disk;
    // A second connection to the program database, through which the dialog works; m_database is
    // used only to read the results.
    const std::unique_ptr<Database> counter = OpenProgramDatabase(m_folder.Path());
    ASSERT_NE(counter, nullptr);
    HookedDatabase watched(*counter);
    bool failedOnce = false;
    // Fires before the statement that updates the user table, where the new token is stored.
    watched.beforeExecute = [&](const QString& sql) {
        if (failedOnce || !sql.startsWith(QStringLiteral("update [user]")))
            return;
        // Only the first such update fails, so the retry below runs on a healthy disk.
        failedOnce = true;
        // Freeing SQLite's cached memory forces the next page access to read from the disk, where
        // one read is set to fail.
        ASSERT_TRUE(counter->Execute(QStringLiteral("PRAGMA shrink_memory")));
        disk.FailReads(1);
    };
    ShiftLoginWindow window(watched, m_state, m_clock);
    window.show();
    ChooseUser(window, u"组合框1", QStringLiteral("张三"));
    Type(window, u"编辑框1", QStringLiteral("123"));
    {
        MessageBoxCatcher boxes;
        FindChild<QPushButton>(window, u"开始上班")->click();
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(Utf8(boxes.Boxes()[0].text), "数据库操作出错!本次操作失败了!");
    }
    // The one failed read was used, and the whole login is undone: no user, no work row, no stored
    // token.
    EXPECT_EQ(disk.FailedReads(), 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(m_state.currentUserId, 0);
    EXPECT_EQ(WorkRows(), 0);
    EXPECT_EQ(TokenOf(m_cashier), QString());

    // Tried again once the disk reads: one shift, the one the counter works in.
    MessageBoxCatcher boxes;
    // The same credentials are still in the dialog, so the second click retries them.
    FindChild<QPushButton>(window, u"开始上班")->click();
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_EQ(WorkRows(), 1);
    const auto shift = m_database->Query(QStringLiteral("select ID from work"));
    // The one stored shift is the shift the state points at, and its token matches the user's row.
    EXPECT_EQ(m_state.currentShiftId, shift->Integer(0));
    EXPECT_EQ(m_state.loginToken, TokenOf(m_cashier));
}

TEST_F(ShiftLoginWindowTest, ClosingWithoutALoginLeavesNobodyLoggedIn)
{
    const auto window = Open();
    ChooseUser(*window, u"组合框1", QStringLiteral("张三"));
    Type(*window, u"编辑框1", QStringLiteral("123"));
    // Closing rejects the dialog even with valid credentials typed in, and nothing is written.
    window->close();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(m_state.currentUserId, 0);
    EXPECT_EQ(WorkRows(), 0);
}

TEST_F(ShiftLoginWindowTest, TheLinksAskForTheirWindows)
{
    const auto window = Open();
    int reports = 0;
    int passwordChanges = 0;
    QObject::connect(window.get(), &ShiftLoginWindow::StockReportRequested, window.get(), [&] { ++reports; });
    QObject::connect(
        window.get(), &ShiftLoginWindow::ChangePasswordRequested, window.get(), [&] { ++passwordChanges; });
    // Label 4's link asks for the stock report and label 5's for the password change, each
    // emitting once per activation.
    emit FindChild<QLabel>(*window, u"标签4")->linkActivated(QStringLiteral("#"));
    emit FindChild<QLabel>(*window, u"标签5")->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(passwordChanges, 1);
}
