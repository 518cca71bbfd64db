#pragma once

#include <QList>
#include <QString>

class Database;
struct SeatListRow;

// How a remark is made: from the seat's IP, from its host name, or typed by hand.
enum class RemarkScheme {
    LastIpSegment = 1,
    HostNameDigits = 2,
    Custom = 3,
};

// The remark scheme 1 or 2 gives a seat; the empty text for Custom, which has no rule.
QString SchemeRemark(RemarkScheme scheme, const QString& ip, const QString& hostName);

// UpdateSeatNote: stores the remark of the seat at `ip`. True only when a row took it: a seat deleted
// meanwhile is a failure, not a success.
bool UpdateSeatNote(Database& database, const QString& remark, const QString& ip);

// How a scheme went over the listed seats.
struct RemarkSchemeOutcome
{
    int total = 0;
    int succeeded = 0;
    int Failed() const { return total - succeeded; }
};

// Gives every seat of `seats`, in their order, the remark of `scheme` (1 or 2) and counts the successes.
RemarkSchemeOutcome ApplyRemarkSchemeTo(Database& database, const QList<SeatListRow>& seats, RemarkScheme scheme);

// "您确定要把列表中" n "台机器以此方案修改备注名?"
QString RemarkSchemeQuestion(int seatCount);
// "修改完毕!总共" n "台,备注成功" s "台,失败" f "台!"
QString RemarkSchemeSummary(const RemarkSchemeOutcome& outcome);
