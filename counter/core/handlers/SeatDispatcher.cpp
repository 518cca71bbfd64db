/*
 * Routes each seat message to the handler registered for its command, adding the sender's address
 * from the SeatLink, and passes the start and end of each message batch to hooks set by the owner.
 * Handlers live in a map keyed by command, so one command has at most one handler, and a later
 * SetHandler replaces the earlier one.
 */
#include "counter/core/handlers/SeatDispatcher.h"

#include <optional>

#include "common/protocol/MessageCatalogue.h"
#include "counter/core/seatserver/SeatLink.h"

SeatDispatcher::SeatDispatcher(const SeatLink& link) : m_link(link) {}

bool SeatDispatcher::IsSeatCommand(qint32 command)
{
    switch (command) {
    case MsgCallNetAdmin:
    case MsgCallTechnician:
    case MsgCallWaiter:
    case MsgShopOrder:
    case MsgSongRequest:
    case MsgText:
    case MsgSongList:
    case MsgSeatHello:
    case MsgGoods:
    case MsgGoodsImage:
    case MsgSeatConnected:
        return true;
    default:
        return false;
    }
}

bool SeatDispatcher::SetHandler(qint32 command, SeatMessageHandler handler)
{
    if (!IsSeatCommand(command))
        return false;
    if (handler)
        m_handlers[command] = std::move(handler);
    else
        m_handlers.erase(command);
    return true;
}

void SeatDispatcher::OnSeatMessage(qint32 connectionId, qint32 command, const QByteArray& body)
{
    const auto found = m_handlers.find(command);
    // The handler is looked up before the address, so a command nobody handles costs no address
    // lookup.
    if (found == m_handlers.end())
        return;
    const std::optional<SeatAddress> address = m_link.AddressOf(connectionId);
    if (!address)
        return;
    // A copy of the handler: it may replace itself while it runs.
    const SeatMessageHandler handler = found->second;
    handler(SeatMessage{connectionId, command, body, address->ip, address->port});
}

void SeatDispatcher::SetBatchHooks(std::function<void()> begin, std::function<void()> end)
{
    m_beginBatch = std::move(begin);
    m_endBatch = std::move(end);
}

void SeatDispatcher::BeginSeatBatch()
{
    // Without hooks a batch boundary does nothing.
    if (m_beginBatch)
        m_beginBatch();
}

void SeatDispatcher::EndSeatBatch()
{
    if (m_endBatch)
        m_endBatch();
}
