#include "counter/shop/login/ShiftLogin.h"

#include "common/Clock.h"
#include "common/security/LoginToken.h"
#include "common/records/UserRecord.h"
#include "common/security/PasswordHash.h"
#include "counter/core/contracts/CounterState.h"
#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

ShiftLogin::ShiftLogin(Database& database, CounterState& state, const Clock& clock)
    : m_database(database), m_state(state), m_clock(clock)
{
}

qint64 ShiftLogin::ShelfStock()
{
    const auto rows = m_database.Query(QStringLiteral("select sum(number) from goods"));
    // No goods rows give a NULL sum, which reads as 0 like a failed query.
    return rows && !rows->IsEmpty() ? rows->Integer(0) : 0;
}

std::optional<OpenShift> ShiftLogin::NewestOpenShift()
{
    const auto rows = m_database.Query(QStringLiteral("select ID,sbr,sbsj,jbr from work ORDER BY ID DESC LIMIT 1"));
    if (!rows || rows->IsEmpty() || !rows->Text(QStringLiteral("jbr")).isEmpty())
        return std::nullopt;
    return OpenShift{static_cast<int>(rows->Integer(QStringLiteral("ID"))),
                     rows->Text(QStringLiteral("sbr")),
                     rows->DateTime(QStringLiteral("sbsj"))};
}

std::optional<int> ShiftLogin::FindUser(const QString& name, const QString& password)
{
    return FindCounterUser(m_database, name, password);
}

LoginOutcome ShiftLogin::StartShift(const QString& name, const QString& password, double startCash)
{
    const std::optional<int> userId = FindUser(name, password);
    if (!userId)
        return LoginOutcome::QueryFailed;
    if (*userId == 0)
        return LoginOutcome::Refused;

    // The token and the new shift are kept together: a login that cannot open its shift leaves no trace,
    // and its shift number is the row it inserted, never an older shift's.
    const QString token = LoginToken();
    Transaction transaction(m_database);
    if (!transaction.IsOpen())
        return LoginOutcome::ShiftNotStarted;
    // A token that cannot be stored does not stop the login (the user's row then keeps its previous token),
    // unless its failure made SQLite roll the whole transaction back (a full disk, a disk error): the database
    // then refuses the shift's insert as well, and the login fails like any shift that cannot be stored.
    m_database.Execute(QStringLiteral("update [user] set log=? where id=?"), {token, *userId});
    if (!m_database.Execute(QStringLiteral("INSERT INTO work (sbr,sbje,sbsj) VALUES (?,?,?)"),
                            {name, startCash, m_clock.Now()}))
        return LoginOutcome::ShiftNotStarted;
    const qint64 shiftId = m_database.LastInsertId();
    if (!transaction.Commit())
        return LoginOutcome::ShiftNotStarted;
    SetLoggedIn(*userId, name, static_cast<int>(shiftId), token);
    return LoginOutcome::LoggedIn;
}

LoginOutcome ShiftLogin::ContinueShift(const QString& name, const QString& password, int shiftId)
{
    const std::optional<int> userId = FindUser(name, password);
    if (!userId)
        return LoginOutcome::QueryFailed;
    if (*userId == 0)
        return LoginOutcome::Refused;
    const QString token = LoginToken();
    m_database.Execute(QStringLiteral("update [user] set log=? where id=?"), {token, *userId});
    SetLoggedIn(*userId, name, shiftId, token);
    return LoginOutcome::LoggedIn;
}

void ShiftLogin::SetLoggedIn(int userId, const QString& name, int shiftId, const QString& token)
{
    m_state.currentUserId = userId;
    // The name matched the user's row exactly, so it is the name the status bar shows.
    m_state.currentUserName = name;
    m_state.currentShiftId = shiftId;
    m_state.loginToken = token;
}
