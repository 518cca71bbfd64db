#pragma once

#include <array>

#include <QString>

class Database;
class PrinterUnit;

// What the handover sheet prints, as the handover window held it at 确定.
struct HandoverSheet
{
    bool print = false;        // 打印账单; nothing prints without it
    bool goodsDetails = false; // 打印本班商品销售详情
    bool prizeDetails = false; // 打印本班抽奖领奖详情
    // The second column of the window's seven summary rows: start, cashier, now, shift, start cash,
    // sales total, prize expenses.
    std::array<QString, 7> summary;
    QString nextCashier;
    QString shiftCash;
    QString prizes;
    QString handedIn;
    QString leftInTill;
};

// Prints the handover sheet of shift `shiftId` on the 57 mm roll: the summary block, then the paid order
// lines and the handed-out prizes of the shift when asked for. Shows no message; a printer that cannot
// print prints nothing.
void PrintHandover(PrinterUnit& printer, Database& database, int shiftId, const HandoverSheet& sheet);
