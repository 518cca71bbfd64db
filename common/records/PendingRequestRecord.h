#pragma once

#include <QDateTime>
#include <QString>

// `type` of `ordertmp`.
enum class RequestKind : int {
    Song = 1,
    Shopping = 2,
};

// `sty` of a song request.
enum class SongRequestState : int {
    AwaitingReview = 0,
    Approved = 1,
    Rejected = 2,
    Playing = 3,
    Played = 4,
};

// `sty` of a shopping order.
enum class ShoppingRequestState : int {
    Pending = 0,
    Collected = 1,
    Cancelled = 2,
};

// A row of `ordertmp`: a song request or shopping order that the staff must still act on.
struct PendingRequestRecord
{
    int id = 0;
    int coid = 0; // `computer.ID` of the seat
    int caid = 0; // `call.ID` of the request's call row
    int mid = 0;  // `music.ID`; 0 for a shopping order
    int sty = 0;  // SongRequestState or ShoppingRequestState, by `type`
    RequestKind type = RequestKind::Song;
    QString orid; // order number, the `orderid` of the request's order lines
    QDateTime tim;
};
