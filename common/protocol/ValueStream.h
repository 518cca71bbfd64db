#pragma once

#include <span>
#include <variant>

#include <QByteArray>
#include <QList>
#include <QString>

// The record encoding of some message bodies (OrderRecord, GoodsListEntry): values back to back with no
// count, tag, alignment or padding. Numbers are little-endian; a text is its GBK bytes and one zero byte.

// The kinds of value, in the order of the alternatives of StreamValue.
enum class ValueKind : quint8 {
    Byte,      // 1 byte
    Short,     // 2 bytes
    Int32,     // 4 bytes
    Int64,     // 8 bytes
    Float,     // 4 bytes, IEEE 754 single precision
    Double,    // 8 bytes, IEEE 754 double precision
    Bool,      // 4 bytes, the int32 0 or 1
    DateTime,  // 8 bytes, an OLE automation date
    Text,      // GBK bytes, then one zero byte
    ByteArray, // int32 length, then that many bytes
};
inline constexpr int ValueKindCount = 10;

// A date-time as it travels: days since 1899-12-30 (the fraction is the time of day), a double.
struct OleDate final
{
    double days = 0;

    bool operator==(const OleDate&) const = default;
};

using StreamValue = std::variant<quint8, qint16, qint32, qint64, float, double, bool, OleDate, QString, QByteArray>;

// Builds a stream in memory. An array of one kind is its elements written one after the other.
class ValueStreamWriter final
{
  public:
    void WriteByte(quint8 value);
    void WriteShort(qint16 value);
    void WriteInt32(qint32 value);
    void WriteInt64(qint64 value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteBool(bool value);
    void WriteDateTime(OleDate value);
    // A text is cut at a U+0000 it may hold: the zero byte is its terminator on the stream.
    void WriteText(const QString& text);
    // `bytes` must be shorter than 2 GiB (the length is an int32).
    void WriteByteArray(const QByteArray& bytes);
    void Write(const StreamValue& value);

    const QByteArray& bytes() const { return m_bytes; }
    // All bytes written so far; the writer is empty afterwards.
    QByteArray TakeBytes();

  private:
    QByteArray m_bytes;
};

// Reads values in order from a position that starts at 0.
//
// One read call takes the kinds it expects and delivers them in order. A number needs exactly its
// width; a text runs up to and including the next zero byte, or to the end of the data when there is
// none (at least one byte must remain); a byte array needs its whole length, which must not be negative.
// When any value of a call cannot be read, the call returns false and the position goes back to where
// the call began; the values delivered before the failing one keep what they got, that value and the
// ones after it are left untouched.
class ValueStreamReader final
{
  public:
    explicit ValueStreamReader(QByteArray data);

    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_data.size() - m_position; }

    // The kinds are given by the types of the arguments: quint8, qint16, qint32, qint64, float, double,
    // bool, OleDate, QString (text) and QByteArray (byte array).
    template <typename... T> bool Read(T&... values)
    {
        const qsizetype start = m_position;
        if ((ReadOne(values) && ...))
            return true;
        m_position = start;
        return false;
    }

    // The same with kinds known only at run time: each value read is appended to `values`.
    bool ReadKinds(std::span<const ValueKind> kinds, QList<StreamValue>& values);

  private:
    bool ReadOne(quint8& value);
    bool ReadOne(qint16& value);
    bool ReadOne(qint32& value);
    bool ReadOne(qint64& value);
    bool ReadOne(float& value);
    bool ReadOne(double& value);
    bool ReadOne(bool& value);
    bool ReadOne(OleDate& value);
    bool ReadOne(QString& value);
    bool ReadOne(QByteArray& value);
    bool ReadOne(ValueKind kind, QList<StreamValue>& values);

    template <typename T> bool ReadNumber(T& value);

    QByteArray m_data;
    qsizetype m_position = 0;
};
