#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

class Database;

// One working line of the cash desk: a cart line of the sale or a listed line of a seat order. Its
// quantity and price are the cashier's working copies until the money is taken.
struct CashLine
{
    qint64 itemNumber = 0; // the sale: the goods' class id; a seat order: the line's `order.id`
    QString barcode;
    QString name;
    double price = 0;
    int quantity = 0;
    QString unit;
};

// The sum of price times quantity over the lines.
double SumLines(const QList<CashLine>& lines);

// Whether `paid` covers `total`: short by no more than 0.0000001.
bool PaymentEnough(double paid, double total);

// The change's text: "0" unless paid exceeds the total by more than 0.0000001.
QString ChangeText(double paid, double total);

// The goods of a barcode as the cash desk checks them against the shelf, whatever their usage.
struct ShelfGoods
{
    QString name;
    int shelf = 0; // `number`
    QString unit;
    double price = 0;
    qint64 classId = 0;
};

// How a unit more of a barcode went.
enum class AddUnitOutcome {
    Added,
    NotFound,   // "没有找到此商品!"
    ShortStock, // the stock message
    Failed,     // the query failed: ShowDbError
};

struct AddUnitResult
{
    AddUnitOutcome outcome = AddUnitOutcome::Failed;
    ShelfGoods goods;
    // "库存只有: <stock> <unit>了,库存不足,添加失败!" for ShortStock.
    QString message;
};

// The goods of `barcode` (exact), checked for `wanted` units on the shelf.
AddUnitResult CheckShelf(Database& database, const QString& barcode, int wanted);

// DeductShelfStock: lowers the shelf stock of `barcode` by `quantity`, with no lower bound. False for a
// negative quantity (no statement) or a failed statement; a barcode without goods still succeeds.
bool DeductShelfStock(Database& database, const QString& barcode, int quantity);

// The message after a collection or checkout in which lines failed.
QString FailedLinesMessage(qsizetype linesLeft);

class Receipt;

// Takes the money line by line, from the bottom line up (item k = 1 for the last line), all in one
// transaction: `book` runs with DeductShelfStock in a savepoint per line, so a failed line lowers no stock
// and is not booked, and a crash half way records nothing. When every line tried was booked, `close` (when
// given) runs in the same transaction, so that what closes the order is written with its lines or not at
// all: when it fails, nothing is kept and every line tried counts as failed. Once the whole is committed,
// booked lines are printed (when the receipt was started) and removed; failed ones stay (all of them when
// the commit failed). With `skipEmpty` a line of quantity 0 or less is skipped and stays, without counting
// as failed. Returns how many lines failed.
int TakeLines(Database& database,
              QList<CashLine>& lines,
              Receipt& receipt,
              bool skipEmpty,
              const std::function<bool(const CashLine&)>& book,
              const std::function<bool()>& close = {});
