#pragma once

#include <QIcon>

// The services' small icons: the images of the broadcast lists' rows (0 text, 1 sound, as the rows'
// content) and the buttons of their windows.
enum class BroadcastIconKind {
    Text,
    Sound,
    Ok,
    Cancel,
    Preview,
    Browse,
};

QIcon BroadcastIcon(BroadcastIconKind kind);
