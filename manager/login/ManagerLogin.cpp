/*
 * Checks back-office logins against the `user` table and records the result in the shared
 * ManagerState. Both ways in accept only rows whose qx is 1 or 2, so a counter-only user is
 * refused the same way as a wrong password.
 */
#include "manager/login/ManagerLogin.h"

#include "common/security/LoginToken.h"
#include "common/security/PasswordHash.h"
#include "common/text/NumberText.h"
#include "manager/login/ManagerState.h"
#include "platform/database/Database.h"

ManagerLogin::ManagerLogin(Database& database, ManagerState& state) : m_database(database), m_state(state) {}

QList<ManagerUser> ManagerLogin::Users()
{
    QList<ManagerUser> users;
    std::optional<RecordSet> rows = m_database.Query(QStringLiteral("SELECT ID,nam FROM [user] WHERE qx=1 OR qx=2"));
    if (!rows)
        return users;
    for (; !rows->AtEnd(); rows->Next())
        users.append({int(rows->Integer(0)), rows->Text(1)});
    return users;
}

bool ManagerLogin::AdmitCommandLine(const QStringList& arguments)
{
    // Cleared before any check, so every early return below leaves the token empty and nobody
    // logged in.
    m_state.token.clear();
    // An empty token would match every user whose `log` is still empty: it counts as no arguments.
    if (arguments.size() != 2 || arguments.at(1).isEmpty())
        return false;
    const int userId = LeadingWholeNumber(arguments.at(0));
    const std::optional<RecordSet> rows = m_database.Query(
        QStringLiteral("SELECT ID FROM [user] WHERE ID=? AND log=? AND (qx=1 OR qx=2)"), {userId, arguments.at(1)});
    if (!rows || rows->IsEmpty())
        return false;
    m_state.userId = userId;
    m_state.token = arguments.at(1);
    return true;
}

ManagerLoginOutcome ManagerLogin::LogIn(const QString& name, const QString& password)
{
    // The typed password is hashed before it is compared with the stored `pas`.
    const std::optional<RecordSet> rows =
        m_database.Query(QStringLiteral("SELECT ID FROM [user] WHERE (qx=1 OR qx=2) AND nam=? AND pas=?"),
                         {name, PasswordHash(password)});
    if (!rows)
        return ManagerLoginOutcome::QueryFailed;
    if (rows->IsEmpty())
        return ManagerLoginOutcome::Refused;
    // With several matching rows, the first row's ID is the one taken.
    m_state.userId = int(rows->Integer(0));
    // A token of our own for this run; the counter's stored one stays as it is.
    m_state.token = LoginToken();
    return ManagerLoginOutcome::LoggedIn;
}
