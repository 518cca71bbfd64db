/*
 * Reads a zip held in memory by finding the end-of-central-directory record, walking the central
 * directory into Entry values, and, for Member, locating the local header to take the stored bytes
 * and inflate them. Every read goes through Read16 or Read32, which answer 0 out of range, so a
 * truncated file ends the walk instead of reading past the buffer.
 */
#include "platform/spreadsheet/ZipMembers.h"

#include <zlib.h>

namespace ZipMembers {
namespace {

quint32 Read32(const QByteArray& bytes, qsizetype at)
{
    // Out of range gives 0, which matches no signature and stops the caller's walk.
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
    // Negative window bits select raw deflate, as zip members carry no zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // Only output that ends the stream and fills exactly the recorded size counts.
    return result == Z_STREAM_END && stream.avail_out == 0 ? out : QByteArray();
}

struct Entry
{
    QByteArray name;
    quint16 method;
    quint32 packed;
    quint32 size;
    qsizetype local;
};

// Every entry of the central directory, in order.
QList<Entry> Entries(const QByteArray& zip)
{
    QList<Entry> entries;
    // Searching from the end finds the last record, the one a zip reader uses.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return entries;
    // Offsets 10 and 16 of the record hold the entry count and the directory's start.
    const quint16 count = Read16(zip, end + 10);
    qsizetype entry = Read32(zip, end + 16);
    // The walk also stops early when an entry lacks the central-header signature.
    for (int i = 0; i < count && Read32(zip, entry) == 0x02014b50; ++i) {
        const quint16 nameLength = Read16(zip, entry + 28);
        entries.append({zip.mid(entry + 46, nameLength), Read16(zip, entry + 10), Read32(zip, entry + 20),
                        Read32(zip, entry + 24), qsizetype(Read32(zip, entry + 42))});
        // The next entry follows the 46 fixed bytes, the name, the extra field and the comment.
        entry += 46 + nameLength + Read16(zip, entry + 30) + Read16(zip, entry + 32);
    }
    return entries;
}

} // namespace

QStringList Names(const QByteArray& zip)
{
    QStringList names;
    for (const Entry& entry : Entries(zip))
        names.append(QString::fromUtf8(entry.name));
    return names;
}

QByteArray Member(const QByteArray& zip, const QString& name)
{
    for (const Entry& entry : Entries(zip)) {
        if (entry.name != name.toUtf8())
            continue;
        // Data starts after the 30-byte local header and its own name and extra lengths, which may
        // differ from the central ones.
        const qsizetype data = entry.local + 30 + Read16(zip, entry.local + 26) + Read16(zip, entry.local + 28);
        const QByteArray stored = zip.mid(data, entry.packed);
        if (stored.size() != qsizetype(entry.packed))
            return {};
        // Method 0 is stored; any other method is treated as deflate.
        return entry.method == 0 ? stored : Inflate(stored, entry.size);
    }
    return {};
}

} // namespace ZipMembers
