#pragma once

#include <QString>

// Writes a 16-bit mono PCM WAV file holding a tone of the given length; returns its path.
QString WriteToneWav(const QString& path, int milliseconds, int sampleRate = 22050);
