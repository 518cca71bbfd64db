#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Reads back what a workbook file holds, for tests of the spreadsheet export: the .xlsx zip is opened through the
// spreadsheet layer's zip reader and the first sheet's XML read. Not a general reader: only what our writer produces.
struct XlsxSheet
{
    bool valid = false;           // the file could be read as a workbook
    QMap<QString, QString> cells; // by address in lower case ("a1") -> text
    bool allText = true;          // every cell is a string whose format is text ("@")
};

XlsxSheet ReadFirstSheet(const QString& path);
