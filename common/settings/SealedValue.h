#pragma once

#include <QByteArrayView>
#include <QString>

// The stored form of a counter setting: the text's GBK bytes, enciphered with RC4 and written as one line
// of Base64. No initialisation vector, salt, length or checksum: the form is fixed by the settings files
// already in use, and it keeps values from being read at a glance rather than keeping them secret.
namespace SealedValue {

// The cipher key, which is also the name of the section that holds the sealed keys. It is part of the file
// format: changing it makes every stored value read as its default.
inline constexpr char kKey[] = "qvz";

// The stored form of `text`; the empty text seals to the empty value.
QString Seal(const QString& text, QByteArrayView key = kKey);

// The text of a stored value, up to its first zero byte. A value that is not Base64 and a value that
// deciphers to nothing both give the empty text, which the readers take as "no value".
QString Unseal(QStringView stored, QByteArrayView key = kKey);

} // namespace SealedValue
