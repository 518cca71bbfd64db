/*
 * Sends restart or shutdown frames to seat PCs and turns each result into the status icon and
 * text. Send reads the seat's row first and then asks the seat link for that connection's address,
 * so each stage that can stop the order has its own result.
 */
#include "counter/core/seatlist/RemoteControl.h"

#include <optional>

#include "common/protocol/MessageCatalogue.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/database/Database.h"

RemoteControl::RemoteControl(Database& database, SeatLink& seats) : m_database(database), m_seats(seats) {}

RemoteResult RemoteControl::Send(int seatId, RemoteCommand command)
{
    const std::optional<RecordSet> seat =
        m_database.Query(QStringLiteral("select CID,online,ip from computer where id=?"), {seatId});
    if (!seat || seat->IsEmpty())
        return RemoteResult::NoSeat;
    if (seat->Integer(QStringLiteral("online")) == 0)
        return RemoteResult::Offline;
    const qint32 connectionId = qint32(seat->Integer(QStringLiteral("CID")));
    const std::optional<SeatAddress> address = m_seats.AddressOf(connectionId);
    // If the seat dropped and its CID now belongs to a different PC, that connection's address
    // differs from the row's ip and nothing is sent.
    if (!address || address->ip != seat->Text(QStringLiteral("ip")))
        return RemoteResult::NoConnection;
    // Both commands send the empty body; only the message number differs.
    const qint32 number = command == RemoteCommand::Restart ? MsgReboot : MsgShutdown;
    return m_seats.SendToSeat(connectionId, number, {}) ? RemoteResult::Sent : RemoteResult::SendFailed;
}

StatusIcon RemoteControl::ResultIcon(RemoteResult result)
{
    // Only Sent gets the tick; every failure shows the warning.
    return result == RemoteResult::Sent ? StatusIcon::Tick : StatusIcon::Warning;
}

QString RemoteControl::ResultText(RemoteCommand command, RemoteResult result)
{
    const QString order = command == RemoteCommand::Restart ? QStringLiteral("重启") : QStringLiteral("关机");
    switch (result) {
    case RemoteResult::Sent:
        return QStringLiteral("发送%1命令成功!").arg(order);
    case RemoteResult::NoSeat:
        return QStringLiteral("发送%1命令失败,数据中没有找到此台电脑信息!").arg(order);
    case RemoteResult::Offline:
    // A row marked offline and a closed or reassigned connection read the same to the user.
    case RemoteResult::NoConnection:
        return QStringLiteral("发送%1命令失败,此台电脑已经下线!").arg(order);
    case RemoteResult::SendFailed:
        break;
    }
    return QStringLiteral("发送%1命令失败!").arg(order);
}
