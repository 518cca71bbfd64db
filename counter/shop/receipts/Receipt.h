#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class PrinterUnit;

// The page of a receipt, in tenths of a millimetre.
inline constexpr int ReceiptWidth = 580;
inline constexpr int ReceiptHeight = 1000;

// What heads a receipt.
struct ReceiptHeader
{
    QString cafeName;       // printed only when not empty
    bool cashierRow = true; // the sale and the collection; a reprint has none
    QString cashier;        // the status bar's part 2
    QString shift;          // the status bar's part 4
    QDateTime printedAt;
    QString orderNumber;
};

// One item of a receipt.
struct ReceiptItem
{
    int number = 0; // k, counted from the bottom of the list
    QString name;
    QString barcode;
    int quantity = 0;
    QString unit;
    double price = 0;
};

// A receipt built step by step on a printer unit: the cash desk starts it, sends one item per line it
// took money for and finishes it with the totals. Items and the finish do nothing unless the receipt was
// started, so a sale without a receipt sends them all the same. Window thread only.
class Receipt final
{
public:
    explicit Receipt(PrinterUnit& printer);

    void Start(const ReceiptHeader& header);
    void AddItem(const ReceiptItem& item);
    // Separator and the totals text; ends the job.
    void Finish(const QString& totals);

private:
    // `text` at (x, the current row), cut with "…" where it would reach the column at `nextX` (0: the
    // roll's edge).
    void Print(int x, int nextX, const QString& text);

    PrinterUnit& m_printer;
    bool m_started = false;
    int m_y = 0;
};

// The totals of the sale and the collection: two lines, the total and what was paid with the change.
QString PaidTotalsText(const QString& total, const QString& paid, const QString& change);

// PrintOrderReceipt: the order shown on the seat-orders page, its items as listed (top row first; they
// are numbered from the bottom), with the listed total and no cashier row.
void PrintOrderReceipt(PrinterUnit& printer,
                       const QString& cafeName,
                       const QDateTime& printedAt,
                       const QString& orderNumber,
                       const QList<ReceiptItem>& listedTopFirst,
                       const QString& total);
