#pragma once

#include <QString>

#include <functional>

// Writes a 16-bit mono PCM WAV file holding a tone of the given length; returns its path.
QString WriteToneWav(const QString& path, int milliseconds, int sampleRate = 22050);

// Polls the condition every few milliseconds until it holds or the time is up; true when it held.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
