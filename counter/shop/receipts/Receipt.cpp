#include "counter/shop/receipts/Receipt.h"

#include "common/text/DateTimeText.h"
#include "common/text/NumberText.h"
#include "platform/printer/PrinterUnit.h"

namespace {

constexpr double ReceiptPoints = 9;
constexpr int FirstRow = 50;
constexpr int RowStep = 50;

const QString& Separator()
{
    static const QString separator(27, QChar(0x2248)); // ≈
    return separator;
}

} // namespace

Receipt::Receipt(PrinterUnit& printer) : m_printer(printer) {}

void Receipt::Start(const ReceiptHeader& header)
{
    m_printer.BeginJob(ReceiptWidth, ReceiptHeight);
    m_printer.SetFont({}, ReceiptPoints);
    m_started = true;
    m_y = FirstRow;
    if (!header.cafeName.isEmpty()) {
        m_printer.PrintText(180, m_y, header.cafeName);
        m_y += RowStep;
    }
    if (header.cashierRow) {
        m_printer.PrintText(0, m_y, QStringLiteral("收银员:"));
        m_printer.PrintText(120, m_y, header.cashier);
        m_printer.PrintText(240, m_y, QStringLiteral("班  次:"));
        m_printer.PrintText(360, m_y, header.shift);
        m_y += RowStep;
    }
    m_printer.PrintText(0, m_y, QStringLiteral("日  期:"));
    m_printer.PrintText(120, m_y, FormatDateTime(header.printedAt));
    Next(0, QStringLiteral("订单号:"));
    m_printer.PrintText(120, m_y, header.orderNumber);
    Next(0, Separator());
    Next(0, QStringLiteral("商品名    数量    单价    小计"));
}

void Receipt::AddItem(const ReceiptItem& item)
{
    if (!m_started)
        return;
    Next(0, QStringLiteral("%1 %2 %3").arg(item.number).arg(item.name, item.barcode));
    Next(150, QString::number(item.quantity) + item.unit);
    m_printer.PrintText(280, m_y, NumberText(item.price));
    m_printer.PrintText(400, m_y, NumberText(item.price * item.quantity));
}

void Receipt::Finish(const QString& totals)
{
    if (!m_started)
        return;
    Next(0, Separator());
    Next(0, totals);
    m_printer.EndJob();
    m_started = false;
}

void Receipt::Next(int x, const QString& text)
{
    m_y += RowStep;
    m_printer.PrintText(x, m_y, text);
}

QString PaidTotalsText(const QString& total, const QString& paid, const QString& change)
{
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
    for (qsizetype i = 1; i <= count; ++i) {
        ReceiptItem item = listedTopFirst.at(count - i);
        item.number = static_cast<int>(i);
        receipt.AddItem(item);
    }
    receipt.Finish(QStringLiteral("商品价格总计:%1元").arg(total));
}
