/*
 * Checks the printed handover sheet: its page size, where each text lands, and that nothing runs
 * off the roll. Lines and Wins put order and prize rows for a shift number into the database.
 * Sheet builds the form values with the chosen detail sections, and PrintHandover prints one shift
 * to a printer that writes a PDF. At reads the last job back by position, while the last test
 * reads the words from the PDF file itself.
 */
#include "counter/shop/shifts/HandoverSheet.h"

#include <cmath>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/printer/QtPrinterUnit.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class HandoverSheetTest : public ::testing::Test
{
protected:
    void Lines(int count, int shift)
    {
        // Each line sells 2 at 2.5, which is 5 a line. The names are numbered so the rows can be
        // told apart.
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(m_database->Execute(
                QStringLiteral("INSERT INTO [order] (spm,sl,price,dw,sty,bc) VALUES (?,2,2.5,'瓶',1,?)"),
                {QStringLiteral("可乐%1").arg(i), shift}));
    }

    void Wins(int count, int shift)
    {
        // Each row is one prize priced 3, with yl set to 1.
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(m_database->Execute(
                QStringLiteral("INSERT INTO gift (jp,sl,jg,dw,yl,bc) VALUES ('雪碧',1,3,'瓶',1,?)"), {shift}));
    }

    HandoverSheet Sheet(bool goods, bool prizes)
    {
        HandoverSheet sheet;
        // When print is false, PrintHandover prints no job, as EmptySectionsAndNoSheet checks.
        sheet.print = true;
        sheet.goodsDetails = goods;
        sheet.prizeDetails = prizes;
        // The last test replaces summary[0] with a date and time to check that the time prints as
        // one word.
        sheet.summary = {QStringLiteral("s0"), QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("7"),
                         QStringLiteral("100元"), QStringLiteral("50元"), QStringLiteral("10元")};
        sheet.nextCashier = QStringLiteral("李四");
        sheet.shiftCash = QStringLiteral("150");
        sheet.prizes = QStringLiteral("10");
        sheet.handedIn = QStringLiteral("40");
        sheet.leftInTill = QStringLiteral("100");
        return sheet;
    }

    // "=== title ===", with as many "=" on each side as the roll allows.
    static bool IsBanner(const QString& text, const QString& title)
    {
        // Both runs of = are captured, so the check can require them to be equal, which means the
        // title is centred.
        const QRegularExpression banner(QStringLiteral("^(=+) ") + QRegularExpression::escape(title) +
                                        QStringLiteral(" (=+)$"));
        const QRegularExpressionMatch match = banner.match(text);
        return match.hasMatch() && match.captured(1) == match.captured(2);
    }

    QString At(int x, int y)
    {
        for (const PrintedItem& item : m_printer.LastJob())
            if (item.x == x && item.y == y)
                return item.text;
        return QStringLiteral("<none>");
    }

    TempProgramFolder m_folder;
    TestDatabase m_database;
    QtPrinterUnit m_printer{m_folder.FilePath(QStringLiteral("sheet.pdf"))};
};

TEST_F(HandoverSheetTest, PaperLengthFollowsTheDetails)
{
    // Shift 7 gets two goods lines and three wins. The four lines of shift 8 must not lengthen its
    // sheet.
    Lines(2, 7);
    Wins(3, 7);
    Lines(4, 8); // another shift
    const struct
    {
        bool goods;
        bool prizes;
        int length;
    } cases[] = {{false, false, 490}, {true, false, 580 + 60}, {false, true, 520 + 90}, {true, true, 610 + 150}};
    for (const auto& c : cases) {
        PrintHandover(m_printer, *m_database, 7, Sheet(c.goods, c.prizes));
        EXPECT_EQ(m_printer.PageWidth(), 570);
        EXPECT_EQ(m_printer.PageHeight(), c.length) << c.goods << c.prizes;
    }
    // Every print call makes one job.
    EXPECT_EQ(m_printer.JobsPrinted(), 4);
}

TEST_F(HandoverSheetTest, SummaryAndGoodsLinesStandInTheirPlaces)
{
    Lines(3, 7);
    PrintHandover(m_printer, *m_database, 7, Sheet(true, false));
    // 580 + 3 lines × 30.
    EXPECT_EQ(m_printer.PageHeight(), 670);
    EXPECT_TRUE(IsBanner(At(10, 30), QStringLiteral("交班明细"))) << At(10, 30).toStdString();
    EXPECT_EQ(At(10, 270), QStringLiteral("本次交班给"));
    EXPECT_EQ(At(240, 270), QStringLiteral("李四"));
    EXPECT_EQ(At(240, 390), QStringLiteral("100"));
    EXPECT_TRUE(IsBanner(At(10, 420), QStringLiteral("商品销售"))) << At(10, 420).toStdString();
    EXPECT_EQ(At(10, 450), QStringLiteral("商品名称           销售   单价   总价"));
    EXPECT_EQ(At(10, 480), QStringLiteral("可乐0"));
    // y 540 is the third goods line, since each line sits 30 below the one before, starting at
    // 480. Its columns are at x 230, 310 and 386, and the total is 2 × 2.5 = 5.
    EXPECT_EQ(At(230, 540), QStringLiteral("2瓶"));
    EXPECT_EQ(At(310, 540), QStringLiteral("2.5"));
    EXPECT_EQ(At(386, 540), QStringLiteral("5"));
    // 3 lines × 2 = 6 sold, and 3 × 5 = 15.
    EXPECT_EQ(At(10, 570), QStringLiteral("销售数量总计: 6 ,商品金额总计:15元"));
}

TEST_F(HandoverSheetTest, EmptySectionsAndNoSheet)
{
    PrintHandover(m_printer, *m_database, 7, Sheet(true, true));
    // An empty section prints a placeholder at x 218 instead of rows, and the next banner follows
    // 30 below it.
    EXPECT_EQ(At(218, 450), QStringLiteral("无销售记录"));
    EXPECT_TRUE(IsBanner(At(10, 480), QStringLiteral("领奖记录"))) << At(10, 480).toStdString();
    EXPECT_EQ(At(218, 510), QStringLiteral("无抽奖记录"));

    PrintHandover(m_printer, *m_database, 7, Sheet(false, true));
    // Without goods, the prize banner moves up to y 420, where the goods banner stood.
    EXPECT_TRUE(IsBanner(At(10, 420), QStringLiteral("领奖记录"))) << At(10, 420).toStdString();

    HandoverSheet off = Sheet(true, true);
    off.print = false;
    const int jobs = m_printer.JobsPrinted();
    PrintHandover(m_printer, *m_database, 7, off);
    // With print false, the job count does not move.
    EXPECT_EQ(m_printer.JobsPrinted(), jobs);
}

TEST_F(HandoverSheetTest, EveryTextStaysOnTheRollAndInItsColumn)
{
    // A long name, a four-digit count and a large price push against the column widths.
    EXPECT_TRUE(m_database->Execute(
        QStringLiteral("INSERT INTO [order] (spm,sl,price,dw,sty,bc) VALUES (?,1200,123456.25,'袋装',1,7)"),
        {QStringLiteral("康师傅红烧牛肉面经典五连包大份")}));
    Wins(1, 7);
    HandoverSheet sheet = Sheet(true, true);
    sheet.summary[0] = QStringLiteral("2026-12-12 09:05:07");
    PrintHandover(m_printer, *m_database, 7, sheet);

    // The PDF gives the real extent of each word, which At cannot show.
    const PdfWords printed = ReadPdfWords(m_folder.FilePath(QStringLiteral("sheet.pdf")));
    ASSERT_TRUE(printed.ok);
    // Converted back to the sheet's units, the page must be 570 wide, within 2.
    EXPECT_NEAR(PointsToTenths(printed.pageWidth), 570, 2);
    int banners = 0;
    for (const PdfWord& word : printed.words) {
        // Every word must lie between 0 and 570, with half a unit of slack.
        EXPECT_GE(PointsToTenths(word.xMin), -0.5) << word.text.toStdString();
        EXPECT_LE(PointsToTenths(word.xMax), 570.5) << word.text.toStdString();
        banners += word.text.startsWith(QLatin1Char('=')) ? 1 : 0;
    }
    EXPECT_EQ(banners, 6) << "both sides of three banners";
    // The goods line's name, quantity and price stop before the next column; the time stays whole.
    const struct
    {
        int x;
        int nextColumn;
    } places[] = {{10, 230}, {230, 310}, {310, 386}};
    bool timeWhole = false;
    for (const PdfWord& word : printed.words) {
        // The time must come out as one word, neither split nor cut.
        timeWhole = timeWhole || word.text == QStringLiteral("09:05:07");
        if (!word.text.startsWith(QStringLiteral("康师傅")) && !word.text.startsWith(QStringLiteral("1200")) &&
            !word.text.startsWith(QStringLiteral("123456")))
            continue;
        for (const auto& place : places) {
            // A word belongs to a column when it starts within 3 of that column's x.
            if (std::abs(PointsToTenths(word.xMin) - place.x) <= 3) {
                EXPECT_LE(PointsToTenths(word.xMax), place.nextColumn + 0.5) << word.text.toStdString();
            }
        }
    }
    EXPECT_TRUE(timeWhole);
}

} // namespace
