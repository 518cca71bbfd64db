/*
 * Checks where Receipt and PrintOrderReceipt place each text on a 580×1000 page printed to a PDF.
 * Rows are 50 apart from y 50, labels and values sit in columns at 0, 120, 240 and 360, and each
 * item takes a name row followed by a row of quantity, price and amount. A sale receipt is built
 * by Start, any AddItem calls and Finish, and prints only when Start came first. Texts turns the
 * last job into comparable strings, and the last test reads the PDF itself to check that no text
 * runs off the roll or into the next column.
 */
#include "counter/shop/receipts/Receipt.h"

#include <cmath>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "platform/printer/QtPrinterUnit.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// The separator is a run of "≈" as long as the roll allows (see EveryTextStaysOnTheRollAndInItsColumn).
const QString Separator = QStringLiteral("≈…≈");

// The printed texts as "x,y text", in the order they were drawn; a separator shows as Separator.
QStringList Texts(const QtPrinterUnit& printer)
{
    // Any text made only of ≈ signs counts as a separator, whatever its length.
    static const QRegularExpression separator(QStringLiteral("^≈+$"));
    QStringList texts;
    for (const PrintedItem& item : printer.LastJob()) {
        const QString text = separator.match(item.text).hasMatch() ? Separator : item.text;
        texts << QStringLiteral("%1,%2 %3").arg(item.x).arg(item.y).arg(text);
    }
    return texts;
}

class ReceiptTest : public ::testing::Test
{
protected:
    ReceiptHeader Header(const QString& cafe)
    {
        ReceiptHeader header;
        header.cafeName = cafe;
        header.cashier = QStringLiteral("小王");
        header.shift = QStringLiteral("12");
        // A fixed time and order number make the expected texts exact.
        header.printedAt = QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7));
        header.orderNumber = QStringLiteral("20261212090507123");
        return header;
    }

    TempProgramFolder folder;
    // Declared after folder and before printer, since each of the three is built from the one
    // before it.
    QString pdf = folder.FilePath(QStringLiteral("receipt.pdf"));
    QtPrinterUnit printer{pdf};
};

TEST_F(ReceiptTest, SaleReceiptRowsSitWhereTheLayoutPutsThem)
{
    Receipt receipt(printer);
    receipt.Start(Header({}));
    receipt.AddItem({1, QStringLiteral("可乐"), QStringLiteral("6901"), 2, QStringLiteral("瓶"), 3.5});
    // Total 2×3.5 = 7, paid 10, change 3; PaidTotalsText puts them into one closing text with a
    // line break.
    receipt.Finish(PaidTotalsText(QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("3")));

    EXPECT_EQ(printer.JobsPrinted(), 1);
    EXPECT_EQ(printer.PageWidth(), 580);
    EXPECT_EQ(printer.PageHeight(), 1000);
    EXPECT_TRUE(QFile::exists(pdf));
    // With no cafe name the cashier row comes first, at y 50; the item's number, name and barcode
    // sit at y 300, and its quantity with unit, price and amount at y 350.
    const QStringList expected = {
        QStringLiteral("0,50 收银员:"),
        QStringLiteral("120,50 小王"),
        QStringLiteral("240,50 班  次:"),
        QStringLiteral("360,50 12"),
        QStringLiteral("0,100 日  期:"),
        QStringLiteral("120,100 2026-12-12 09:05:07"),
        QStringLiteral("0,150 订单号:"),
        QStringLiteral("120,150 20261212090507123"),
        QStringLiteral("0,200 ") + Separator,
        QStringLiteral("0,250 商品名    数量    单价    小计"),
        QStringLiteral("0,300 1 可乐 6901"),
        QStringLiteral("150,350 2瓶"),
        QStringLiteral("280,350 3.5"),
        QStringLiteral("400,350 7"),
        QStringLiteral("0,400 ") + Separator,
        QStringLiteral("0,450 商品价格总计:7元\r\n实付:10元,找回:3元"),
    };
    EXPECT_EQ(Texts(printer), expected);
    for (const PrintedItem& item : printer.LastJob())
        EXPECT_EQ(item.points, 9);
}

TEST_F(ReceiptTest, CafeNameMovesTheCashierRowDown)
{
    Receipt receipt(printer);
    receipt.Start(Header(QStringLiteral("星空网吧")));
    receipt.Finish(QStringLiteral("x"));
    const QStringList texts = Texts(printer);
    ASSERT_GE(texts.size(), 2);
    // The cafe name takes the first row at x 180 and pushes every other row down by 50.
    EXPECT_EQ(texts[0], QStringLiteral("180,50 星空网吧"));
    EXPECT_EQ(texts[1], QStringLiteral("0,100 收银员:"));
}

TEST_F(ReceiptTest, ItemsWithoutAStartedReceiptPrintNothing)
{
    Receipt receipt(printer);
    receipt.AddItem({1, QStringLiteral("可乐"), QStringLiteral("6901"), 1, QStringLiteral("瓶"), 3});
    receipt.Finish(QStringLiteral("x"));
    // Finish without Start prints nothing and makes no PDF file.
    EXPECT_EQ(printer.JobsPrinted(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReceiptTest, OrderReceiptNumbersFromTheBottomWithoutCashierRow)
{
    const QList<ReceiptItem> listed = {
        {0, QStringLiteral("可乐"), QStringLiteral("6901"), 1, QStringLiteral("瓶"), 3.5},
        {0, QStringLiteral("雪碧"), QStringLiteral("6902"), 2, QStringLiteral("瓶"), 2},
    };
    // With an empty header the rows start at the date; the 0 indexes in the list are replaced by
    // numbers counted from its end, so 雪碧 is 1 at y 250 and 可乐 is 2 at y 350.
    PrintOrderReceipt(
        printer, {}, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QStringLiteral("n1"), listed, QStringLiteral("7.5"));
    const QStringList texts = Texts(printer);
    EXPECT_EQ(texts.first(), QStringLiteral("0,50 日  期:"));
    EXPECT_TRUE(texts.contains(QStringLiteral("0,250 1 雪碧 6902")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0,350 2 可乐 6901")));
    EXPECT_EQ(texts.last(), QStringLiteral("0,500 商品价格总计:7.5元"));
}

TEST_F(ReceiptTest, OrderReceiptOfAnEmptyListPrintsHeaderSeparatorsAndTotal)
{
    // With no items, the two separators sit in consecutive rows around the column heads.
    PrintOrderReceipt(
        printer, {}, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QStringLiteral("n1"), {}, QStringLiteral("0"));
    const QStringList expected = {
        QStringLiteral("0,50 日  期:"),
        QStringLiteral("120,50 2026-01-02 03:04:05"),
        QStringLiteral("0,100 订单号:"),
        QStringLiteral("120,100 n1"),
        QStringLiteral("0,150 ") + Separator,
        QStringLiteral("0,200 商品名    数量    单价    小计"),
        QStringLiteral("0,250 ") + Separator,
        QStringLiteral("0,300 商品价格总计:0元"),
    };
    EXPECT_EQ(Texts(printer), expected);
    EXPECT_EQ(printer.JobsPrinted(), 1);
}

TEST_F(ReceiptTest, EveryTextStaysOnTheRollAndInItsColumn)
{
    ReceiptHeader header = Header(QStringLiteral("星空网吧欢迎您光临本店饮料零食应有尽有"));
    header.cashier = QStringLiteral("欧阳小王大名鼎鼎");
    Receipt receipt(printer);
    receipt.Start(header);
    // 1200 × 123456.25 = 148147500, the amount passed below as both total and paid.
    receipt.AddItem({1, QStringLiteral("康师傅红烧牛肉面经典五连包大份"), QStringLiteral("6920152400012"), 1200,
                     QStringLiteral("袋装"), 123456.25});
    receipt.Finish(PaidTotalsText(QStringLiteral("148147500"), QStringLiteral("148147500"), QStringLiteral("0")));

    const PdfWords printed = ReadPdfWords(pdf);
    ASSERT_TRUE(printed.ok);
    bool barcodeWhole = false;
    for (const PdfWord& word : printed.words) {
        // Each word's left and right edges are compared on the layout's scale, with 0.5 of slack
        // either way.
        const double left = PointsToTenths(word.xMin);
        const double right = PointsToTenths(word.xMax);
        // On the 57 mm roll.
        EXPECT_GE(left, -0.5) << word.text.toStdString();
        EXPECT_LE(right, 570.5) << word.text.toStdString() << " ends at " << right;
        barcodeWhole = barcodeWhole || word.text == QStringLiteral("6920152400012");
        if (word.text.startsWith(QChar(0x2248))) {
            // The separator is as long as the roll allows: one more "≈" would not fit.
            const double perSign = (right - left) / double(word.text.size());
            EXPECT_GT(right + perSign, 570) << word.text.size();
        }
    }
    // Collects the words that start within 3 of a column's x.
    const auto startingAt = [&printed](int x) {
        QList<PdfWord> found;
        for (const PdfWord& word : printed.words) {
            if (std::abs(PointsToTenths(word.xMin) - x) <= 3)
                found << word;
        }
        return found;
    };
    // In its column: the cashier's name stops before "班  次:", the quantity before the price, the price
    // before the amount.
    const struct
    {
        int x;
        int nextColumn;
    } places[] = {{120, 240}, {150, 280}, {280, 400}};
    // The first word found at each column must end by the next column's x, even with the long
    // cashier name, quantity and price.
    for (const auto& place : places) {
        const QList<PdfWord> found = startingAt(place.x);
        ASSERT_FALSE(found.isEmpty()) << place.x;
        EXPECT_LE(PointsToTenths(found.front().xMax), place.nextColumn + 0.5) << found.front().text.toStdString();
    }
    // The barcode must come out as one word, neither cut nor pushed aside by the long name before
    // it.
    EXPECT_TRUE(barcodeWhole) << "the long name pushed the barcode off";
}

} // namespace
