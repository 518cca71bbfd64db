/*
 * Reads a phrase list as GBK text and returns one entry per line. An unreadable or empty file
 * gives an empty list.
 */
#include "seat/app/pages/PhraseFile.h"

#include <QFile>

#include "common/GbkCodec.h"

QStringList ReadPhraseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = Gbk::Decode(file.readAll());
    if (text.isEmpty())
        return {};
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // A final line break leaves one trailing empty entry, and this removes it. Example:
    // "a\r\nb\r\n" splits into a, b and an empty entry, and only a and b are returned.
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}
