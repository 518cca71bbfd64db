#pragma once

#include <QByteArray>
#include <QString>

// 16-bit PCM WAV files as the speech cache holds them.
namespace WavFile {

// The 44-byte RIFF header (PCM, 16 bits per sample) followed by the samples, little-endian.
// Empty when the samples do not fit a RIFF file.
QByteArray Image(const QByteArray& pcm, int sampleRate, int channels = 1);

// Writes the bytes under a temporary name beside path and renames it into place, so a reader never
// sees half a file. False when the folder is missing or the write fails; the old file then stays.
bool Save(const QString& path, const QByteArray& bytes);

} // namespace WavFile
