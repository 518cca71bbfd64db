/*
 * Reads and builds the bare values of message bodies. The int32 reader copies whatever of the four
 * bytes exist into a zeroed buffer before converting. The text readers stop at the first zero byte
 * and decode through Gbk.
 */
#include "common/protocol/SeatBody.h"

#include <cstring>

#include <QtEndian>

#include "common/GbkCodec.h"

qint32 BodyInt32At(QByteArrayView body, qsizetype offset)
{
    char bytes[4] = {0, 0, 0, 0};
    // Example: a 6-byte body read at offset 4 copies two bytes, 01 02, and the upper two stay
    // zero, giving 0x0201 = 513.
    if (offset >= 0 && offset < body.size())
        std::memcpy(bytes, body.data() + offset, static_cast<size_t>(std::min<qsizetype>(4, body.size() - offset)));
    return qFromLittleEndian<qint32>(bytes);
}

QByteArrayView BodyTextBytesAt(QByteArrayView body, qsizetype offset)
{
    if (offset < 0 || offset >= body.size())
        return {};
    const QByteArrayView rest = body.sliced(offset);
    const void* zero = std::memchr(rest.data(), 0, static_cast<size_t>(rest.size()));
    if (!zero)
        return rest;
    return rest.first(static_cast<const char*>(zero) - rest.data());
}

QString BodyTextAt(QByteArrayView body, qsizetype offset)
{
    const QByteArrayView text = BodyTextBytesAt(body, offset);
    return Gbk::Decode(text.data(), text.size());
}

QByteArray Int32Body(qint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

QByteArray TextBody(const QString& text)
{
    return Gbk::Encode(text);
}
