/*
 * Builds a seat's remark text from a scheme, stores remarks in the `computer` table by ip, and
 * counts the results of a bulk update. It also formats the confirmation and summary texts that the
 * remark window shows.
 */
#include "counter/core/seatlist/SeatRemarks.h"

#include "counter/core/handlers/AutoRemark.h"
#include "counter/core/seatlist/SeatList.h"
#include "platform/database/Database.h"

QString SchemeRemark(RemarkScheme scheme, const QString& ip, const QString& hostName)
{
    switch (scheme) {
    case RemarkScheme::LastIpSegment:
        return LastIpSegment(ip);
    case RemarkScheme::HostNameDigits:
        return HostNameDigits(hostName);
    // Custom has no rule, so it falls through to the empty text.
    case RemarkScheme::Custom:
        break;
    }
    return {};
}

bool UpdateSeatNote(Database& database, const QString& remark, const QString& ip)
{
    // A statement that runs but matches no row, such as the ip of a deleted seat, still returns
    // false.
    return database.Execute(QStringLiteral("UPDATE computer SET [note]=? where ip=?"), {remark, ip}) &&
           database.ChangedRows() > 0;
}

RemarkSchemeOutcome ApplyRemarkSchemeTo(Database& database, const QList<SeatListRow>& seats, RemarkScheme scheme)
{
    RemarkSchemeOutcome outcome;
    // total comes from the list size, so Failed counts every seat whose update returned false.
    outcome.total = int(seats.size());
    for (const SeatListRow& seat : seats) {
        if (UpdateSeatNote(database, SchemeRemark(scheme, seat.ip, seat.name), seat.ip))
            ++outcome.succeeded;
    }
    return outcome;
}

QString RemarkSchemeQuestion(int seatCount)
{
    return QStringLiteral("您确定要把列表中%1台机器以此方案修改备注名?").arg(seatCount);
}

QString RemarkSchemeSummary(const RemarkSchemeOutcome& outcome)
{
    // For example, total 5 and 3 succeeded gives the text with 5, 3 and 2.
    return QStringLiteral("修改完毕!总共%1台,备注成功%2台,失败%3台!")
        .arg(outcome.total)
        .arg(outcome.succeeded)
        .arg(outcome.Failed());
}
