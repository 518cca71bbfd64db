#pragma once

#include "manager/shelf/ShelfMoves.h"

class QWidget;

// The shelf move as the staff meet it: reads the item's stock, asks before moving more than there is, moves
// and tells about failures, with message boxes over `owner`. Window thread only.
class ShelfMover final
{
public:
    ShelfMover(Database& database, QWidget* owner);

    // True when the move was made; false after a failed look-up, a declined question, nothing available or a
    // failed update (each with its message, apart from the decline and nothing available).
    bool MoveShelfQuantity(ShelfMoveMode mode, int goodsId, int quantity);

private:
    ShelfMoves m_moves;
    QWidget* m_owner;
};
