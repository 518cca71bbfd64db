/*
 * Checks that PrintShiftReport lays out a compact shift report at fixed coordinates and sizes the
 * page to its content. The fixture prints to a QtPrinterUnit backed by a PDF in a temporary
 * folder. The unit keeps each drawn item of the last job with its kind, position and text, and At
 * looks text up by exact position. Expected heights follow one pattern: 420 for the bare report,
 * 30 more per goods row and, with prizes on, 150 plus 30 per prize row.
 */
#include "counter/shop/reports/CompactReport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/printer/QtPrinterUnit.h"
#include "tests/support/TempProgramFolder.h"

namespace {

class CompactReportTest : public ::testing::Test
{
protected:
    QString At(int x, int y)
    {
        for (const PrintedItem& item : m_printer.LastJob())
            if (item.kind == PrintedItem::Kind::Text && item.x == x && item.y == y)
                return item.text;
        return QStringLiteral("<none>");
    }

    TempProgramFolder m_folder;
    QtPrinterUnit m_printer{m_folder.FilePath(QStringLiteral("report.pdf"))};
};

TEST_F(CompactReportTest, EmptyShiftWithoutPrizes)
{
    CompactReport report;
    report.soldTotal = QStringLiteral("0");
    report.amountTotal = QStringLiteral("0");
    PrintShiftReport(m_printer, report);
    EXPECT_EQ(m_printer.PageWidth(), 570);
    EXPECT_EQ(m_printer.PageHeight(), 420);
    EXPECT_EQ(At(10, 180), QStringLiteral("值 班 人:"));
    EXPECT_EQ(At(200, 180), QString());
    EXPECT_EQ(At(10, 295), QStringLiteral("商品销售总计:0,销售金额总计:0元"));
}

TEST_F(CompactReportTest, GoodsAndPrizesInTheirPlaces)
{
    CompactReport report;
    report.operatorName = QStringLiteral("张三");
    report.goods = {{"可乐", "2", "5", "20"}, {"雪碧", "1", "3", "9"}, {"果汁", "1", "4", "5"}};
    report.soldTotal = QStringLiteral("4");
    report.amountTotal = QStringLiteral("12");
    report.withPrizes = true;
    report.prizes = {{"可乐", "2.5", "1", "2.5"}, {"雪碧", "3", "2", "6"}};
    report.prizeCountTotal = QStringLiteral("3");
    report.prizeAmountTotal = QStringLiteral("8.5");
    PrintShiftReport(m_printer, report);
    // 720 = 420 + 30 × 3 goods rows + 150 for the prize section + 30 × 2 prize rows.
    EXPECT_EQ(m_printer.PageHeight(), 720);
    EXPECT_EQ(At(392, 340), QStringLiteral("5"));
    // The totals line sits 90 below its place in the empty report (295), one 30-point step per
    // goods row.
    EXPECT_EQ(At(10, 385), QStringLiteral("商品销售总计:4,销售金额总计:12元"));
    // As many "=" on each side as the roll allows.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(=+) 抽奖表 \\1$")).match(At(10, 430)).hasMatch())
        << At(10, 430).toStdString();
    EXPECT_EQ(At(20, 460), QStringLiteral("奖品名称           单价   奖励   总价"));
    EXPECT_EQ(At(238, 490), QStringLiteral("2.5"));
    EXPECT_EQ(At(10, 565), QStringLiteral("奖品数量总计:3,奖品金额总计:8.5元"));

    // withPrizes stays true, so the prize section is still drawn and shows a placeholder instead
    // of rows.
    report.prizes.clear();
    PrintShiftReport(m_printer, report);
    EXPECT_EQ(At(218, 460), QStringLiteral("无抽奖记录"));
}

} // namespace
