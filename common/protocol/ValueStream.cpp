/*
 * Writes and reads ValueStream bytes. The writer appends each value's little-endian bytes, or its
 * terminated GBK text, to one growing buffer. The reader walks its data with a position: each
 * ReadOne either advances by exactly what it consumed or returns false, and Read and ReadKinds
 * restore the position when a call fails. Write and ReadKinds map StreamValue alternatives and
 * ValueKind onto the same typed overloads, so each kind has one encoding on both sides.
 */
#include "common/protocol/ValueStream.h"

#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include <QtEndian>

#include "common/GbkCodec.h"

namespace {

// Converts into a stack buffer of the type's width, so one template serves every number kind,
// float and double included.
template <typename T> void AppendLittleEndian(QByteArray& bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian<T>(value, raw);
    bytes.append(raw, sizeof(T));
}

} // namespace

void ValueStreamWriter::WriteByte(quint8 value)
{
    m_bytes.append(static_cast<char>(value));
}

void ValueStreamWriter::WriteShort(qint16 value)
{
    AppendLittleEndian(m_bytes, value);
}

void ValueStreamWriter::WriteInt32(qint32 value)
{
    AppendLittleEndian(m_bytes, value);
}

void ValueStreamWriter::WriteInt64(qint64 value)
{
    AppendLittleEndian(m_bytes, value);
}

void ValueStreamWriter::WriteFloat(float value)
{
    AppendLittleEndian(m_bytes, value);
}

void ValueStreamWriter::WriteDouble(double value)
{
    AppendLittleEndian(m_bytes, value);
}

void ValueStreamWriter::WriteBool(bool value)
{
    // A bool takes 4 bytes as an int32, and the reader treats any nonzero value as true.
    WriteInt32(value ? 1 : 0);
}

void ValueStreamWriter::WriteDateTime(OleDate value)
{
    WriteDouble(value.days);
}

void ValueStreamWriter::WriteText(const QString& text)
{
    // A zero byte inside the text would end it early on the reading side and shift every later value.
    const QByteArray gbk = Gbk::Encode(text);
    // Example: text encoding to 41 00 42 keeps only 41 and then adds the terminator, giving 41 00.
    const qsizetype zero = gbk.indexOf('\0');
    m_bytes.append(zero < 0 ? gbk : gbk.first(zero));
    m_bytes.append('\0');
}

void ValueStreamWriter::WriteByteArray(const QByteArray& bytes)
{
    Q_ASSERT(bytes.size() <= std::numeric_limits<qint32>::max());
    // The length prefix comes first, and the reader checks it against the bytes that remain.
    WriteInt32(static_cast<qint32>(bytes.size()));
    m_bytes.append(bytes);
}

void ValueStreamWriter::Write(const StreamValue& value)
{
    // Each alternative picks its typed writer; the final else is left with QByteArray, the last
    // alternative.
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, quint8>)
                WriteByte(v);
            else if constexpr (std::is_same_v<T, qint16>)
                WriteShort(v);
            else if constexpr (std::is_same_v<T, qint32>)
                WriteInt32(v);
            else if constexpr (std::is_same_v<T, qint64>)
                WriteInt64(v);
            else if constexpr (std::is_same_v<T, float>)
                WriteFloat(v);
            else if constexpr (std::is_same_v<T, double>)
                WriteDouble(v);
            else if constexpr (std::is_same_v<T, bool>)
                WriteBool(v);
            else if constexpr (std::is_same_v<T, OleDate>)
                WriteDateTime(v);
            else if constexpr (std::is_same_v<T, QString>)
                WriteText(v);
            else
                WriteByteArray(v);
        },
        value);
}

QByteArray ValueStreamWriter::TakeBytes()
{
    return std::exchange(m_bytes, QByteArray());
}

ValueStreamReader::ValueStreamReader(QByteArray data) : m_data(std::move(data)) {}

bool ValueStreamReader::ReadKinds(std::span<const ValueKind> kinds, QList<StreamValue>& values)
{
    const qsizetype start = m_position;
    for (ValueKind kind : kinds) {
        // Values read before the failure stay appended to `values`; only the position is restored.
        if (!ReadOne(kind, values)) {
            m_position = start;
            return false;
        }
    }
    return true;
}

template <typename T> bool ValueStreamReader::ReadNumber(T& value)
{
    // The width is checked before the data is touched, so a short tail fails without reading past
    // the end.
    if (remaining() < static_cast<qsizetype>(sizeof(T)))
        return false;
    value = qFromLittleEndian<T>(m_data.constData() + m_position);
    m_position += sizeof(T);
    return true;
}

bool ValueStreamReader::ReadOne(quint8& value)
{
    return ReadNumber(value);
}

bool ValueStreamReader::ReadOne(qint16& value)
{
    return ReadNumber(value);
}

bool ValueStreamReader::ReadOne(qint32& value)
{
    return ReadNumber(value);
}

bool ValueStreamReader::ReadOne(qint64& value)
{
    return ReadNumber(value);
}

bool ValueStreamReader::ReadOne(float& value)
{
    return ReadNumber(value);
}

bool ValueStreamReader::ReadOne(double& value)
{
    return ReadNumber(value);
}

bool ValueStreamReader::ReadOne(bool& value)
{
    qint32 raw = 0;
    if (!ReadNumber(raw))
        return false;
    value = raw != 0;
    return true;
}

bool ValueStreamReader::ReadOne(OleDate& value)
{
    return ReadNumber(value.days);
}

bool ValueStreamReader::ReadOne(QString& value)
{
    const qsizetype left = remaining();
    // An empty remainder fails, but a single zero byte reads as the empty text and advances by
    // one.
    if (left < 1)
        return false;
    const char* begin = m_data.constData() + m_position;
    const void* zero = std::memchr(begin, 0, static_cast<size_t>(left));
    const qsizetype length = zero ? static_cast<const char*>(zero) - begin : left;
    value = Gbk::Decode(begin, length);
    // The terminator is consumed when present; without one the text takes the rest, e.g. 41 42 43
    // with no zero advances the position by 3.
    m_position += zero ? length + 1 : length;
    return true;
}

bool ValueStreamReader::ReadOne(QByteArray& value)
{
    const qsizetype start = m_position;
    qint32 length = 0;
    if (!ReadNumber(length))
        return false;
    // Example: length 10 with 6 bytes left fails and rewinds over the four length bytes already
    // consumed.
    if (length < 0 || remaining() < length) {
        m_position = start;
        return false;
    }
    value = m_data.sliced(m_position, length);
    m_position += length;
    return true;
}

bool ValueStreamReader::ReadOne(ValueKind kind, QList<StreamValue>& values)
{
    // Reads into a value of the kind's alternative and appends it only when the read succeeded.
    auto read = [&](auto value) {
        // `value` is a by-value local, so nothing is appended when the read fails.
        if (!ReadOne(value))
            return false;
        values.append(std::move(value));
        return true;
    };
    switch (kind) {
    case ValueKind::Byte:
        return read(quint8{});
    case ValueKind::Short:
        return read(qint16{});
    case ValueKind::Int32:
        return read(qint32{});
    case ValueKind::Int64:
        return read(qint64{});
    case ValueKind::Float:
        return read(float{});
    case ValueKind::Double:
        return read(double{});
    case ValueKind::Bool:
        return read(bool{});
    case ValueKind::DateTime:
        return read(OleDate{});
    case ValueKind::Text:
        return read(QString{});
    case ValueKind::ByteArray:
        return read(QByteArray{});
    }
    // Reached only for a value outside the enumerators, which fails the read.
    return false;
}
