/*
 * Reads an .xlsx back in three XML passes: shared strings into an index list, styles into the set
 * of text-format style indexes, then the first sheet's cells into the address map. Without a
 * readable file or sheet1.xml, valid stays false.
 */
#include "tests/support/XlsxReader.h"

#include "platform/spreadsheet/ZipMembers.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <QXmlStreamReader>

XlsxSheet ReadFirstSheet(const QString& path)
{
    XlsxSheet sheet;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sheet;
    const QByteArray zip = file.readAll();
    const QByteArray xml = ZipMembers::Member(zip, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (xml.isEmpty())
        return sheet;
    sheet.valid = true;

    QList<QString> strings;
    QXmlStreamReader shared(ZipMembers::Member(zip, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd()) {
        // Each si opens a new entry and later t runs are appended to it, so rich text split into
        // runs reads as one string.
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"si")
            strings.append(QString());
        else if (shared.isStartElement() && shared.name() == u"t" && !strings.isEmpty())
            strings.last() += shared.readElementText();
    }
    // The styles whose number format is text: built-in format 49, or a format of its own whose code is "@".
    QSet<int> textStyles;
    QSet<QString> textFormats{QStringLiteral("49")};
    QXmlStreamReader styles(ZipMembers::Member(zip, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    // Counts xf entries only inside cellXfs, so the count matches the s index a cell refers to;
    // custom text formats must already be collected when their xf is read.
    int xf = 0;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == u"numFmt" &&
            styles.attributes().value(QLatin1String("formatCode")) == u"@")
            textFormats.insert(styles.attributes().value(QLatin1String("numFmtId")).toString());
        else if (styles.isStartElement() && styles.name() == u"cellXfs")
            inCellXfs = true;
        else if (styles.isEndElement() && styles.name() == u"cellXfs")
            inCellXfs = false;
        else if (inCellXfs && styles.isStartElement() && styles.name() == u"xf") {
            if (textFormats.contains(styles.attributes().value(QLatin1String("numFmtId")).toString()))
                textStyles.insert(xf);
            ++xf;
        }
    }

    QXmlStreamReader cells(xml);
    while (!cells.atEnd()) {
        if (cells.readNext() != QXmlStreamReader::StartElement || cells.name() != u"c")
            continue;
        const QString address = cells.attributes().value(QLatin1String("r")).toString().toLower();
        const bool isString = cells.attributes().value(QLatin1String("t")) == u"s";
        const int style = cells.attributes().value(QLatin1String("s")).toInt();
        QString value;
        // Walks to this cell's end tag, keeping the text of its v; a cell with no v keeps an empty
        // value.
        while (!(cells.isEndElement() && cells.name() == u"c") && !cells.atEnd()) {
            cells.readNext();
            if (cells.isStartElement() && cells.name() == u"v")
                value = cells.readElementText();
        }
        // allText clears on any non-string cell with a value, or on any cell whose style lacks a
        // text format; for example, a shared-string cell with s 0 fails when xf 0 has numFmtId 0.
        if ((!isString && !value.isEmpty()) || !textStyles.contains(style))
            sheet.allText = false;
        // An out-of-range shared index gives an empty string.
        sheet.cells.insert(address, isString ? strings.value(value.toInt()) : value);
    }
    return sheet;
}
