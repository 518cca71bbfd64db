#pragma once

#include <functional>

#include <QString>

#include "counter/core/handlers/CallHandler.h"
#include "counter/core/handlers/GoodsHandler.h"
#include "counter/core/handlers/RegistrationHandler.h"
#include "counter/core/handlers/RequestHandler.h"
#include "counter/core/handlers/SeatRequestStore.h"
#include "counter/core/handlers/ShopOrderHandler.h"
#include "counter/core/handlers/SongRequestHandler.h"

class SeatDispatcher;

// Every handler of the seats' messages, made together and registered with the dispatcher in one go:
// registration and welcome, calls and texts, song list and requests, goods list and pictures, shop orders.
// Window thread only.
class ClientRequestHandler final
{
public:
    ClientRequestHandler(const RequestHandlerContext& context,
                         MacLookup macOf,
                         const QString& programFolder,
                         std::function<NoticeTexts()> noticeTexts = {});
    // Writes what still waits for the database's lock while the handlers whose writes they are still live.
    ~ClientRequestHandler();
    ClientRequestHandler(const ClientRequestHandler&) = delete;
    ClientRequestHandler& operator=(const ClientRequestHandler&) = delete;

    void Register(SeatDispatcher& dispatcher);

    RegistrationHandler& Registration() { return m_registration; }
    CallHandler& Calls() { return m_calls; }
    SongRequestHandler& Songs() { return m_songs; }
    GoodsHandler& Goods() { return m_goods; }
    ShopOrderHandler& Orders() { return m_orders; }
    SeatRequestStore& Store() { return m_store; }

private:
    SeatRequestStore m_store; // before the handlers that use it
    RegistrationHandler m_registration;
    CallHandler m_calls;
    SongRequestHandler m_songs;
    GoodsHandler m_goods;
    ShopOrderHandler m_orders;
};
