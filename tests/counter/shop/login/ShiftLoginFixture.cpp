/*
 * Seeds three staff with rights 1, 3 and 2, and provides helpers that write user and shift rows
 * straight to the database and read them back.
 */
#include "tests/counter/shop/login/ShiftLoginFixture.h"

#include "common/security/PasswordHash.h"

ShiftLoginFixture::ShiftLoginFixture()
{
    m_cashier = AddUser(QStringLiteral("张三"), QStringLiteral("123"), 1);
    m_counterOnly = AddUser(QStringLiteral("李四"), QStringLiteral("密码"), 3);
    m_managerOnly = AddUser(QStringLiteral("王五"), QStringLiteral("123"), 2);
}

int ShiftLoginFixture::AddUser(const QString& name, const QString& password, int rights)
{
    // Passwords are stored as PasswordHash values, and the log token starts empty.
    EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx,log) VALUES (?,?,?,'')"),
                                    {name, PasswordHash(password), rights}));
    return static_cast<int>(m_database->LastInsertId());
}

int ShiftLoginFixture::AddShift(const QString& cashier, const QString& takenOverBy, const QString& started)
{
    // Every shift gets start cash 100; an empty takenOverBy leaves the shift open.
    EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO work (sbr,sbje,sbsj,jbr) VALUES (?,100,?,?)"),
                                    {cashier, started, takenOverBy}));
    return static_cast<int>(m_database->LastInsertId());
}

int ShiftLoginFixture::WorkRows()
{
    const auto rows = m_database->Query(QStringLiteral("select count(*) from work"));
    // -1 marks a failed count, so it can never equal a real row count.
    return rows ? static_cast<int>(rows->Integer(0)) : -1;
}

QString ShiftLoginFixture::TokenOf(int userId)
{
    const auto rows = m_database->Query(QStringLiteral("select log from [user] where ID=?"), {userId});
    return rows ? rows->Text(0) : QString();
}

void ShiftLoginFixture::BreakShiftInserts()
{
    // The trigger aborts each insert into work with an error, while reads and other tables keep
    // working.
    ASSERT_TRUE(m_database->ExecuteScript(
        QStringLiteral("CREATE TRIGGER no_shift BEFORE INSERT ON work BEGIN SELECT RAISE(ABORT, 'disk full'); END;")));
}
