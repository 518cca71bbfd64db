/*
 * Holds the cash desk's money arithmetic and stock steps: totals and change with a small tolerance
 * for floating-point error, a shelf check for one barcode, the stock deduction, and TakeLines,
 * which books a list of working lines. TakeLines opens one outer transaction and a nested
 * savepoint for each line, from the last line up. Inside each savepoint the stock is lowered and
 * the caller's book runs. Printing to the receipt and removing booked lines wait until the outer
 * commit succeeds.
 */
#include "counter/shop/orders/CashDesk.h"

#include "common/text/NumberText.h"
#include "counter/shop/receipts/Receipt.h"
#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

namespace {

constexpr double Tolerance = 0.0000001;

} // namespace

double SumLines(const QList<CashLine>& lines)
{
    double total = 0;
    for (const CashLine& line : lines)
        total += line.price * line.quantity;
    return total;
}

bool PaymentEnough(double paid, double total)
{
    // A payment short by no more than the tolerance counts as paid. For a total of 10.3 and a
    // payment of 10.29999999999, the difference is 1e-11, below 0.0000001, so the payment is
    // enough.
    return !(total - paid > Tolerance);
}

QString ChangeText(double paid, double total)
{
    const double change = paid - total;
    return change > Tolerance ? NumberText(change) : QStringLiteral("0");
}

AddUnitResult CheckShelf(Database& database, const QString& barcode, int wanted)
{
    AddUnitResult result;
    const std::optional<RecordSet> goods =
        database.Query(QStringLiteral("SELECT nam,[number],dw,price,[class] FROM goods WHERE tm=?"), {barcode});
    if (!goods)
        return result;
    if (goods->IsEmpty()) {
        result.outcome = AddUnitOutcome::NotFound;
        return result;
    }
    result.goods = {goods->Text(0), int(goods->Integer(1)), goods->Text(2), goods->Double(3), goods->Integer(4)};
    if (result.goods.shelf < wanted) {
        result.outcome = AddUnitOutcome::ShortStock;
        result.message = QStringLiteral("库存只有: %1 %2了,库存不足,添加失败!")
                             .arg(QString::number(result.goods.shelf), result.goods.unit);
        return result;
    }
    result.outcome = AddUnitOutcome::Added;
    return result;
}

bool DeductShelfStock(Database& database, const QString& barcode, int quantity)
{
    if (quantity < 0)
        return false;
    return database.Execute(QStringLiteral("UPDATE goods SET [number]=[number]-? WHERE tm=?"), {quantity, barcode});
}

QString FailedLinesMessage(qsizetype linesLeft)
{
    return QStringLiteral("请注意!有%1项商品收款失败!").arg(linesLeft);
}

namespace {

// One line in its own savepoint: it lowers the stock and is booked, or changes nothing.
bool TakeOneLine(Database& database, const CashLine& line, const std::function<bool(const CashLine&)>& book)
{
    Transaction savepoint(database);
    if (!savepoint.IsOpen() || !DeductShelfStock(database, line.barcode, line.quantity) || !book(line))
        return false;
    return savepoint.Commit();
}

} // namespace

int TakeLines(Database& database,
              QList<CashLine>& lines,
              Receipt& receipt,
              bool skipEmpty,
              const std::function<bool(const CashLine&)>& book,
              const std::function<bool()>& close)
{
    const qsizetype count = lines.size();
    QList<qsizetype> taken; // indexes into `lines`, highest first
    int tried = 0;
    {
        Transaction whole(database);
        // Walks the indexes from count-1 down to 0, so `taken` fills highest first.
        for (qsizetype i = 1; i <= count; ++i) {
            const qsizetype index = count - i;
            if (skipEmpty && lines.at(index).quantity <= 0)
                continue;
            ++tried;
            // When the outer transaction failed to open, no line touches the database. Each line
            // still counts in `tried`, so all of them come back as failed.
            if (whole.IsOpen() && TakeOneLine(database, lines.at(index), book))
                taken.append(index);
        }
        const bool allTaken = taken.size() == tried;
        // Returning here leaves `whole` uncommitted, so no booked line is kept. That is why the
        // full `tried` count comes back as the number of failures.
        if (allTaken && close && (!whole.IsOpen() || !close()))
            return tried;
        if (!whole.Commit())
            return tried;
    }
    for (const qsizetype index : taken) {
        // Item numbers count from the bottom: with 5 lines, index 4 is item 1 and index 0 is item
        // 5.
        receipt.AddItem({static_cast<int>(count - index),
                         lines.at(index).name,
                         lines.at(index).barcode,
                         lines.at(index).quantity,
                         lines.at(index).unit,
                         lines.at(index).price});
    }
    // Highest index first, so the indexes still to go keep their places.
    for (const qsizetype index : taken)
        lines.removeAt(index);
    return tried - static_cast<int>(taken.size());
}
