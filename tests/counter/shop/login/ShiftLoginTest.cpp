/*
 * Tests ShiftLogin against the fixture's database, state and fake clock. It covers which staff may
 * log in at the counter and how shelf stock and the newest open shift are read. It also covers how
 * starting or continuing a shift writes the work row, the user's token and CounterState. Refusals,
 * a rejected shift insert and a broken user table must each leave the state, the work table and
 * the tokens as they were.
 */
#include "counter/shop/login/ShiftLogin.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/counter/shop/login/ShiftLoginFixture.h"

namespace {

class ShiftLoginTest : public ShiftLoginFixture
{
protected:
    // Built after the fixture seeds staff, over the same database, state and clock that the checks
    // read.
    ShiftLogin m_login{*m_database, m_state, m_clock};
};

bool IsToken(const QString& text)
{
    // A token is exactly 32 lowercase hex digits.
    return QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(text).hasMatch();
}

} // namespace

TEST_F(ShiftLoginTest, ListsOnlyStaffWithCounterRights)
{
    // This rights-0 user and the rights-2 user are both left out; only rights 1 and 3 are listed,
    // in the order they were added.
    AddUser(QStringLiteral("赵六"), QStringLiteral("1"), 0);
    const QList<CounterStaff> staff = LoadCounterStaff(*m_database);
    ASSERT_EQ(staff.size(), 2);
    EXPECT_EQ(staff[0].id, m_cashier);
    EXPECT_EQ(staff[0].name.toStdString(), "张三");
    EXPECT_EQ(staff[1].id, m_counterOnly);
    EXPECT_EQ(staff[1].name.toStdString(), "李四");
}

TEST_F(ShiftLoginTest, ShelfStockIsTheWholeSumOfTheShelves)
{
    EXPECT_EQ(m_login.ShelfStock(), 0); // no goods: a NULL sum
    ASSERT_TRUE(
        m_database->Execute(QStringLiteral("INSERT INTO goods (nam,tm,number) VALUES ('a','1',3),('b','2',4.7)")));
    // 3 plus 4.7 is 7.7, which comes back as 7: the fraction is dropped, not rounded.
    EXPECT_EQ(m_login.ShelfStock(), 7);
}

TEST_F(ShiftLoginTest, OnlyAnOpenNewestShiftIsOffered)
{
    EXPECT_FALSE(m_login.NewestOpenShift()); // no shift yet

    const int open = AddShift(QStringLiteral("张三"), {}, QStringLiteral("2024-03-08 20:00:00"));
    AddShift(QStringLiteral("李四"), QStringLiteral("张三"), QStringLiteral("2024-03-09 08:00:00"));
    EXPECT_FALSE(m_login.NewestOpenShift()); // an older open row does not count

    // Once the newest row is open it is returned, with its start text parsed into a QDateTime.
    const int newest = AddShift(QStringLiteral("李四"), {}, QStringLiteral("2024-03-09 09:00:00"));
    const std::optional<OpenShift> shift = m_login.NewestOpenShift();
    ASSERT_TRUE(shift);
    EXPECT_NE(shift->id, open);
    EXPECT_EQ(shift->id, newest);
    EXPECT_EQ(shift->cashier.toStdString(), "李四");
    EXPECT_EQ(shift->started, QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
}

TEST_F(ShiftLoginTest, StartingAShiftStoresItAndLogsTheCashierIn)
{
    // An older closed shift must not lend its number to the new one.
    AddShift(QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("2024-03-08 20:00:00"));

    ASSERT_EQ(m_login.StartShift(QStringLiteral("李四"), QStringLiteral("密码"), 250.5), LoginOutcome::LoggedIn);

    // The newest row must be the one just inserted, not the closed shift added first, and its
    // start time is the fake clock's now.
    const auto row =
        m_database->Query(QStringLiteral("select ID,sbr,sbje,sbsj,jbr from work ORDER BY ID DESC LIMIT 1"));
    ASSERT_TRUE(row && !row->IsEmpty());
    EXPECT_EQ(m_state.currentShiftId, row->Integer(0));
    EXPECT_EQ(row->Text(1).toStdString(), "李四");
    EXPECT_DOUBLE_EQ(row->Double(2), 250.5);
    EXPECT_EQ(row->DateTime(3), m_clock.Now());
    EXPECT_TRUE(row->Text(4).isEmpty()); // open
    EXPECT_EQ(WorkRows(), 2);

    EXPECT_EQ(m_state.currentUserId, m_counterOnly);
    EXPECT_EQ(m_state.currentUserName.toStdString(), "李四");
    EXPECT_TRUE(IsToken(m_state.loginToken)) << m_state.loginToken.toStdString();
    // The same token is written to the user's row and kept in the state.
    EXPECT_EQ(TokenOf(m_counterOnly), m_state.loginToken);
}

TEST_F(ShiftLoginTest, ContinuingKeepsTheShiftAndRenewsTheToken)
{
    const int open = AddShift(QStringLiteral("张三"), {}, QStringLiteral("2024-03-09 08:00:00"));

    ASSERT_EQ(m_login.ContinueShift(QStringLiteral("张三"), QStringLiteral("123"), open), LoginOutcome::LoggedIn);
    const QString first = m_state.loginToken;
    EXPECT_EQ(m_state.currentUserId, m_cashier);
    EXPECT_EQ(m_state.currentShiftId, open);
    EXPECT_EQ(TokenOf(m_cashier), first);

    // Any admitted user may continue the shift; the same second still gives a new token.
    ASSERT_EQ(m_login.ContinueShift(QStringLiteral("李四"), QStringLiteral("密码"), open), LoginOutcome::LoggedIn);
    EXPECT_EQ(m_state.currentUserId, m_counterOnly);
    EXPECT_EQ(m_state.currentShiftId, open);
    EXPECT_NE(m_state.loginToken, first);
    EXPECT_TRUE(IsToken(m_state.loginToken));
    // Continuing adds no work row: the one open shift is still the only one.
    EXPECT_EQ(WorkRows(), 1);
}

TEST_F(ShiftLoginTest, RefusedLoginsChangeNothing)
{
    const int open = AddShift(QStringLiteral("张三"), {}, QStringLiteral("2024-03-09 08:00:00"));
    const struct
    {
        const char* name;
        const char* password;
    } refused[] = {
        {"张三", "1234"}, // wrong password
        {"张三", ""},     // no password
        {"王五", "123"},  // back office only
        {"无名", "123"},  // unknown user
        {"张三'--", "x"}, // a name that tries to change the query
    };
    // Each refused login is tried on both paths: starting with 0 cash, and continuing the open
    // shift.
    for (const auto& login : refused) {
        const QString name = QString::fromUtf8(login.name);
        const QString password = QString::fromUtf8(login.password);
        EXPECT_EQ(m_login.StartShift(name, password, 0), LoginOutcome::Refused) << login.name;
        EXPECT_EQ(m_login.ContinueShift(name, password, open), LoginOutcome::Refused) << login.name;
    }
    EXPECT_EQ(m_state.currentUserId, 0);
    EXPECT_EQ(m_state.currentShiftId, 0);
    EXPECT_TRUE(m_state.loginToken.isEmpty());
    EXPECT_EQ(WorkRows(), 1);
    // No token was written for the back-office user, even though its password matched.
    EXPECT_TRUE(TokenOf(m_managerOnly).isEmpty());
}

TEST_F(ShiftLoginTest, AShiftThatCannotBeStoredLogsNobodyIn)
{
    AddShift(QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("2024-03-08 20:00:00"));
    BreakShiftInserts();

    // The credentials are valid, but the trigger aborts the insert, so the outcome is
    // ShiftNotStarted and nothing of the login remains.
    EXPECT_EQ(m_login.StartShift(QStringLiteral("张三"), QStringLiteral("123"), 10), LoginOutcome::ShiftNotStarted);
    EXPECT_EQ(m_state.currentUserId, 0);
    EXPECT_EQ(m_state.currentShiftId, 0);
    EXPECT_TRUE(m_state.loginToken.isEmpty());
    EXPECT_TRUE(TokenOf(m_cashier).isEmpty()); // the token went back with the shift
    EXPECT_EQ(WorkRows(), 1);
}

TEST_F(ShiftLoginTest, AFailedUserQueryIsNeitherALoginNorARefusal)
{
    // Renaming the user table makes every user query fail, which must be told apart from a
    // refusal.
    ASSERT_TRUE(m_database->ExecuteScript(QStringLiteral("ALTER TABLE [user] RENAME TO staff;")));
    EXPECT_EQ(m_login.StartShift(QStringLiteral("张三"), QStringLiteral("123"), 0), LoginOutcome::QueryFailed);
    EXPECT_EQ(m_login.ContinueShift(QStringLiteral("张三"), QStringLiteral("123"), 1), LoginOutcome::QueryFailed);
    EXPECT_TRUE(LoadCounterStaff(*m_database).isEmpty());
    EXPECT_EQ(m_state.currentUserId, 0);
    EXPECT_EQ(WorkRows(), 0);
}
