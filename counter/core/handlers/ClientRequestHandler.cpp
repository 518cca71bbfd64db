/*
 * Owns one SeatRequestStore and the five seat-message handlers built on it, and ties the
 * dispatcher's batches to the store's single commit.
 */
#include "counter/core/handlers/ClientRequestHandler.h"

#include <utility>

#include "counter/core/handlers/SeatDispatcher.h"

ClientRequestHandler::ClientRequestHandler(const RequestHandlerContext& context,
                                           MacLookup macOf,
                                           const QString& programFolder,
                                           std::function<NoticeTexts()> noticeTexts)
    : m_store(context.database, context.clock)
    , m_registration(context, std::move(macOf), std::move(noticeTexts))
    , m_calls(context, m_store)
    , m_songs(context, m_store)
    , m_goods(context, programFolder)
    , m_orders(context, m_store)
{
}

ClientRequestHandler::~ClientRequestHandler()
{
    // A batch left open is closed first, then Settle writes what still waits. This runs in the
    // destructor body, before the members are destroyed, so the handlers that the pending
    // callbacks capture are still alive.
    m_store.EndBatch();
    m_store.Settle();
}

void ClientRequestHandler::Register(SeatDispatcher& dispatcher)
{
    m_registration.Register(dispatcher);
    m_calls.Register(dispatcher);
    m_songs.Register(dispatcher);
    m_goods.Register(dispatcher);
    m_orders.Register(dispatcher);
    // The requests of one batch of seat messages share one commit; their answers follow it.
    dispatcher.SetBatchHooks([this] { m_store.BeginBatch(); }, [this] { m_store.EndBatch(); });
}
