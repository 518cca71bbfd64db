#include "counter/core/seatserver/SeatCloseHandler.h"

#include <utility>

#include "platform/database/Database.h"
#include "platform/database/UnflushedWrites.h"

SeatCloseHandler::SeatCloseHandler(Database& database) : m_database(database) {}

void SeatCloseHandler::SetHooks(SeatCloseHooks hooks)
{
    m_hooks = std::move(hooks);
}

void SeatCloseHandler::OnSeatClose(qint32 connectionId, const QString& ip)
{
    if (!MarkSeatOffline(connectionId, ip))
        return;
    if (m_hooks.chatWindowSeatClosed)
        m_hooks.chatWindowSeatClosed(connectionId);
    if (m_hooks.chatSeatOffline)
        m_hooks.chatSeatOffline(connectionId, ip);
    if (m_hooks.seatListChanged)
        m_hooks.seatListChanged(ip);
}

bool SeatCloseHandler::MarkSeatOffline(qint32 connectionId, const QString& ip)
{
    // The row keeps its CID after the close, as the senders outside a reply look it up there. The call rows'
    // offline flags are rebuilt by nothing, so they wait for the disk.
    {
        const UnflushedWrites rebuiltOnStart(m_database);
        if (!m_database.Execute(QStringLiteral("update computer set online=0 where ip=? and CID=?"),
                                {ip, connectionId}))
            return false;
        if (m_database.ChangedRows() == 0)
            return false;
    }
    m_database.Execute(QStringLiteral("update call set offline=1 where offline=0 and ip=?"), {ip});
    return true;
}
