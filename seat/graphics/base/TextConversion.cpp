/*
 * Converts between the library's GBK byte texts and GDI+'s UTF-16, and between GUIDs and their
 * registry-form texts by way of those conversions.
 */
#include "seat/graphics/base/TextConversion.h"

#include <QString>

#include "common/GbkCodec.h"
#include "seat/winapi/imaging/images/GpGuids.h"

QByteArray TextToWide(const QByteArray& text)
{
    // Only the bytes before the first zero are decoded: "ab\0cd" becomes "ab", four bytes of
    // UTF-16 plus two zero bytes, six in all.
    const qsizetype end = text.indexOf('\0');
    const QString decoded = Gbk::Decode(end < 0 ? text : text.left(end));
    QByteArray wide(reinterpret_cast<const char*>(decoded.utf16()), decoded.size() * 2);
    wide.append(2, '\0');
    return wide;
}

QByteArray WideToText(const char16_t* wide)
{
    if (!wide) {
        return QByteArray();
    }
    return Gbk::Encode(QString::fromUtf16(wide));
}

QByteArray GuidToText(const Guid& guid)
{
    // 39 units hold the 38-character braced form and its terminating zero.
    char16_t buffer[39] = {};
    StringFromGuid(guid, buffer, 39);
    return WideToText(buffer);
}

Guid GuidFromText(const QByteArray& text)
{
    Guid guid;
    // The temporary wide text lives until the end of the full expression, so the pointer stays
    // valid during the parse.
    GuidFromString(WidePointer(TextToWide(text)), &guid);
    return guid;
}
