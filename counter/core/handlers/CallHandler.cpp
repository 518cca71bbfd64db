/*
 * Turns the seats' calls and text messages into rows of `call`. Register routes four message
 * numbers to AcceptSeatCall. For calls, AcceptSeatCall first checks the per-seat interval against
 * the seat's last call, then hands the insert to the shared SeatRequestStore. The list refresh and
 * the cooldown answer run only in the commit callback, so an insert that fails sends the seat
 * nothing.
 */
#include "counter/core/handlers/CallHandler.h"

#include "common/Clock.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/records/CallRecord.h"
#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"
#include "counter/core/handlers/RequestThrottle.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/handlers/SeatRequestStore.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/database/Database.h"

namespace {

// Classes below this are calls that the interval holds back and the cooldown answers.
constexpr int FirstUnthrottledClass = static_cast<int>(CallClass::ShoppingOrder);

} // namespace

CallHandler::CallHandler(const RequestHandlerContext& context, SeatRequestStore& store)
    : m_context(context), m_store(store)
{
}

void CallHandler::Register(SeatDispatcher& dispatcher)
{
    // The message number itself goes on as the call class, and the text is cut to SeatTextLimit
    // before it reaches the row.
    for (const qint32 command : {MsgCallNetAdmin, MsgCallTechnician, MsgCallWaiter, MsgText}) {
        dispatcher.SetHandler(command, [this](const SeatMessage& message) {
            AcceptSeatCall(
                message.connectionId, message.command, message.ip, SeatTextAt(message.body, 0, SeatTextLimit));
        });
    }
}

void CallHandler::AcceptSeatCall(qint32 connectionId, int callClass, const QString& ip, const QString& text)
{
    // Only the classes below ShoppingOrder (the calls) and TextMessage pass; any other number
    // returns with no row and no answer.
    if (callClass < 0 || (callClass >= FirstUnthrottledClass && callClass != int(CallClass::TextMessage)))
        return; // no other kind of row comes from this message
    // An unreadable or non-positive setting turns the interval off, and every call is then stored
    // at once.
    const int interval = LeadingInt(m_context.settings.ReadSetting(Setting::Calljg));
    const QDateTime now = m_context.clock.Now();
    const bool isCall = callClass < FirstUnthrottledClass;
    if (isCall && interval > 0) {
        // A failed query lets the call through: the seat is not to be locked out by the counter's trouble.
        const LastRequestAge last = LastCallAge(m_context.database, ip, now);
        // Whatever ThrottleSecondsLeft returns above zero is sent to the seat as its remaining
        // wait.
        const int left = last.queried ? ThrottleSecondsLeft(interval, last.seconds) : 0;
        if (left > 0) {
            m_context.seats.SendToSeat(connectionId, MsgCallCooldown, Int32Body(left));
            return;
        }
    }
    m_store.Store(
        isCall ? QStringLiteral("call") : QStringLiteral("text message"),
        ip,
        [&database = m_context.database, ip, text, callClass, now] {
            return database.Execute(QStringLiteral("INSERT INTO [call] (ip,note,[class],tim) VALUES (?,?,?,?)"),
                                    {ip, text, callClass, now});
        },
        [this, connectionId, ip, isCall, interval] {
            RefreshAfterSeatRequest(m_context, ip);
            // The seat restarts its cooldown at the whole interval, counted from the time now
            // stored in the row.
            if (isCall)
                m_context.seats.SendToSeat(connectionId, MsgCallCooldown, Int32Body(interval));
        });
}
