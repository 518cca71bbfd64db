/*
 * Writes a 44-byte RIFF/WAVE header for 16-bit mono PCM, then a 440 Hz sine at amplitude 8000;
 * returns an empty string when the file cannot be opened.
 */
#include "tests/support/TestSounds.h"

#include <cmath>

#include <QDataStream>
#include <QFile>

QString WriteToneWav(const QString& path, int milliseconds, int sampleRate)
{
    // For example, 500 ms at 22050 Hz gives 11025 samples, 22050 data bytes and a RIFF size of
    // 22086.
    const qint64 samples = static_cast<qint64>(sampleRate) * milliseconds / 1000;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto dataLength = static_cast<quint32>(samples * 2);
    out.writeRawData("RIFF", 4);
    out << quint32(dataLength + 36);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataLength;
    for (qint64 i = 0; i < samples; ++i)
        out << static_cast<qint16>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / sampleRate));
    return path;
}
