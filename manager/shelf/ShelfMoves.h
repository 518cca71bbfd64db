#pragma once

#include <optional>

class Database;

// The direction of a shelf move.
enum class ShelfMoveMode {
    TakeOff = 0, // shelf to warehouse
    PutOn = 1,   // warehouse to shelf
};

// A goods item's stock in its two places.
struct ShelfStock
{
    int shelf = 0;     // `number`
    int warehouse = 0; // `ckkc`
};

enum class ShelfMoveOutcome {
    Moved,
    Refused, // the place moved from holds less than the quantity now (a sale meanwhile)
    Failed,  // the statement failed
};

enum class ShelfReadOutcome {
    Found,
    QueryFailed,
    Missing, // the row is gone
};

// The stock of goods rows and the move between shelf and warehouse. Window thread only.
class ShelfMoves final
{
public:
    explicit ShelfMoves(Database& database);

    // The item's stock as it stands now; `stock` is set when Found.
    ShelfReadOutcome ReadStock(int goodsId, ShelfStock& stock);

    // Moves `quantity` (above 0) in one statement that adds to one place what it takes from the other, on
    // the values the row holds at that moment, and only while the place moved from still holds the
    // quantity: neither place ever goes below 0 through a move.
    ShelfMoveOutcome Move(ShelfMoveMode mode, int goodsId, int quantity);

private:
    Database& m_database;
};
