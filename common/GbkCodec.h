#pragma once

#include <QByteArray>
#include <QString>

// The one codec between our QStrings and the GBK bytes of the wire and the text files.
// Neither direction ever throws: a byte sequence that is not GBK decodes to U+FFFD, and a character
// that GBK cannot hold encodes as '?'. Safe to call from any thread.
namespace Gbk {

QString Decode(const char* data, qsizetype size);
QString Decode(const QByteArray& bytes);
QByteArray Encode(const QString& text);

// True when GBK holds every character of `text`, so that Encode gives it back unchanged and no two such
// texts encode alike. User names and passwords are checked with it before they are stored or hashed.
bool CanEncode(const QString& text);

} // namespace Gbk
