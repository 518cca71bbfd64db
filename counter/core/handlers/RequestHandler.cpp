#include "counter/core/handlers/RequestHandler.h"

#include "counter/core/contracts/CounterServices.h"
#include "counter/core/contracts/CounterState.h"

bool ChatIsWith(const CounterState& state, const QString& ip)
{
    return !state.chatSeat.ip.isEmpty() && state.chatSeat.ip == ip;
}

void RefreshAfterSeatRequest(const RequestHandlerContext& context, const QString& ip)
{
    if (ChatIsWith(context.state, ip))
        context.counter.ChatHistoryChanged();
    context.counter.CallListChanged();
}
