#pragma once

#include <functional>

#include <QString>

// The icon beside a message in part 0 of the main window's status bar, by its index in the bar's images.
enum class StatusIcon {
    None = 0,
    Warning = 1, // a warning triangle
    Tick = 2,    // a green tick
};

// Writes a message to part 0 of the main window's status bar.
using StatusLine = std::function<void(StatusIcon icon, const QString& text)>;
