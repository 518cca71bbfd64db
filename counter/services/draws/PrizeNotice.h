#pragma once

#include <QString>

class Database;
class SeatLink;

// SendPrizeNotice: sends the prize pop-up text (message 66, GBK) to the seat at `ip` when it is online.
// An empty IP (a name typed in) or a seat gone offline sends nothing; false then, or when the send failed.
bool SendPrizeNotice(Database& database, SeatLink& seats, const QString& ip, const QString& text);
