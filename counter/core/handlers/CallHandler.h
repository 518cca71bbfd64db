#pragma once

#include <QString>

#include "counter/core/handlers/RequestHandler.h"

class SeatDispatcher;
class SeatRequestStore;

// AcceptSeatCall: a seat calls the network administrator (0), a technician (1) or a waiter (2), or writes a
// text message (5). Calls are kept at least `calljg` seconds apart per seat and answered with
// MsgCallCooldown; a text message is never held back and gets no answer. Window thread only.
class CallHandler final
{
public:
    CallHandler(const RequestHandlerContext& context, SeatRequestStore& store);

    // Takes MsgCallNetAdmin, MsgCallTechnician, MsgCallWaiter and MsgText.
    void Register(SeatDispatcher& dispatcher);

    // `callClass` is the message's number, the CallClass of the row. A call within the interval is answered
    // with the seconds left and not stored. Otherwise the row is stored (the text as it came) and, once it is
    // committed, the chat history and the call list refresh and a call (not a text) is answered with the
    // whole interval. A call that could not be stored gets no answer: the seat must not show it as taken.
    void AcceptSeatCall(qint32 connectionId, int callClass, const QString& ip, const QString& text);

private:
    RequestHandlerContext m_context;
    SeatRequestStore& m_store;
};
