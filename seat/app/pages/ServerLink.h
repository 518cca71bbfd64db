#pragma once

#include <QByteArray>

// What the pages need of the connection to the counter.
class ServerLink
{
public:
    virtual ~ServerLink() = default;

    // Sends one frame (an empty body goes as four zero bytes). False when it could not be handed to the
    // socket, for example while not connected: nothing is queued or retried, the caller shows the failure.
    virtual bool SendPacket(qint32 command, const QByteArray& body) = 0;

    // True while connected: the disconnected panel is hidden exactly then, and the pages ask this before
    // they send.
    virtual bool IsConnected() const = 0;
};
