/*
 * Checks PasswordChange, which refuses or stores a new password for a named counter user, and
 * LoadCounterStaff, which lists those users. The fixture adds three users with hashed passwords
 * and rights 1, 3 and 2, and keeps their ids. HashOf reads the stored hash by id, so each test can
 * prove which rows changed and which did not.
 */
#include "counter/shop/shifts/PasswordChange.h"

#include <gtest/gtest.h>

#include "common/security/PasswordHash.h"
#include "counter/shop/login/CounterUsers.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class PasswordChangeTest : public ::testing::Test
{
protected:
    PasswordChangeTest()
    {
        // The listing test shows that rights 1 and 3 make a user counter staff and rights 2 does
        // not.
        m_cashier = AddUser(QStringLiteral("张三"), QStringLiteral("123"), 1);
        m_counterOnly = AddUser(QStringLiteral("李四"), QStringLiteral("abc"), 3);
        m_managerOnly = AddUser(QStringLiteral("王五"), QStringLiteral("123"), 2);
    }

    int AddUser(const QString& name, const QString& password, int rights)
    {
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx,log) VALUES (?,?,?,'')"),
                                        {name, PasswordHash(password), rights}));
        // This is the id of the row just inserted, which HashOf later uses to find the user.
        return static_cast<int>(m_database->LastInsertId());
    }

    QString HashOf(int userId)
    {
        const auto rows = m_database->Query(QStringLiteral("select pas from [user] where ID=?"), {userId});
        // If the query fails, the result is an empty string.
        return rows ? rows->Text(0) : QString();
    }

    TempProgramFolder m_folder;
    TestDatabase m_database;
    // Built after m_database by declaration order, so it is given a database that already exists.
    PasswordChange m_change{*m_database};
    int m_cashier = 0;
    int m_counterOnly = 0;
    int m_managerOnly = 0;
};

TEST_F(PasswordChangeTest, ListsOnlyCounterStaffInStoredOrder)
{
    QList<QPair<int, QString>> staff;
    // The expected order is insertion order, with 王五, who has rights 2, left out.
    for (const CounterStaff& member : LoadCounterStaff(*m_database))
        staff.append({member.id, member.name});
    const QList<QPair<int, QString>> expected = {{m_cashier, QStringLiteral("张三")},
                                                 {m_counterOnly, QStringLiteral("李四")}};
    EXPECT_EQ(staff, expected);
}

TEST_F(PasswordChangeTest, ChecksInOrderAndChangesNothingOnRefusal)
{
    using enum PasswordChangeOutcome;
    struct Case
    {
        const char* name;
        const char* oldPassword;
        const char* newPassword;
        const char* confirmation;
        PasswordChangeOutcome outcome;
    };
    // Every case here must be refused, so the hashes read before the loop must be the same after
    // it.
    const Case cases[] = {
        {"张三", "", "", "", SameAsOld},                 // sameness is checked before emptiness
        {"张三", "123", "123", "x", SameAsOld},          // before the confirmation, too
        {"张三", "123", "new", "New", ConfirmationDiffers}, // letter case counts
        {"张三", "123", "", "", Empty},
        {"张三", "123", "a\U0001F600b", "a\U0001F600b", Unencodable}, // outside GBK: hashes like "a?b"
        {"张三", "124", "new", "new", Refused},          // wrong old password
        {"张三", "ABC", "new", "new", Refused},
        {"王五", "123", "new", "new", Refused},          // back-office only
        {"赵六", "123", "new", "new", Refused},          // nobody of that name
        {"张三'--", "123", "new", "new", Refused},       // the name is a value, not SQL
    };
    // The manager's hash is checked too, because one case names that user with the right password.
    const QString cashierHash = HashOf(m_cashier);
    const QString managerHash = HashOf(m_managerOnly);
    for (const Case& c : cases) {
        EXPECT_EQ(m_change.Change(QString::fromUtf8(c.name), QString::fromUtf8(c.oldPassword),
                                  QString::fromUtf8(c.newPassword), QString::fromUtf8(c.confirmation)),
                  c.outcome)
            << c.name << " / " << c.oldPassword << " -> " << c.newPassword;
    }
    // No refusal may touch a stored hash, not even that of the user who was matched.
    EXPECT_EQ(HashOf(m_cashier), cashierHash);
    EXPECT_EQ(HashOf(m_managerOnly), managerHash);
}

TEST_F(PasswordChangeTest, StoresTheNewHashOfOnlyThatUser)
{
    const QString otherHash = HashOf(m_cashier);
    // The new password is the same as in the window test, so the expected stored hash is the same
    // too.
    EXPECT_EQ(m_change.Change(QStringLiteral("李四"), QStringLiteral("abc"), QStringLiteral("密码"),
                              QStringLiteral("密码")),
              PasswordChangeOutcome::Changed);
    EXPECT_EQ(HashOf(m_counterOnly), QStringLiteral("d2293e30f0c964c5f6242486aa8a483c"));
    // Only the matched row changes.
    EXPECT_EQ(HashOf(m_cashier), otherHash);
    // The old password no longer proves the user; the new one does.
    EXPECT_EQ(m_change.Change(QStringLiteral("李四"), QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("x")),
              PasswordChangeOutcome::Refused);
    // The new password now proves the user, and a second change works.
    EXPECT_EQ(m_change.Change(QStringLiteral("李四"), QStringLiteral("密码"), QStringLiteral("x"),
                              QStringLiteral("x")),
              PasswordChangeOutcome::Changed);
}

TEST_F(PasswordChangeTest, AnUpdateThatChangesNoRowIsAFailure)
{
    // RAISE(IGNORE) makes SQLite skip the row quietly, so the UPDATE succeeds but changes nothing.
    // The code can only see this by counting the rows it changed.
    ASSERT_TRUE(m_database->ExecuteScript(QStringLiteral(
        "CREATE TRIGGER keep_pas BEFORE UPDATE OF pas ON [user] BEGIN SELECT RAISE(IGNORE); END;")));
    EXPECT_EQ(m_change.Change(QStringLiteral("张三"), QStringLiteral("123"), QStringLiteral("n"), QStringLiteral("n")),
              PasswordChangeOutcome::StoreFailed);
    // The stored hash is still that of 123.
    EXPECT_EQ(HashOf(m_cashier), PasswordHash(QStringLiteral("123")));
}

} // namespace
