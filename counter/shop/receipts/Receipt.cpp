/*
 * Lays out receipts on a PrinterUnit, measured in tenths of a millimetre. Start opens the print
 * job and prints the header rows and column titles; each AddItem adds two rows; Finish prints a
 * separator and the totals, then ends the job. m_y is the current row and moves down by RowStep
 * before each new row, while m_started makes AddItem and Finish do nothing outside a started
 * receipt. PrintOrderReceipt runs the whole sequence to reprint an order.
 */
#include "counter/shop/receipts/Receipt.h"

#include "common/text/DateTimeText.h"
#include "common/text/NumberText.h"
#include "platform/printer/FitText.h"
#include "platform/printer/PrinterUnit.h"

namespace {

constexpr double ReceiptPoints = 9;
// The first row sits 5 mm down and each row is 5 mm below the last.
constexpr int FirstRow = 50;
constexpr int RowStep = 50;
// The receipt roll is 57 mm wide: nothing prints past it, though the page is a millimetre wider.
constexpr int PrintWidth = 570;
// A text that does not fit its column stops this short of the next one.
constexpr int ColumnGap = 10;
constexpr int SeparatorLength = 27;

} // namespace

Receipt::Receipt(PrinterUnit& printer) : m_printer(printer) {}

void Receipt::Start(const ReceiptHeader& header)
{
    // The page is 58 mm by 100 mm.
    m_printer.BeginJob(ReceiptWidth, ReceiptHeight);
    m_printer.SetFont({}, ReceiptPoints);
    m_started = true;
    m_y = FirstRow;
    if (!header.cafeName.isEmpty()) {
        Print(180, 0, header.cafeName);
        m_y += RowStep;
    }
    if (header.cashierRow) {
        Print(0, 120, QStringLiteral("收银员:"));
        Print(120, 240, header.cashier);
        Print(240, 360, QStringLiteral("班  次:"));
        Print(360, 0, header.shift);
        m_y += RowStep;
    }
    // The date and order rows print on every receipt; the cafe and cashier rows depend on the
    // header.
    Print(0, 120, QStringLiteral("日  期:"));
    Print(120, 0, FormatDateTime(header.printedAt));
    m_y += RowStep;
    Print(0, 120, QStringLiteral("订单号:"));
    Print(120, 0, header.orderNumber);
    m_y += RowStep;
    m_printer.PrintText(0, m_y, RepeatToWidth(m_printer, QChar(0x2248), SeparatorLength, PrintWidth)); // ≈
    m_y += RowStep;
    Print(0, 0, QStringLiteral("商品名    数量    单价    小计"));
}

void Receipt::AddItem(const ReceiptItem& item)
{
    if (!m_started)
        return;
    // The barcode is what the staff look up: a long name gives way to it.
    const QString number = QString::number(item.number) + QLatin1Char(' ');
    const QString barcode = QLatin1Char(' ') + item.barcode;
    // The name gets whatever width the number and barcode leave: 570 minus their two widths.
    const int nameWidth = PrintWidth - m_printer.TextWidth(number) - m_printer.TextWidth(barcode);
    m_y += RowStep;
    Print(0, 0, number + CutToWidth(m_printer, item.name, nameWidth) + barcode);
    m_y += RowStep;
    // The amounts go in columns starting at 150, 280 and 400; each text is cut 10 short of the
    // next column's start.
    Print(150, 280, QString::number(item.quantity) + item.unit);
    Print(280, 400, NumberText(item.price));
    // The subtotal is recomputed here: a price of 2.5 and a quantity of 3 print as
    // NumberText(7.5).
    Print(400, 0, NumberText(item.price * item.quantity));
}

void Receipt::Finish(const QString& totals)
{
    if (!m_started)
        return;
    m_y += RowStep;
    m_printer.PrintText(0, m_y, RepeatToWidth(m_printer, QChar(0x2248), SeparatorLength, PrintWidth)); // ≈
    m_y += RowStep;
    PrintCut(m_printer, 0, m_y, totals, PrintWidth);
    m_printer.EndJob();
    // Cleared so that any later AddItem or Finish on this object does nothing until Start runs
    // again.
    m_started = false;
}

void Receipt::Print(int x, int nextX, const QString& text)
{
    // Print(0, 120, …) cuts its text at 110, and a nextX of 0 lets the text run to 570.
    PrintCut(m_printer, x, m_y, text, nextX == 0 ? PrintWidth : nextX - ColumnGap);
}

QString PaidTotalsText(const QString& total, const QString& paid, const QString& change)
{
    // The \r\n splits the totals into two printed lines.
    return QStringLiteral("商品价格总计:%1元\r\n实付:%2元,找回:%3元").arg(total, paid, change);
}

void PrintOrderReceipt(PrinterUnit& printer,
                       const QString& cafeName,
                       const QDateTime& printedAt,
                       const QString& orderNumber,
                       const QList<ReceiptItem>& listedTopFirst,
                       const QString& total)
{
    Receipt receipt(printer);
    ReceiptHeader header;
    header.cafeName = cafeName;
    header.cashierRow = false;
    header.printedAt = printedAt;
    header.orderNumber = orderNumber;
    receipt.Start(header);
    const qsizetype count = listedTopFirst.size();
    // The first pass takes the last item and gives it number 1, so with three items the bottom row
    // prints first as 1 and the top row last as 3.
    for (qsizetype i = 1; i <= count; ++i) {
        ReceiptItem item = listedTopFirst.at(count - i);
        item.number = static_cast<int>(i);
        receipt.AddItem(item);
    }
    // A reprint shows only the total, with no paid or change amounts.
    receipt.Finish(QStringLiteral("商品价格总计:%1元").arg(total));
}
