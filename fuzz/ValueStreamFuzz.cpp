// Reads arbitrary bytes as a ValueStream with arbitrary kinds and checks the reader's rules: a read
// delivers all its values or fails with the position put back, and whole numbers re-encode to the bytes
// they came from. Also decodes the bytes as each record of the protocol.
//
// Input: a byte n (1 to 4 kinds per read), a byte k, k kind bytes, then the stream.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QByteArray>

#include "common/protocol/SeatRecords.h"
#include "common/protocol/ValueStream.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Kinds whose bytes come back unchanged when the values are written again.
bool ReEncodes(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Byte:
    case ValueKind::Short:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::ByteArray:
        return true;
    default:
        return false;
    }
}

void ReadWithKinds(const QByteArray& stream, const std::vector<ValueKind>& kinds, size_t perRead)
{
    ValueStreamReader reader(stream);
    size_t next = 0;
    while (reader.remaining() > 0) {
        std::vector<ValueKind> group;
        for (size_t i = 0; i < perRead; ++i)
            group.push_back(kinds[next++ % kinds.size()]);
        const qsizetype start = reader.position();
        QList<StreamValue> values;
        if (!reader.ReadKinds(group, values)) {
            Check(reader.position() == start);
            Check(static_cast<size_t>(values.size()) < group.size());
            quint8 skipped = 0;
            Check(reader.Read(skipped));
            continue;
        }
        Check(static_cast<size_t>(values.size()) == group.size());
        Check(reader.position() >= start && reader.position() <= stream.size());
        bool exact = true;
        ValueStreamWriter writer;
        for (qsizetype i = 0; i < values.size(); ++i) {
            Check(values[i].index() == static_cast<size_t>(group[static_cast<size_t>(i)]));
            exact = exact && ReEncodes(group[static_cast<size_t>(i)]);
            writer.Write(values[i]);
        }
        if (exact)
            Check(writer.bytes() == stream.mid(start, reader.position() - start));
    }
}

void ReadTyped(const QByteArray& stream)
{
    ValueStreamReader reader(stream);
    qint32 number = 7;
    QString text;
    double price = 0;
    QByteArray bytes;
    while (reader.remaining() > 0) {
        const qsizetype start = reader.position();
        if (!reader.Read(number, text, price, bytes)) {
            Check(reader.position() == start);
            if (!reader.Read(text))
                break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t perRead = 1 + data[0] % 4;
    const size_t kindCount = std::min<size_t>(data[1], size - 2);
    std::vector<ValueKind> kinds;
    for (size_t i = 0; i < kindCount; ++i)
        kinds.push_back(static_cast<ValueKind>(data[2 + i] % ValueKindCount));
    if (kinds.empty())
        kinds.push_back(ValueKind::Text);
    const QByteArray stream(reinterpret_cast<const char*>(data + 2 + kindCount),
                            static_cast<qsizetype>(size - 2 - kindCount));

    ReadWithKinds(stream, kinds, perRead);
    ReadTyped(stream);

    const OrderRecord order = OrderRecord::Decode(stream);
    Check(order.lines.size() <= stream.size() / 8);
    const std::optional<GoodsListEntry> goods = GoodsListEntry::Decode(stream);
    if (goods)
        Check(GoodsListEntry::Decode(goods->Encode()).has_value());
    const SongItem song = SongItem::Decode(stream);
    Check(song.Encode().size() >= 8);
    return 0;
}
