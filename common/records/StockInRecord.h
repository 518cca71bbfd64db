#pragma once

#include <QDateTime>
#include <QString>

// A row of `inlog`: one stock-in booking; only inserted.
struct StockInRecord
{
    int ID = 0;
    QString spm;     // goods name at the booking
    QString tm;      // barcode
    int class_ = 0;  // goods class at the booking (column `class`)
    int czr = 0;     // user id
    int ykc = 0;     // whole stock (warehouse + shelf) before the booking
    int zjs = 0;     // the change, negative to remove
    double jhze = 0; // purchase total in yuan
    QDateTime tim;
};
