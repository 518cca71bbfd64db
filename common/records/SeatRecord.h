#pragma once

#include <QDateTime>
#include <QString>

// A row of `computer`: one seat PC, found by the IP address of its connection.
struct SeatRecord
{
    int ID = 0;
    QString nam;  // host name, from the seat's hello
    QString note; // remark; the seat's label when not empty, else `nam`
    QString ip;   // dotted IPv4 text, the key of every look-up
    QString mac;  // XX-XX-XX-XX-XX-XX or empty
    int port = 0; // remote port of the latest connection
    bool online = false;
    QDateTime tim; // time of the latest connection
    int CID = 0;   // connection id of the latest connection, kept after it closes
};
