#pragma once

#include <QByteArray>

class CallPage;
class Power;
class SeatNotices;
class ShopPage;
class SongPage;

// Runs what the seat does for each message of the counter. Window thread only: the frame's delivery waits
// until DispatchServerMessage returns, so frames are handled one at a time and in order.
class ServerMessageDispatcher final
{
public:
    ServerMessageDispatcher(Power& power, CallPage& calls, SongPage& songs, ShopPage& shop, SeatNotices& notices);

    // Messages the seat does not know, and those it sends itself, are ignored without a trace.
    void DispatchServerMessage(qint32 command, const QByteArray& body);

private:
    Power& m_power;
    CallPage& m_calls;
    SongPage& m_songs;
    ShopPage& m_shop;
    SeatNotices& m_notices;
};
