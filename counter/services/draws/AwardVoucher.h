#pragma once

#include <QDateTime>
#include <QString>

class PrinterUnit;

// What the award voucher shows.
struct AwardVoucherText
{
    QString level;
    QString prize;
    QString quantity; // the winners list's cell, "2(瓶)"
    QString staff;    // the staff member on duty
    QDateTime awarded;
};

// PrintAwardVoucher: "颁奖凭证" on 57 x 70 mm paper at 9 points, with its rows and two lines.
void PrintAwardVoucher(PrinterUnit& printer, const AwardVoucherText& voucher);
