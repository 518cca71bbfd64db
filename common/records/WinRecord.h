#pragma once

#include <QDateTime>
#include <QString>

// A row of `gift`: one winner of a draw; never deleted.
struct WinRecord
{
    int ID = 0;
    QString hjz;     // the winner's label: seat remark, host name or a name typed in
    QString ip;      // the winning seat's address; empty for a name typed in
    QString jx;      // prize level name
    QString jp;      // prize name
    int bc = 0;      // shift id at the draw
    double jg = 0;   // unit value of the prize in yuan
    int sl = 0;      // quantity won
    QString dw;      // unit
    bool yl = false; // claimed
    int czr = 0;     // user id of who handed the prize out
    QDateTime tim;   // draw time
};
