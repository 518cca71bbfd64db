#include "counter/core/seatserver/SeatCloseHandler.h"

#include <memory>
#include <utility>

#include "platform/database/Database.h"
#include "platform/database/QueuedWrites.h"

SeatCloseHandler::SeatCloseHandler(Database& database) : m_database(database), m_writes(database.QueuedHandle()) {}

SeatCloseHandler::~SeatCloseHandler()
{
    if (const std::shared_ptr<QueuedWrites> writes = m_writes.lock())
        writes->Settle();
}

void SeatCloseHandler::SetHooks(SeatCloseHooks hooks)
{
    m_hooks = std::move(hooks);
}

void SeatCloseHandler::OnSeatClose(qint32 connectionId, const QString& ip)
{
    // Queued behind the seat's other writes (its hello may still wait for another program's lock), so that
    // the row goes offline after, never before, they are written.
    auto offline = std::make_shared<bool>(false);
    m_database.Queued().Add({
        .write = [this, connectionId, ip, offline] { return MarkSeatOffline(connectionId, ip, *offline); },
        .committed =
            [this, connectionId, ip, offline] {
                if (*offline)
                    SeatWentOffline(connectionId, ip);
            },
        .failed = {},
    });
}

void SeatCloseHandler::SeatWentOffline(qint32 connectionId, const QString& ip)
{
    if (m_hooks.chatWindowSeatClosed)
        m_hooks.chatWindowSeatClosed(connectionId);
    if (m_hooks.chatSeatOffline)
        m_hooks.chatSeatOffline(connectionId, ip);
    if (m_hooks.seatListChanged)
        m_hooks.seatListChanged(ip);
}

bool SeatCloseHandler::MarkSeatOffline(qint32 connectionId, const QString& ip, bool& offline)
{
    // The row keeps its CID after the close, as the senders outside a reply look it up there.
    offline = false;
    if (!m_database.Execute(QStringLiteral("update computer set online=0 where ip=? and CID=?"), {ip, connectionId}))
        return false;
    if (m_database.ChangedRows() == 0)
        return true;
    offline = true;
    return m_database.Execute(QStringLiteral("update call set offline=1 where offline=0 and ip=?"), {ip});
}
