#pragma once

#include <QByteArray>
#include <QString>

#include "counter/core/handlers/RequestHandler.h"

class SeatDispatcher;
class SeatRequestStore;

// Song requests from seats: the song list with the fees (MsgSongList) and the requests themselves
// (MsgSongRequest), both only within the request hours (`dsongt`), requests at least `songjg` seconds apart
// per seat. A request is stored as a call of class 4 and a pending request, approved at once when no fee
// applies and automatic approval (`songok`) is on. Window thread only.
class SongRequestHandler final
{
public:
    SongRequestHandler(const RequestHandlerContext& context, SeatRequestStore& store);

    // Takes MsgSongList and MsgSongRequest.
    void Register(SeatDispatcher& dispatcher);

    // True within the request hours; otherwise answers MsgSongsClosed naming them.
    bool CheckSongHours(qint32 connectionId);
    // One MsgSongList per song, then SendSongPrices; nothing at all when the library cannot be read.
    void SendSongList(qint32 connectionId);
    // MsgSongPrices: the song fee and the greeting fee, each 0 while its switch is off.
    void SendSongPrices(qint32 connectionId);
    // True when the seat may request now; otherwise answers MsgSongCooldown with the seconds left (the whole
    // interval when its last request cannot be looked up).
    bool CheckSongInterval(qint32 connectionId, const QString& ip);
    // Stores the request of `body` (int32 song id, then the greeting) and, once it is committed, answers
    // MsgSongCooldown with the whole interval. An unknown song, an unregistered seat or a request that could
    // not be stored gets no answer.
    void AcceptSongRequest(qint32 connectionId, const QByteArray& body, const QString& ip);

private:
    // Stores the call and its pending request together; false when nothing was stored.
    bool StoreRequest(const QString& ip, qint64 seatId, qint64 songId, const QString& greeting, bool approved);
    bool IsApprovedAtOnce() const;

    RequestHandlerContext m_context;
    SeatRequestStore& m_store;
};
