#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "counter/shop/login/CounterUsers.h"

class Clock;
class Database;
struct CounterState;

// The newest shift while nobody has taken it over yet.
struct OpenShift
{
    int id = 0;
    QString cashier; // who started it
    QDateTime started;
};

enum class LoginOutcome {
    LoggedIn,
    Refused,         // no counter user of that name and password
    QueryFailed,     // the user could not be looked up; nothing to tell the staff
    ShiftNotStarted, // the new shift could not be stored; nobody is logged in
};

// The staff login at the counter: who may log in, which shift is open, and the login itself, which starts a
// new shift or continues the open one, writes a new login token into the user's row and sets the
// program-wide user, shift and token. Window thread only.
class ShiftLogin final
{
public:
    ShiftLogin(Database& database, CounterState& state, const Clock& clock);

    // The pieces on the shelves in total; 0 when there are no goods or the query fails.
    qint64 ShelfStock();
    // The newest shift when it is still open.
    std::optional<OpenShift> NewestOpenShift();

    // Checks name and password and opens a new shift with the cash found in the till.
    LoginOutcome StartShift(const QString& name, const QString& password, double startCash);
    // Checks name and password and goes on with the open shift `shiftId`; no shift row is touched.
    LoginOutcome ContinueShift(const QString& name, const QString& password, int shiftId);

private:
    // The id of the counter user with this name and password; 0 when there is none, nothing on failure.
    std::optional<int> FindUser(const QString& name, const QString& password);
    void SetLoggedIn(int userId, const QString& name, int shiftId, const QString& token);

    Database& m_database;
    CounterState& m_state;
    const Clock& m_clock;
};
