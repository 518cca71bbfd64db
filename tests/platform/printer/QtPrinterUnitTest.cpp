#include "platform/printer/QtPrinterUnit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "tests/support/TempProgramFolder.h"

namespace {

// The page's MediaBox of a PDF file in points, as "w h".
QString MediaBoxOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)")).match(text);
    if (!match.hasMatch())
        return {};
    return QString::number(qRound(match.captured(1).toDouble())) + QLatin1Char(' ') +
           QString::number(qRound(match.captured(2).toDouble()));
}

TEST(QtPrinterUnitTest, PrintsACustomPageIntoThePdfWithItsItems)
{
    TempProgramFolder folder;
    const QString pdf = folder.FilePath(QStringLiteral("out.pdf"));
    QtPrinterUnit printer(pdf);
    printer.BeginJob(570, 700);
    printer.SetFont({}, 9);
    printer.PrintText(190, 40, QStringLiteral("颁奖凭证"));
    printer.SetPenStyle(PrinterUnit::PenStyle::Dashed);
    printer.PrintLine(0, 630, 580, 630);
    printer.EndJob();

    EXPECT_EQ(printer.JobsPrinted(), 1);
    // 57 x 70 mm in points (1/72 inch).
    EXPECT_EQ(MediaBoxOf(pdf), QStringLiteral("162 198"));
    ASSERT_EQ(printer.LastJob().size(), 2u);
    EXPECT_EQ(printer.LastJob()[0].text, QStringLiteral("颁奖凭证"));
    EXPECT_EQ(printer.LastJob()[0].x, 190);
    EXPECT_EQ(printer.LastJob()[0].y, 40);
    EXPECT_TRUE(printer.LastJob()[1].dashed);
}

TEST(QtPrinterUnitTest, NothingPrintsWithoutAJob)
{
    TempProgramFolder folder;
    const QString pdf = folder.FilePath(QStringLiteral("out.pdf"));
    QtPrinterUnit printer(pdf);
    printer.PrintText(0, 0, QStringLiteral("x"));
    printer.PrintLine(0, 0, 10, 10);
    printer.EndJob();
    EXPECT_EQ(printer.JobsPrinted(), 0);
    EXPECT_TRUE(printer.LastJob().empty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(QtPrinterUnitTest, MultiLineTextIsOneItemOnSeveralLines)
{
    TempProgramFolder folder;
    QtPrinterUnit printer(folder.FilePath(QStringLiteral("out.pdf")));
    printer.BeginJob(580, 1000);
    printer.PrintText(0, 50, QStringLiteral("商品价格总计:9元\r\n实付:10元,找回:1元"));
    printer.EndJob();
    ASSERT_EQ(printer.LastJob().size(), 1u);
    EXPECT_EQ(MediaBoxOf(folder.FilePath(QStringLiteral("out.pdf"))), QStringLiteral("164 283"));
}

} // namespace
