#include "manager/shelf/ShelfMoves.h"

#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

ShelfMoves::ShelfMoves(Database& database) : m_database(database) {}

ShelfReadOutcome ShelfMoves::ReadStock(int goodsId, ShelfStock& stock)
{
    const std::optional<RecordSet> rows =
        m_database.Query(QStringLiteral("SELECT [number],ckkc FROM goods WHERE ID=?"), {goodsId});
    if (!rows)
        return ShelfReadOutcome::QueryFailed;
    if (rows->IsEmpty())
        return ShelfReadOutcome::Missing;
    stock = {int(rows->Integer(0)), int(rows->Integer(1))};
    return ShelfReadOutcome::Found;
}

bool ShelfMoves::Move(ShelfMoveMode mode, int goodsId, int quantity)
{
    const int toShelf = mode == ShelfMoveMode::PutOn ? quantity : -quantity;
    Transaction transaction(m_database);
    return transaction.IsOpen() &&
           m_database.Execute(QStringLiteral("UPDATE goods SET [number]=[number]+?,ckkc=ckkc-? WHERE ID=?"),
                              {toShelf, toShelf, goodsId}) &&
           m_database.ChangedRows() == 1 && transaction.Commit();
}
