#pragma once

#include <QString>

// The counter's address from set.ini in the program folder (section "set", keys "server" and "port"). The
// port is read as its leading number; 0, missing or unreadable means the default port 20166.
struct SeatSettings final
{
    QString server;
    quint16 port = 0;

    static SeatSettings Read(const QString& programFolder);
};
