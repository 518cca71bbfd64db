/*
 * Builds a WAV image by writing the canonical 44-byte RIFF header field by field in little-endian
 * order and appending the samples unchanged; Save hands the finished bytes to SaveWholeFile.
 */
#include "platform/speech/WavFile.h"

#include <cstdint>
#include <limits>

#include "common/files/CheckedSaveFile.h"

namespace {

void AppendUint32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

void AppendUint16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

} // namespace

namespace WavFile {

QByteArray Image(const QByteArray& pcm, int sampleRate, int channels)
{
    constexpr int kHeaderSize = 44;
    constexpr int kBytesPerSample = 2;
    // The RIFF size field holds the length plus 36, so longer sample data would overflow 32 bits.
    if (sampleRate <= 0 || channels <= 0 ||
        static_cast<std::uint64_t>(pcm.size()) > std::numeric_limits<std::uint32_t>::max() - 36u)
        return {};
    const auto audioLength = static_cast<std::uint32_t>(pcm.size());
    const auto blockAlign = static_cast<std::uint16_t>(channels * kBytesPerSample);

    QByteArray out;
    out.reserve(kHeaderSize + pcm.size());
    out.append("RIFF");
    // 36 is the header minus the 8 bytes of "RIFF" and this field: 1000 sample bytes give 1036.
    AppendUint32(out, audioLength + 36);
    out.append("WAVEfmt ");
    AppendUint32(out, 16);
    AppendUint16(out, 1);
    AppendUint16(out, static_cast<std::uint16_t>(channels));
    AppendUint32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 22050 Hz mono gives 22050 × 2 = 44100.
    AppendUint32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    AppendUint16(out, blockAlign);
    AppendUint16(out, 16);
    out.append("data");
    AppendUint32(out, audioLength);
    out.append(pcm);
    return out;
}

bool Save(const QString& path, const QByteArray& bytes)
{
    return SaveWholeFile(path, bytes);
}

} // namespace WavFile
