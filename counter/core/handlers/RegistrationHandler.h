#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "counter/core/handlers/RequestHandler.h"
#include "counter/core/notices/NoticePush.h"

class QueuedWrites;
class SeatDispatcher;

// The MAC of a seat's IPv4 address as the registry writes it (00-1A-2B-3C-4D-5E), or nothing when it is
// not known; the counter uses NeighbourTable::MacOf.
using MacLookup = std::function<std::optional<QString>(const QString& ipv4)>;

// The seat registry: a seat's row of `computer`, found by the IP of its connection, written when the seat
// connects (MsgSeatConnected) and at each of its hellos (MsgSeatHello), which the welcome answers. The rows
// are written through the connection's QueuedWrites: the answers never wait for them, and the seat list
// hears of a change once it is committed. Window thread only.
class RegistrationHandler final
{
public:
    // `macOf` gives each seat's MAC (none known without it); `noticeTexts` the texts of the welcome as the
    // main window shows them (saved or not), by default the stored ones.
    RegistrationHandler(const RequestHandlerContext& context,
                        MacLookup macOf,
                        std::function<NoticeTexts()> noticeTexts = {});
    // Writes the seats' rows that still wait for the database's lock: their refreshes refer to this handler.
    ~RegistrationHandler();
    RegistrationHandler(const RegistrationHandler&) = delete;
    RegistrationHandler& operator=(const RegistrationHandler&) = delete;

    // Takes MsgSeatConnected and MsgSeatHello.
    void Register(SeatDispatcher& dispatcher);
    // Runs after every change to a seat's row: the seat list refreshes itself when its page is showing.
    void SetSeatListChanged(std::function<void(const QString& ip)> seatListChanged);
    // Runs once a new connection of a seat is registered: an open chat with that seat follows it.
    void SetSeatConnected(std::function<void(qint32 connectionId, const QString& ip)> seatConnected);

    // A new connection: the seat's row is inserted or brought online with this connection's CID, port and
    // time, and the MAC the look-up finds (a MAC it does not find leaves the stored one); then
    // MsgCallButtons with `callhjlx`, sent also when the database failed.
    void RegisterSeatConnection(qint32 connectionId, const QString& ip, quint16 port);
    // A hello: the host name (and the automatic remark) into the seat's row, online with this connection's CID
    // (the connection that spoke last is the one whose close takes the seat offline); then the welcome.
    void RegisterSeatName(qint32 connectionId, const QString& ip, const QString& hostName);
    // MsgWindowTitle, MsgCafeNotice and MsgLotteryMarquee (the wins of the last seven days) to one seat.
    void SendSeatWelcome(qint32 connectionId);

private:
    void SeatListChanged(const QString& ip);

    RequestHandlerContext m_context;
    std::weak_ptr<QueuedWrites> m_writes; // settled at the end, unless the database has gone first
    MacLookup m_macOf;
    std::function<NoticeTexts()> m_noticeTexts;
    std::function<void(const QString& ip)> m_seatListChanged;
    std::function<void(qint32, const QString&)> m_seatConnected;
};
