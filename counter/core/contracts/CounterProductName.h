#pragma once

#include <QString>

// The counter program's Chinese product name: its main window's caption, and the caption of every window
// of the program that has no caption of its own (never the executable's name).
inline QString CounterProductName()
{
    return QStringLiteral("Morlet网吧语音Selvane");
}
