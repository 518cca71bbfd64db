#pragma once

#include <optional>

#include <QString>

class Database;

// What the staff typed into the stock-in panel, already read as numbers.
struct StockInRequest
{
    QString barcode;
    double price = 0;     // purchase price per unit; only checked
    int change = 0;       // negative removes stock
    double total = 0;     // purchase total in yuan, logged as typed
    bool toShelf = false; // the shelf (`number`) rather than the warehouse (`ckkc`)
};

enum class StockInOutcome {
    Booked,
    NoBarcode,
    NegativePrice,
    NoSuchGoods,     // no goods row with that barcode, or the look-up failed
    WarehouseShort,  // the warehouse would go below zero
    ShelfShort,      // the shelf would go below zero
    StockNotChanged, // the stock update failed
    LogFailed,       // the log row could not be written; the stock change was rolled back
};

struct StockInResult
{
    StockInOutcome outcome = StockInOutcome::Booked;
    int available = 0; // WarehouseShort, ShelfShort: the stock there
    int amount = 0;    // WarehouseShort, ShelfShort: the change without its sign
};

// The goods row that a barcode names, as the panel shows it.
struct StockInGoods
{
    int id = 0;
    QString name;
    QString barcode;
    int classId = 0;
    int warehouse = 0;
    int shelf = 0;
    QString picture; // `img`
};

// The message the staff see for a result other than Booked; the empty text for Booked.
QString StockInMessage(const StockInResult& result);

// The computed purchase total of the panel: price x whole quantity, as a number placed into a text.
QString StockInTotalText(const QString& priceText, const QString& quantityText);

// Books stock into the warehouse or onto the shelf of the goods item with a barcode and logs the booking in
// `inlog`, both in one transaction. Window thread only.
class StockIn final
{
public:
    StockIn(Database& database, const int& userId);

    // The goods row with this barcode; nothing when there is none or the look-up fails.
    std::optional<StockInGoods> FindByBarcode(const QString& barcode);

    // Checks the request in the order the staff expect their messages and books it. A change that takes
    // stock away may not bring it below zero; one that adds is always booked, also onto negative stock.
    StockInResult Book(const StockInRequest& request);

private:
    // The booking's row of `inlog`; `tim` is the column's default.
    bool InsertStockInRecord(const QString& name,
                             const QString& barcode,
                             int classId,
                             int userId,
                             qint64 stockBefore,
                             int change,
                             double total);

    Database& m_database;
    const int& m_userId;
};
