/*
 * Carries out one shelf move for the staff. It reads the item's current stock, picks the place
 * being moved from, and asks before cutting the quantity down to what is there. It then makes the
 * conditional move and reports each failure in a message box over the owner.
 */
#include "manager/shelf/ShelfMover.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ShowDbError.h"

ShelfMover::ShelfMover(Database& database, QWidget* owner) : m_moves(database), m_owner(owner) {}

bool ShelfMover::MoveShelfQuantity(ShelfMoveMode mode, int goodsId, int quantity)
{
    // The stock is filled only on Found; the other outcomes return before it is read.
    ShelfStock stock;
    switch (m_moves.ReadStock(goodsId, stock)) {
    case ShelfReadOutcome::Found:
        break;
    case ShelfReadOutcome::QueryFailed:
        ShowMessageBox(m_owner, QMessageBox::Critical, QStringLiteral("查询出错!请联系官网客服报告此错误问题!"));
        return false;
    case ShelfReadOutcome::Missing:
        ShowMessageBox(m_owner, QMessageBox::Critical, QStringLiteral("没有查询到此商品,请核实是否已经被删除了!"));
        return false;
    }

    const bool putOn = mode == ShelfMoveMode::PutOn;
    // Putting on draws from the warehouse, taking off from the shelf.
    const int available = putOn ? stock.warehouse : stock.shelf;
    // Nothing to move: asking to move "all" of nothing or less would only make the stock worse.
    if (available <= 0)
        return false;
    // For example, with 5 in the warehouse and 8 asked for, the question appears. Yes moves 5; any
    // other answer ends with false and no message.
    if (quantity > available) {
        const QString question =
            putOn ? QStringLiteral("仓库库存为%1,需要上架数量为%2,数量不足!是否上架仓库全部商品的数量?")
                        .arg(available)
                        .arg(quantity)
                  : QStringLiteral("上架中的数量为%1,需要下架的数量为%2,数量不足!是否下架全部上架中的数量?")
                        .arg(available)
                        .arg(quantity);
        if (ShowMessageBox(m_owner, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return false;
        quantity = available;
    }
    // The quantity was checked against a read that may now be stale. Move re-checks it in the
    // update itself, which is what can give Refused.
    switch (m_moves.Move(mode, goodsId, quantity)) {
    case ShelfMoveOutcome::Moved:
        return true;
    case ShelfMoveOutcome::Refused:
        // Sold from the shelf (or moved by another window) while the question was open.
        ShowMessageBox(m_owner,
                       QMessageBox::Warning,
                       putOn ? QStringLiteral("仓库库存已经变化,不足%1,上架失败!请重新操作!").arg(quantity)
                             : QStringLiteral("上架中的数量已经变化,不足%1,下架失败!请重新操作!").arg(quantity));
        return false;
    // Failed leaves the switch and reaches the generic database error below.
    case ShelfMoveOutcome::Failed:
        break;
    }
    ShowDbError();
    return false;
}
