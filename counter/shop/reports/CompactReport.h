#pragma once

#include <array>
#include <vector>

#include <QString>

class PrinterUnit;

// The compact shift report as the report's two small grids show it, for the receipt roll.
struct CompactReport
{
    QString shiftStart; // the shift's start as date-time text
    QString now;
    QString operatorName; // empty before a login
    std::vector<std::array<QString, 4>> goods; // name, sold, amount, stock
    QString soldTotal;
    QString amountTotal;
    bool withPrizes = false;
    std::vector<std::array<QString, 4>> prizes; // prize, unit value, quantity, amount
    QString prizeCountTotal;
    QString prizeAmountTotal;
};

// Prints the compact report on the 57 mm roll, its paper as long as its rows need.
void PrintShiftReport(PrinterUnit& printer, const CompactReport& report);
