#include "tests/support/XlsxReader.h"

#include <zlib.h>

#include <QFile>
#include <QList>
#include <QSet>
#include <QXmlStreamReader>

namespace {

quint32 Read32(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || at + 4 > bytes.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 Read16(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || at + 2 > bytes.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

QByteArray Inflate(const QByteArray& data, quint32 size)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

QByteArray ZipMember(const QByteArray& zip, const QString& name)
{
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return {};
    const quint16 count = Read16(zip, end + 10);
    qsizetype entry = Read32(zip, end + 16);
    for (int i = 0; i < count && Read32(zip, entry) == 0x02014b50; ++i) {
        const quint16 method = Read16(zip, entry + 10);
        const quint32 packed = Read32(zip, entry + 20);
        const quint32 size = Read32(zip, entry + 24);
        const quint16 nameLength = Read16(zip, entry + 28);
        const qsizetype next = entry + 46 + nameLength + Read16(zip, entry + 30) + Read16(zip, entry + 32);
        if (zip.mid(entry + 46, nameLength) == name.toUtf8()) {
            const qsizetype local = Read32(zip, entry + 42);
            const qsizetype data = local + 30 + Read16(zip, local + 26) + Read16(zip, local + 28);
            const QByteArray stored = zip.mid(data, packed);
            return method == 0 ? stored : Inflate(stored, size);
        }
        entry = next;
    }
    return {};
}

XlsxSheet ReadFirstSheet(const QString& path)
{
    XlsxSheet sheet;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sheet;
    const QByteArray zip = file.readAll();
    const QByteArray xml = ZipMember(zip, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (xml.isEmpty())
        return sheet;
    sheet.valid = true;

    QList<QString> strings;
    QXmlStreamReader shared(ZipMember(zip, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd()) {
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"si")
            strings.append(QString());
        else if (shared.isStartElement() && shared.name() == u"t" && !strings.isEmpty())
            strings.last() += shared.readElementText();
    }
    // The styles whose number format is text: built-in format 49, or a format of its own whose code is "@".
    QSet<int> textStyles;
    QSet<QString> textFormats{QStringLiteral("49")};
    QXmlStreamReader styles(ZipMember(zip, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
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
        while (!(cells.isEndElement() && cells.name() == u"c") && !cells.atEnd()) {
            cells.readNext();
            if (cells.isStartElement() && cells.name() == u"v")
                value = cells.readElementText();
        }
        if ((!isString && !value.isEmpty()) || !textStyles.contains(style))
            sheet.allText = false;
        sheet.cells.insert(address, isString ? strings.value(value.toInt()) : value);
    }
    return sheet;
}
