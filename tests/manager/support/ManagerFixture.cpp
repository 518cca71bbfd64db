/*
 * Gives the fixture's tests one-call ways to store goods, classes and users and to read one goods
 * column back. Each insert checks its statement with EXPECT_TRUE, and most print the database's
 * last error when it fails. Each insert then returns the id the database assigned.
 */
#include "tests/manager/support/ManagerFixture.h"

#include "common/security/PasswordHash.h"

int ManagerFixture::AddGoods(const QString& name, const QString& barcode, const QString& extra)
{
    EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO goods (nam,tm,dw) VALUES (?,?,'瓶')"), {name, barcode}))
        << m_database->LastError().toStdString();
    // The id is read right after the insert and before the optional UPDATE, so it is the new row's
    // id.
    const int id = int(m_database->LastInsertId());
    // An empty `extra` skips the UPDATE, so a plain call runs only one statement.
    if (!extra.isEmpty()) {
        EXPECT_TRUE(m_database->Execute(QStringLiteral("UPDATE goods SET %1 WHERE ID=?").arg(extra), {id}))
            << m_database->LastError().toStdString();
    }
    return id;
}

int ManagerFixture::AddClass(const QString& name)
{
    EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES (?)"), {name}));
    return int(m_database->LastInsertId());
}

int ManagerFixture::AddUser(const QString& name, const QString& password, int rights, const QString& token)
{
    // The user row stores PasswordHash(password), not the password text given.
    EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx,log) VALUES (?,?,?,?)"),
                                    {name, PasswordHash(password), rights, token}))
        << m_database->LastError().toStdString();
    return int(m_database->LastInsertId());
}

QString ManagerFixture::GoodsValue(int id, const QString& column)
{
    const auto rows = m_database->Query(QStringLiteral("SELECT %1 FROM goods WHERE ID=?").arg(column), {id});
    // A failed query gives the text "<failed>" instead of an empty string, so a compared value
    // shows that the read itself failed.
    return rows ? rows->Text(0) : QStringLiteral("<failed>");
}
