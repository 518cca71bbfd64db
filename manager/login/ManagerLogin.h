#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;
struct ManagerState;

// A staff member who may log in to the back office (rights 1 or 2).
struct ManagerUser
{
    int id = 0;
    QString name;
};

enum class ManagerLoginOutcome {
    LoggedIn,
    Refused,     // no back-office user of that name and password (also a counter-only user)
    QueryFailed, // the user could not be looked up; nothing to tell the staff
};

// Who may log in to the back office and the two ways in: the command line's user id and login token as the
// counter stored them, or name and password in the login window. A login sets the program-wide user and
// token; nothing here writes the `user` table. Window thread only.
class ManagerLogin final
{
public:
    ManagerLogin(Database& database, ManagerState& state);

    // Users with rights 1 or 2, in the database's order; empty when the query fails.
    QList<ManagerUser> Users();

    // The program's arguments without the program name. Exactly two, a user id and a non-empty token that is
    // that user's current one, and rights 1 or 2, log the user in; anything else leaves nobody logged in.
    bool AdmitCommandLine(const QStringList& arguments);

    // Checks name and password; on success the user is logged in with a fresh token kept only in memory.
    ManagerLoginOutcome LogIn(const QString& name, const QString& password);

private:
    Database& m_database;
    ManagerState& m_state;
};
