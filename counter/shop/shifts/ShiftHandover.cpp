/*
 * Computes the cash figures of a shift and moves the counter from one shift to the next. Figures
 * reads the current shift's row and its sales and prize sums for display. HandOver checks the next
 * cashier, then closes the current shift row and inserts the next one inside one transaction. Only
 * after the commit does it point the shared CounterState at the new user and shift.
 */
#include "counter/shop/shifts/ShiftHandover.h"

#include <algorithm>

#include "common/Clock.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/shop/login/CounterUsers.h"
#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

// Multiplies each count by the face value at the same index of CashFaceValues, clamping negatives
// to zero. Example: 2 notes of 100 and 3 coins of 0.5 (index 7) give 200 + 1.5 = 201.5.
double CashTotal(const std::array<int, 10>& counts)
{
    double total = 0;
    for (std::size_t kind = 0; kind < counts.size(); ++kind)
        total += CashFaceValues[kind] * std::max(counts[kind], 0);
    return total;
}

// Example: 1000 of shift cash, 50 of prizes and 200 left in the till give 750.
double HandedIn(double shiftCash, double prizeExpenses, double leftInTill)
{
    return shiftCash - prizeExpenses - leftInTill;
}

ShiftHandover::ShiftHandover(Database& database, CounterState& state, const Clock& clock)
    : m_database(database), m_state(state), m_clock(clock)
{
}

int ShiftHandover::CurrentShiftId() const
{
    return m_state.currentShiftId;
}

ShiftFigures ShiftHandover::Figures()
{
    ShiftFigures figures;
    const QVariantList shift = {m_state.currentShiftId};
    // found is set only when the shift row exists; otherwise cashier, start cash and start time
    // keep their defaults.
    if (const auto rows = m_database.Query(QStringLiteral("select sbr,sbje,sbsj from work where ID=?"), shift);
        rows && !rows->IsEmpty()) {
        figures.found = true;
        figures.cashier = rows->Text(0);
        figures.startCash = rows->Double(1);
        figures.started = rows->DateTime(2);
    }
    if (const auto rows =
            m_database.Query(QStringLiteral("SELECT total(price*sl) FROM [order] WHERE sty=1 and bc=?"), shift))
        figures.salesTotal = rows->IsEmpty() ? 0 : rows->Double(0);
    // A failed sales query leaves salesTotal at 0, but a failed prize query leaves prizes empty,
    // so the window can leave that row blank.
    if (const auto rows = m_database.Query(QStringLiteral("SELECT total(jg*sl) FROM gift WHERE yl=1 and bc=?"), shift))
        figures.prizes = rows->IsEmpty() ? 0 : rows->Double(0);
    return figures;
}

HandoverOutcome ShiftHandover::HandOver(const QString& name, const QString& password, const HandoverAmounts& amounts)
{
    const std::optional<int> user = FindCounterUser(m_database, name, password);
    // No value means the lookup itself failed; a user id of 0 means no user matched.
    if (!user)
        return HandoverOutcome::QueryFailed;
    if (*user == 0)
        return HandoverOutcome::Refused;
    const int userId = *user;

    // Closing one shift and opening the next belong together: either both are stored or neither, and the
    // next shift's number is the row inserted here.
    Transaction transaction(m_database);
    if (!transaction.IsOpen())
        return HandoverOutcome::StoreFailed;
    const QDateTime now = m_clock.Now();
    // ChangedRows must be exactly 1, so a missing current shift row stops the handover before any
    // next shift is inserted.
    if (!m_database.Execute(QStringLiteral("update work set lgxb=?,sjje=?,jbr=?,cjkz=?,[not]=?,xbsj=? where id=?"),
                            {amounts.leftInTill,
                             amounts.handedIn,
                             name,
                             amounts.prizeExpenses,
                             amounts.note,
                             now,
                             m_state.currentShiftId}) ||
        m_database.ChangedRows() != 1)
        return HandoverOutcome::StoreFailed;
    if (!m_database.Execute(QStringLiteral("INSERT INTO work (sbr,sbje,sbsj) VALUES (?,?,?)"),
                            {name, amounts.leftInTill, now}))
        return HandoverOutcome::StoreFailed;
    // Read straight after the insert, so it is the id of the new shift's row.
    const int nextShift = static_cast<int>(m_database.LastInsertId());
    if (!transaction.Commit())
        return HandoverOutcome::StoreFailed;

    // The shared state changes only after the commit. The closed id is saved before currentShiftId
    // is overwritten.
    m_closedShiftId = m_state.currentShiftId;
    m_state.currentUserId = userId;
    m_state.currentUserName = name;
    m_state.currentShiftId = nextShift;
    return HandoverOutcome::HandedOver;
}
