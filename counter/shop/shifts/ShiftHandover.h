#pragma once

#include <array>
#include <optional>

#include <QDateTime>
#include <QString>

class Clock;
class Database;
struct CounterState;

// What the handover shows of the current shift when it opens.
struct ShiftFigures
{
    bool found = false; // the current shift's row was read; without it the start fields stay empty
    QDateTime started;
    QString cashier;              // who started the shift
    double startCash = 0;         // cash left by the previous shift
    double salesTotal = 0;        // paid order lines of the shift: goods and song fees
    std::optional<double> prizes; // prizes handed out; nothing when they could not be read
};

// The amounts the handover stores on the closed shift.
struct HandoverAmounts
{
    double leftInTill = 0; // also the next shift's start cash
    double handedIn = 0;
    double prizeExpenses = 0;
    QString note;
};

enum class HandoverOutcome {
    HandedOver,
    Refused,     // no counter user of that name and password
    QueryFailed, // the user could not be looked up; nothing to tell the staff
    StoreFailed, // the shift could not be closed or the next opened; nothing changed
};

// The note-by-note cash counts, from 100 yuan down to 1 jiao.
inline constexpr std::array<double, 10> CashFaceValues = {100, 50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1};

// The cash in the till from the counts of each note and coin; a negative count (refused where it was
// typed) counts as none.
double CashTotal(const std::array<int, 10>& counts);

// What the cashier hands in: the shift's cash less the prizes paid and the cash left for the next shift.
// It may be negative.
double HandedIn(double shiftCash, double prizeExpenses, double leftInTill);

// The shift handover at the counter: the current shift's figures, and the handover to the next cashier,
// which closes the current shift and opens theirs in one transaction. Window thread only.
class ShiftHandover final
{
public:
    ShiftHandover(Database& database, CounterState& state, const Clock& clock);

    ShiftFigures Figures();

    // Checks the next cashier's name and password, closes the current shift with `amounts`, opens the next
    // one with the cash left in the till and makes the next cashier and their shift current. On any
    // failure nothing is changed, in the database or in the program-wide state.
    HandoverOutcome HandOver(const QString& name, const QString& password, const HandoverAmounts& amounts);

    int CurrentShiftId() const;

    // The shift that the latest successful HandOver closed (its sheet prints after the commit).
    int ClosedShiftId() const { return m_closedShiftId; }

private:
    Database& m_database;
    CounterState& m_state;
    const Clock& m_clock;
    int m_closedShiftId = 0;
};
