#include "common/files/PngChunks.h"

#include <vector>

#include <QByteArrayView>
#include <QtEndian>

namespace {

constexpr QByteArrayView PngSignature("\x89PNG\r\n\x1A\n", 8);
constexpr qsizetype ChunkHead = 8;   // its length, then its type
constexpr qsizetype ChunkFrame = 12; // the head and the CRC after the data

} // namespace

bool ClaimsAnOverlongPngChunk(const QByteArray& bytes)
{
    // The chunks are walked from every signature. A chunk an earlier walk reached leads on as it did then, to
    // nothing overlong, so no chunk is looked at twice.
    std::vector<bool> walked(static_cast<size_t>(bytes.size()));
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype start = bytes.indexOf(PngSignature); start >= 0; start = bytes.indexOf(PngSignature, start + 1)) {
        qsizetype at = start + PngSignature.size();
        while (bytes.size() - at >= ChunkHead && !walked[static_cast<size_t>(at)]) {
            walked[static_cast<size_t>(at)] = true;
            const qint64 length = qFromBigEndian<quint32>(data + at);
            const QByteArrayView type(bytes.constData() + at + 4, 4);
            if (type == "IEND")
                break;
            if (length > bytes.size() - at - ChunkFrame) {
                if (type != "IDAT")
                    return true;
                break;
            }
            at += ChunkFrame + length;
        }
    }
    return false;
}
