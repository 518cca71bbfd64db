/*
 * Builds the data: address through which a written document reaches the browser engine, and
 * measures it. The length is counted without encoding, so WrittenDocumentFits can test it against
 * MaxEngineAddressLength cheaply.
 */
#include "seat/graphics/browser/WrittenDocument.h"

#include <QByteArray>

namespace {

// What the engine puts in front of the page's bytes.
constexpr char Prefix[] = "data:text/html;charset=UTF-8,";

// The bytes toPercentEncoding keeps by default; any other byte becomes three characters.
bool Unreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

QUrl WrittenDocumentAddress(const QString& html)
{
    return QUrl(QString::fromLatin1(QByteArray(Prefix) + html.toUtf8().toPercentEncoding()));
}

qsizetype WrittenDocumentAddressLength(const QString& html)
{
    const QByteArray bytes = html.toUtf8();
    // sizeof counts the closing null. For "a b" this gives 29 + 1 + 3 + 1 = 34.
    qsizetype length = sizeof Prefix - 1;
    for (const char c : bytes)
        length += Unreserved(c) ? 1 : 3;
    return length;
}

bool WrittenDocumentFits(const QString& html)
{
    return WrittenDocumentAddressLength(html) <= MaxEngineAddressLength;
}
