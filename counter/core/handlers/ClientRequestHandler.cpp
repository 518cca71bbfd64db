#include "counter/core/handlers/ClientRequestHandler.h"

#include <utility>

ClientRequestHandler::ClientRequestHandler(const RequestHandlerContext& context,
                                           MacLookup macOf,
                                           const QString& programFolder,
                                           std::function<NoticeTexts()> noticeTexts)
    : m_registration(context, std::move(macOf), std::move(noticeTexts))
    , m_calls(context)
    , m_songs(context)
    , m_goods(context, programFolder)
    , m_orders(context)
{
}

void ClientRequestHandler::Register(SeatDispatcher& dispatcher)
{
    m_registration.Register(dispatcher);
    m_calls.Register(dispatcher);
    m_songs.Register(dispatcher);
    m_goods.Register(dispatcher);
    m_orders.Register(dispatcher);
}
