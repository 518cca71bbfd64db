#pragma once

#include <QString>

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

// Whether the chat window talks to the seat at `ip`: the chat seat is set while a conversation is open.
bool ChatIsWith(const CounterState& state, const QString& ip);

// After a seat's request was stored: the chat history first when the open chat is with that seat (it also
// marks the seat's messages read), then the call list.
void RefreshAfterSeatRequest(const RequestHandlerContext& context, const QString& ip);
