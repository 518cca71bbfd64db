/*
 * Tests ClaimsAnOverlongPngChunk on hand-built PNG byte strings whose CRCs are filler. Per the
 * table, a PNG signature counts wherever it appears, even after a whole picture. The result is
 * true when a chunk after that signature claims more bytes than follow it. A cut-short IDAT, bytes
 * after IEND and a signature with no chunk after it all give false.
 */
#include "common/files/PngChunks.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

const QByteArray Signature("\x89PNG\r\n\x1A\n", 8);

// A chunk that claims `claimed` bytes and holds `data`; its CRC is not looked at.
QByteArray Chunk(const QByteArray& type, const QByteArray& data, quint32 claimed)
{
    QByteArray length(4, '\0');
    // PNG stores chunk lengths big-endian.
    qToBigEndian(claimed, length.data());
    return length + type + data + QByteArray(4, '\x5A');
}

QByteArray Chunk(const QByteArray& type, const QByteArray& data)
{
    return Chunk(type, data, static_cast<quint32>(data.size()));
}

const QByteArray Header = Chunk("IHDR", QByteArray(13, '\1'));
const QByteArray Pixels = Chunk("IDAT", QByteArray(20, '\7'));
const QByteArray End = Chunk("IEND", {});
const QByteArray Picture = Signature + Header + Pixels + End;

} // namespace

TEST(PngChunksTest, OnlyAChunkHeldWholeThatClaimsMoreThanFollowsCounts)
{
    // 0x7FFFFFFF is the largest length a PNG chunk may claim, far beyond the 11 bytes it holds.
    const QByteArray text = Chunk("tEXt", "date:modify", 0x7FFFFFFF);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool overlong;
    };
    // A zTXt claiming 4 with 3 data bytes leaves 7 bytes after its type, one fewer than 4 plus the
    // 4-byte CRC; claiming 3 fits exactly.
    const Case cases[] = {
        {"a whole picture", Picture, false},
        {"text claiming 2 GB after the pixels", Signature + Header + Pixels + text + End, true},
        {"text claiming 2 GB before them", Signature + Header + text + Pixels + End, true},
        {"a chunk one byte short of its claim", Signature + Header + Chunk("zTXt", "abc", 4), true},
        {"the last chunk ending with the bytes", Signature + Header + Chunk("zTXt", "abc"), false},
        {"pixels cut short", Signature + Header + Chunk("IDAT", "abc", 4000), false},
        {"anything after the end", Picture + text, false},
        {"a picture inside other bytes", "icon" + Signature + Header + text, true},
        {"a second picture after a whole one", Picture + Signature + text, true},
        {"no picture", "GIF89a" + text, false},
        {"nothing", QByteArray(), false},
        {"a signature alone", Signature, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClaimsAnOverlongPngChunk(c.bytes), c.overlong) << c.what;
}
