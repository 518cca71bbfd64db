/*
 * Reads the words of a PDF by running pdftotext -bbox and parsing its output with two regular
 * expressions. The scan always takes whichever tag, page or word, comes first from the current
 * position. A page tag advances the page index, and the first one also records the page size. A
 * word takes the current page index and its text with entities decoded. PointsToTenths converts
 * the boxes' points to the printouts' unit.
 */
#include "tests/support/PdfWords.h"

#include <QProcess>
#include <QRegularExpression>

PdfWords ReadPdfWords(const QString& pdfPath)
{
    PdfWords result;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // The tool may fail to start, not finish within 30 s, crash or exit nonzero; in every such
    // case ok stays false.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return result;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pageTag(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    // The index starts at -1 so that the first page tag makes it 0. ok then requires at least one
    // page.
    int page = -1;
    qsizetype at = 0;
    while (true) {
        const QRegularExpressionMatch nextPage = pageTag.match(html, at);
        const QRegularExpressionMatch nextWord = wordTag.match(html, at);
        if (!nextWord.hasMatch() && !nextPage.hasMatch())
            break;
        // The earlier match wins, so pages and words are taken in document order.
        if (nextPage.hasMatch() && (!nextWord.hasMatch() || nextPage.capturedStart() < nextWord.capturedStart())) {
            if (++page == 0) {
                result.pageWidth = nextPage.captured(1).toDouble();
                result.pageHeight = nextPage.captured(2).toDouble();
            }
            at = nextPage.capturedEnd();
            continue;
        }
        PdfWord word;
        word.page = page;
        word.xMin = nextWord.captured(1).toDouble();
        word.yMin = nextWord.captured(2).toDouble();
        word.xMax = nextWord.captured(3).toDouble();
        word.yMax = nextWord.captured(4).toDouble();
        // &amp; is decoded last, so "&amp;lt;" becomes "&lt;" and not "<".
        word.text = nextWord.captured(5)
                        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        result.words.append(word);
        at = nextWord.capturedEnd();
    }
    result.ok = page >= 0;
    return result;
}

double PointsToTenths(double points)
{
    // A point is 1/72 inch, which is 254 tenths of a millimetre. For example, 72 points give 254,
    // that is 25.4 mm.
    return points * 254.0 / 72.0;
}
