/*
 * Turns a typed stock-in into a checked booking. Book first checks the barcode and price. Inside
 * one transaction it then looks up the goods row, refuses a removal that would take the chosen
 * stock (shelf or warehouse) below zero, adds the signed change, and writes an inlog row. Each
 * failure becomes a StockInOutcome, which StockInMessage turns into the staff's text.
 * FindByBarcode serves both the panel's look-up and Book.
 */
#include "manager/stock/StockIn.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "common/text/NumberText.h"
#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

QString StockInMessage(const StockInResult& result)
{
    switch (result.outcome) {
    case StockInOutcome::Booked:
        // Booked carries no message, so the caller can treat an empty text as success.
        return {};
    case StockInOutcome::NoBarcode:
        return QStringLiteral("商品条码没填写!");
    case StockInOutcome::NegativePrice:
        return QStringLiteral("商品进价不能小于0元!");
    case StockInOutcome::NoSuchGoods:
        return QStringLiteral("此商品不存在!");
    case StockInOutcome::WarehouseShort:
        return QStringLiteral("库存总共:%1,不能再减少:%2件!否则库存将变负数!请重新修改!")
            .arg(result.available)
            .arg(result.amount);
    case StockInOutcome::ShelfShort:
        return QStringLiteral("上架中的商品总共:%1,不能再减少:%2件!否则上架商品将变负数!请重新修改!")
            .arg(result.available)
            .arg(result.amount);
    case StockInOutcome::StockNotChanged:
        return QStringLiteral("商品入库失败!");
    case StockInOutcome::LogFailed:
        return QStringLiteral("添加进货记录失败!!");
    }
    // Reached only for a value outside the enum's listed outcomes.
    return {};
}

QString StockInTotalText(const QString& priceText, const QString& quantityText)
{
    // If the price reads as 2.5 and the quantity as 4, the product 10 is formatted by NumberText.
    return NumberText(LeadingNumber(priceText) * LeadingWholeNumber(quantityText));
}

// Only a reference to the user id is kept, so each booking logs the id as it stands at that
// moment; the referenced int must outlive this object.
StockIn::StockIn(Database& database, const int& userId) : m_database(database), m_userId(userId) {}

std::optional<StockInGoods> StockIn::FindByBarcode(const QString& barcode)
{
    // Columns are read by position below, so the indices 0 to 6 must follow this SELECT's order.
    const std::optional<RecordSet> rows =
        m_database.Query(QStringLiteral("SELECT ID,nam,tm,[class],ckkc,[number],img FROM goods WHERE tm=?"), {barcode});
    // A failed query and an absent row both give nothing; callers cannot tell them apart.
    if (!rows || rows->IsEmpty())
        return std::nullopt;
    return StockInGoods{int(rows->Integer(0)),
                        rows->Text(1),
                        rows->Text(2),
                        int(rows->Integer(3)),
                        int(rows->Integer(4)),
                        int(rows->Integer(5)),
                        rows->Text(6)};
}

StockInResult StockIn::Book(const StockInRequest& request)
{
    if (request.barcode.isEmpty())
        return {StockInOutcome::NoBarcode};
    if (request.price < 0)
        return {StockInOutcome::NegativePrice};
    // A typed "-9999999999" arrives as the lowest int, whose magnitude has no int: bound it first.
    const int change = std::clamp(request.change, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    // The magnitude goes into a short-stock result, e.g. a change of -7 reports amount 7.
    const int amount = std::abs(change);

    // The stock before (`ykc`), the check, the change and its log row all see the row as it stands inside
    // one transaction: the counter's sales wait for it, and the stock and the log are kept together or not at all.
    Transaction transaction(m_database);
    // Without a transaction nothing has been read or written, so the booking ends at once.
    if (!transaction.IsOpen())
        return {StockInOutcome::StockNotChanged};
    // Looking up inside the transaction makes the checked stock the same stock the update changes.
    const std::optional<StockInGoods> goods = FindByBarcode(request.barcode);
    if (!goods)
        return {StockInOutcome::NoSuchGoods};
    if (change < 0) {
        // Summing in qint64 cannot overflow: warehouse 5 and change -7 give -2, so the result is
        // WarehouseShort with available 5 and amount 7.
        if (!request.toShelf && qint64(goods->warehouse) + change < 0)
            return {StockInOutcome::WarehouseShort, goods->warehouse, amount};
        if (request.toShelf && qint64(goods->shelf) + change < 0)
            return {StockInOutcome::ShelfShort, goods->shelf, amount};
    }
    // Both statements add the signed change; toShelf only picks the column.
    const QString update = request.toShelf ? QStringLiteral("UPDATE goods SET [number]=[number]+? WHERE ID=?")
                                           : QStringLiteral("UPDATE goods SET ckkc=ckkc+? WHERE ID=?");
    // Anything other than exactly one changed row counts as a failed stock change.
    if (!m_database.Execute(update, {change, goods->id}) || m_database.ChangedRows() != 1)
        return {StockInOutcome::StockNotChanged};
    // The logged stock before is warehouse plus shelf as read before the update, whichever side
    // the change went to.
    const bool logged = InsertStockInRecord(goods->name,
                                            goods->barcode,
                                            goods->classId,
                                            m_userId,
                                            qint64(goods->warehouse) + goods->shelf,
                                            change,
                                            request.total);
    // A failed commit is reported the same way as a failed log row.
    if (!logged || !transaction.Commit())
        return {StockInOutcome::LogFailed};
    return {StockInOutcome::Booked};
}

bool StockIn::InsertStockInRecord(
    const QString& name, const QString& barcode, int classId, int userId, qint64 stockBefore, int change, double total)
{
    // The values are bound in the order of the column list.
    return m_database.Execute(
        QStringLiteral("INSERT INTO inlog (spm,tm,[class],czr,ykc,zjs,jhze) VALUES (?,?,?,?,?,?,?)"),
        {name, barcode, classId, userId, stockBefore, change, total});
}
