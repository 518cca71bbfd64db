#pragma once

// The icon of a message box that a page asks the window to show.
enum class SeatMessageIcon {
    Information,
    Warning,
};
