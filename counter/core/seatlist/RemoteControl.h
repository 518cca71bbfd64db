#pragma once

#include <QString>

#include "counter/core/seatlist/SeatListStatus.h"

class Database;
class SeatLink;

// What the seat menu orders a seat PC to do.
enum class RemoteCommand {
    Restart,  // 重启(&C): MsgReboot
    Shutdown, // 关机(&G): MsgShutdown
};

// How an order to a seat went.
enum class RemoteResult {
    Sent,
    NoSeat,       // the row is gone (deleted meanwhile) or could not be read
    Offline,      // the row says the seat is offline
    NoConnection, // the seat's connection has closed, or now belongs to another address
    SendFailed,   // the connection did not take the frame
};

// Restart and shutdown of seat PCs through the seat protocol. An order goes only to a seat whose row is
// online and whose connection (`CID`) is still open from the row's own address, so a stale connection id
// never reaches another PC. Window thread only.
class RemoteControl final
{
public:
    RemoteControl(Database& database, SeatLink& seats);

    // Sends the command with the empty body to the seat of row `seatId`.
    RemoteResult Send(int seatId, RemoteCommand command);

    // The status line for a result: the tick and "发送重启命令成功!" or "发送关机命令成功!" when it was sent,
    // else the warning and why it was not.
    static StatusIcon ResultIcon(RemoteResult result);
    static QString ResultText(RemoteCommand command, RemoteResult result);

private:
    Database& m_database;
    SeatLink& m_seats;
};
