#pragma once

#include <QList>
#include <QString>

// A word of a PDF as its text layer has it, with its box in points from the page's top left corner.
struct PdfWord
{
    int page = 0;
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

struct PdfWords
{
    bool ok = false;        // false when the file could not be read
    double pageWidth = 0;   // of the first page, in points
    double pageHeight = 0;
    QList<PdfWord> words;   // in reading order
};

// Reads back the words of a printed PDF and where they stand (poppler's pdftotext -bbox), so that a test
// sees the real output: what lies past the paper's edge or runs into the next column.
PdfWords ReadPdfWords(const QString& pdfPath);

// Points to tenths of a millimetre, the printouts' unit.
double PointsToTenths(double points);
