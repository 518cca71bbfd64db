/*
 * Checks the width-fitting helpers against the printer unit's own TextWidth, so a result that
 * passes also fits when it is drawn. The fixture opens a 570 x 400 job with a 7-point font,
 * printing into a PDF in a temporary folder, and ends the job when the test ends.
 */
#include "platform/printer/FitText.h"

#include <gtest/gtest.h>

#include "platform/printer/QtPrinterUnit.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TempProgramFolder.h"

namespace {

class FitTextTest : public ::testing::Test
{
protected:
    FitTextTest()
    {
        printer.BeginJob(570, 400);
        printer.SetFont(QStringLiteral("宋体"), 7);
    }
    ~FitTextTest() override { printer.EndJob(); }

    // Declared first, so the folder exists before pdf and printer are built from it, and it is
    // removed only after the printer is gone.
    TempProgramFolder folder;
    QString pdf = folder.FilePath(QStringLiteral("fit.pdf"));
    QtPrinterUnit printer{pdf};
};

TEST_F(FitTextTest, CutsOnlyWhatDoesNotFit)
{
    const QString name = QStringLiteral("康师傅红烧牛肉面经典五连包");
    const int whole = printer.TextWidth(name);
    ASSERT_GT(whole, 0);
    // A width equal to the text's own width is enough: the text comes back uncut.
    EXPECT_EQ(CutToWidth(printer, name, whole), name);

    const QString cut = CutToWidth(printer, name, whole / 2);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    // chopped(1) drops the ellipsis, and what is left must be a beginning of the name.
    EXPECT_TRUE(name.startsWith(cut.chopped(1)));
    EXPECT_LE(printer.TextWidth(cut), whole / 2);
    // The longest beginning that fits: one character more would not.
    EXPECT_GT(printer.TextWidth(name.left(cut.size()) + QChar(0x2026)), whole / 2);

    // No room even for "…": nothing.
    EXPECT_EQ(CutToWidth(printer, name, 1), QString());
}

TEST_F(FitTextTest, SeparatorsAndBannersAreAsLongAsTheWidthAllows)
{
    const int sign = printer.TextWidth(QStringLiteral("="));
    ASSERT_GT(sign, 0);
    EXPECT_EQ(RepeatToWidth(printer, QLatin1Char('='), 5, 1000), QStringLiteral("====="));
    // 100 signs would pass a width of 300, so the run stops at the most that fit.
    const QString run = RepeatToWidth(printer, QLatin1Char('='), 100, 300);
    EXPECT_LE(printer.TextWidth(run), 300);
    EXPECT_GT(printer.TextWidth(run + QLatin1Char('=')), 300);

    const QString banner = BannerToWidth(printer, QLatin1Char('='), 19, QStringLiteral("交班明细"), 300);
    // The first space ends the left run of signs, so its index is that run's length.
    const qsizetype sides = banner.indexOf(QLatin1Char(' '));
    ASSERT_GT(sides, 0) << banner.toStdString();
    EXPECT_EQ(banner, QString(sides, QLatin1Char('=')) + QStringLiteral(" 交班明细 ") + QString(sides, QLatin1Char('=')));
    EXPECT_LE(printer.TextWidth(banner), 300);
    // One more sign on each side would pass the width.
    EXPECT_GT(printer.TextWidth(banner + QStringLiteral("==")), 300);
    // Too narrow for any "=": the title alone, cut.
    const int narrow = printer.TextWidth(QStringLiteral("交班"));
    EXPECT_EQ(BannerToWidth(printer, QLatin1Char('='), 19, QStringLiteral("交班明细"), narrow),
              CutToWidth(printer, QStringLiteral("交班明细"), narrow));
}

TEST_F(FitTextTest, PrintCutKeepsEveryLineBeforeItsRightEdge)
{
    PrintCut(printer, 100, 50, QStringLiteral("商品价格总计:1234567890元\r\n实付:1234567890元,找回:0元"), 250);
    // The job is ended here so that the PDF is written before it is read.
    printer.EndJob();
    const PdfWords printed = ReadPdfWords(pdf);
    ASSERT_TRUE(printed.ok);
    ASSERT_EQ(printed.words.size(), 2);
    for (const PdfWord& word : printed.words) {
        // Both lines start at x 100 to within a tenth. Each ends at most half a tenth past 250,
        // which allows for rounding the points back.
        EXPECT_NEAR(PointsToTenths(word.xMin), 100, 1);
        EXPECT_LE(PointsToTenths(word.xMax), 250.5) << word.text.toStdString();
        EXPECT_TRUE(word.text.endsWith(QChar(0x2026))) << word.text.toStdString();
    }
}

} // namespace
