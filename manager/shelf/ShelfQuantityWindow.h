#pragma once

#include <QDialog>

#include "manager/shelf/ShelfMoves.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ShelfMover;

// The quantity dialog of a shelf move of one goods item: the staff type a quantity or take all, half or a
// quarter of what is available, and 确定按钮 moves it. Closes after a move; stays open otherwise.
class ShelfQuantityWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfQuantityWindow)

public:
    // `available` is what the goods list shows for the item: its warehouse stock when putting on, its shelf
    // quantity when taking off.
    ShelfQuantityWindow(ShelfMover& mover,
                        ShelfMoveMode mode,
                        int goodsId,
                        const QString& goodsName,
                        int available,
                        QWidget* parent = nullptr);
    ~ShelfQuantityWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillShelfQuantity(int divisor);
    void ConfirmShelfMove();

    ShelfMover& m_mover;
    ShelfMoveMode m_mode;
    int m_goodsId;
    int m_available;
    QLineEdit* m_quantity = nullptr;
    QLabel* m_all = nullptr;
    QLabel* m_half = nullptr;
    QLabel* m_quarter = nullptr;
};
