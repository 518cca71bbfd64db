#pragma once

#include <QDateTime>
#include <QString>

// A shift is open until the handover names who took over.
enum class ShiftState : int {
    Open,
    Closed,
};

// A row of `work`: one shift.
struct ShiftRecord
{
    int ID = 0;
    QString sbr;     // cashier who started the shift
    double sbje = 0; // cash at the start
    double lgxb = 0; // cash left for the next shift
    double sjje = 0; // cash handed in
    QDateTime sbsj;  // start
    QDateTime xbsj;  // end, set by the handover
    QString jbr;     // who took over; empty while open
    QString not_;    // handover note (column `not`)
    double cjkz = 0; // prize expenses

    ShiftState State() const { return jbr.isEmpty() ? ShiftState::Open : ShiftState::Closed; }
};
