/*
 * Tests QtPrinterUnit by printing into a PDF file and reading that file back, along with the items
 * the unit records for its last job. Page sizes are given in tenths of a millimetre and reach the
 * MediaBox in points: 570 x 700 is 57 x 70 mm, or 161.6 x 198.4 points, which reads back as 162
 * 198. One helper reads the MediaBox from the raw file, and another reads the heights at which
 * text is drawn.
 */
#include "platform/printer/QtPrinterUnit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QRegularExpression>

#include "tests/support/TempProgramFolder.h"

#include <zlib.h>

namespace {

// The page's MediaBox of a PDF file in points, as "w h".
QString MediaBoxOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 keeps every byte as one character, so the expression can scan binary parts too. Only
    // the first MediaBox is read, and both sides are rounded to whole points.
    const QString text = QString::fromLatin1(file.readAll());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)")).match(text);
    if (!match.hasMatch())
        return {};
    return QString::number(qRound(match.captured(1).toDouble())) + QLatin1Char(' ') +
           QString::number(qRound(match.captured(2).toDouble()));
}

// The heights at which text is really drawn into a PDF file, read from the file's content streams once
// inflated: each text block (BT ... ET, one per run of one font) starts at its place with "x y Td".
QSet<QString> DrawnTextHeights(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    QSet<QString> heights;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
        // Each "endstream" also contains "stream"; the three bytes before it tell it apart, and
        // such a match is skipped.
        if (at >= 3 && pdf.mid(at - 3, 3) == "end")
            continue;
        // The data starts after the keyword and its line end, which is either CRLF or LF.
        qsizetype begin = at + 6;
        if (pdf.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (pdf.mid(begin, 1) == "\n")
            begin += 1;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        // Each stream is treated as deflated. One that is not makes inflate return an error, which
        // ends the loop below.
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK)
            continue;
        QByteArray input = pdf.mid(begin, end - begin);
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = static_cast<uInt>(input.size());
        QByteArray output;
        char chunk[16384];
        int result = Z_OK;
        // inflate returns Z_OK while it makes progress and Z_STREAM_END at the end, so the loop
        // stops at the end or at any error. Each pass appends only the bytes written into chunk.
        while (result == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            result = inflate(&stream, Z_NO_FLUSH);
            output.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
        }
        inflateEnd(&stream);
        // Matches the flipped text matrix written right after the font, then the Td whose second
        // number is the line's height.
        const QRegularExpression start(
            QStringLiteral("(?:^|\\n)BT\\n[^\\n]*Tf 1 0 0 -1 0 0 Tm\\n(-?[0-9.]+) (-?[0-9.]+) Td"));
        // The result is a set, so runs drawn at the same height count once.
        for (auto match = start.globalMatch(QString::fromLatin1(output)); match.hasNext();)
            heights.insert(match.next().captured(2));
    }
    return heights;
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
    // The items come back in the order printed: the text, then the dashed line.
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
    // Neither print call opens a job, and EndJob without a job neither counts a job nor writes a
    // file.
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
    // 580 x 1000 tenths is 58 x 100 mm, about 164.4 x 283.46 points.
    EXPECT_EQ(MediaBoxOf(folder.FilePath(QStringLiteral("out.pdf"))), QStringLiteral("164 283"));
    // Two lines really drawn, one under the other; a text without a line break is one.
    EXPECT_EQ(DrawnTextHeights(folder.FilePath(QStringLiteral("out.pdf"))).size(), 2);
    // The second job writes over the same file, so the count that follows is for this text alone.
    printer.BeginJob(580, 1000);
    printer.PrintText(0, 50, QStringLiteral("商品价格总计:9元"));
    printer.EndJob();
    EXPECT_EQ(DrawnTextHeights(folder.FilePath(QStringLiteral("out.pdf"))).size(), 1);
}

} // namespace
