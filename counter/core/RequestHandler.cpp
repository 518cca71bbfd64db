#include "counter/core/RequestHandler.h"

#include "counter/core/CounterServices.h"
#include "counter/core/CounterState.h"

// An empty chat IP never matches, so a request from a seat with an empty IP does not refill the
// history when no chat is open.
bool ChatIsWith(const CounterState& state, const QString& ip)
{
    return !state.chatSeat.ip.isEmpty() && state.chatSeat.ip == ip;
}

void RefreshAfterSeatRequest(const RequestHandlerContext& context, const QString& ip)
{
    if (ChatIsWith(context.state, ip))
        context.counter.RefreshChatHistory();
    // The call list is refilled after every seat request. When the chat is with that seat, the
    // chat history is refilled first.
    context.counter.RefreshCallList();
}
