#pragma once

#include <QString>

#include "common/text/TextCut.h"

class Clock;
class CounterServices;
class Database;
class SeatLink;
class SettingsStore;
class ShopServices;
struct CounterState;

// What the handlers of the seats' requests work with: the database, the settings, the clock, the link to
// the seats, the program-wide state (the chat seat, the current user and shift) and the services whose
// lists they refresh. Everything outlives the handlers. Window thread only.
struct RequestHandlerContext
{
    Database& database;
    const SettingsStore& settings;
    const Clock& clock;
    SeatLink& seats;
    CounterState& state;
    CounterServices& counter;
    ShopServices& shop;
};

// What the counter keeps of the texts a seat sends, cut before they are stored or shown: a host name that
// fills no more than a DNS name, and a call, chat, order or greeting text the lists can lay out at once.
inline constexpr TextLimit SeatHostNameLimit{.gbkBytes = 255};
inline constexpr TextLimit SeatTextLimit{.characters = 2000};

// The text of a seat's body from `offset` (to its first zero byte), cut to `limit`. Only as many bytes as the
// limit can need are decoded: a seat may send a megabyte where a line is expected.
QString SeatTextAt(const QByteArray& body, qsizetype offset, TextLimit limit);

// The ID of the seat's row of `computer` (the first of the IP's), which a song request or an order hangs on;
// 0 when the seat has no row (deleted while it stayed connected), -1 when the query failed.
qint64 SeatRowId(Database& database, const QString& ip);

// Whether the chat window talks to the seat at `ip`: the chat seat is set while a conversation is open.
bool ChatIsWith(const CounterState& state, const QString& ip);

// After a seat's request was stored: the chat history first when the open chat is with that seat (it also
// marks the seat's messages read), then the call list.
void RefreshAfterSeatRequest(const RequestHandlerContext& context, const QString& ip);
