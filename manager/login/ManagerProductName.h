#pragma once

#include <QString>

// The back office's Chinese product name: its main window's caption, and the caption of every window of the
// program that has no caption of its own (never the executable's name).
inline QString ManagerProductName()
{
    return QStringLiteral("管理客户端-Morlet网吧Brannik");
}
