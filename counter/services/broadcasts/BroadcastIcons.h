#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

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

// A picture of the services by its name ("request-0" to "request-4", "player-play", "player-knob", ...).
QPixmap ServicePicture(const QString& name);
