#pragma once

#include <QList>

#include "common/protocol/SeatFrame.h"
#include "seat/app/pages/ServerLink.h"

// A link that records what the pages send, connected or not as the test says.
class RecordingLink final : public ServerLink
{
public:
    bool SendPacket(qint32 command, const QByteArray& body) override
    {
        if (!connected || failSends)
            return false;
        sent.append({command, body});
        return true;
    }
    bool IsConnected() const override { return connected; }

    bool connected = true;
    bool failSends = false;
    QList<SeatFrame> sent;
};
