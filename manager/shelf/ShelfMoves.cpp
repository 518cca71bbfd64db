/*
 * Reads a goods row's shelf and warehouse stock and moves a quantity between the two. Each move is
 * one guarded UPDATE, and ChangedRows tells whether its guard let it through.
 */
#include "manager/shelf/ShelfMoves.h"

#include "platform/database/Database.h"

ShelfMoves::ShelfMoves(Database& database) : m_database(database) {}

ShelfReadOutcome ShelfMoves::ReadStock(int goodsId, ShelfStock& stock)
{
    const std::optional<RecordSet> rows =
        m_database.Query(QStringLiteral("SELECT [number],ckkc FROM goods WHERE ID=?"), {goodsId});
    if (!rows)
        return ShelfReadOutcome::QueryFailed;
    if (rows->IsEmpty())
        return ShelfReadOutcome::Missing;
    // Column 0 is [number] (shelf) and column 1 is ckkc (warehouse), matching ShelfStock's field
    // order.
    stock = {int(rows->Integer(0)), int(rows->Integer(1))};
    return ShelfReadOutcome::Found;
}

ShelfMoveOutcome ShelfMoves::Move(ShelfMoveMode mode, int goodsId, int quantity)
{
    const bool putOn = mode == ShelfMoveMode::PutOn;
    // The same signed value is added to [number] and taken from ckkc. Taking off 3 gives -3, so
    // the shelf loses 3 and the warehouse gains 3. The WHERE guard uses the unsigned quantity.
    const int toShelf = putOn ? quantity : -quantity;
    const QString sql =
        putOn ? QStringLiteral("UPDATE goods SET [number]=[number]+?,ckkc=ckkc-? WHERE ID=? AND ckkc>=?")
              : QStringLiteral("UPDATE goods SET [number]=[number]+?,ckkc=ckkc-? WHERE ID=? AND [number]>=?");
    if (!m_database.Execute(sql, {toShelf, toShelf, goodsId, quantity}))
        return ShelfMoveOutcome::Failed;
    // Zero changed rows, whether from a missing ID or too little stock, counts as Refused.
    return m_database.ChangedRows() == 1 ? ShelfMoveOutcome::Moved : ShelfMoveOutcome::Refused;
}
