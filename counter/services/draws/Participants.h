#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One row of the participant list 抽奖列表: a seat that is online long enough, or a name typed in by hand
// (no IP, no minutes, no time).
struct Participant
{
    QString label;   // the seat's remark, else its host name; or the name as typed
    QString ip;      // empty for a name typed in
    QString minutes; // whole minutes online, as text; empty for a name typed in
    QString since;   // the connection time as plain date text; empty for a name typed in
};

// The seats online for at least `minMinutes` at `now`, in the table's order. Minutes count the minute
// boundaries passed since the connection (10:00:59 to 10:01:00 is one minute). Nothing when the query failed.
std::optional<QList<Participant>> LoadOnlineParticipants(Database& database, const QDateTime& now, int minMinutes);

// The names of a pasted text (one per CR LF line) that join the list: a line with nothing but ASCII and
// full-width spaces is skipped, and so is one equal, letter case ignored, to a label already listed or added
// before it; the others keep their spaces.
QStringList TypedParticipantNames(const QString& text, const QStringList& listed);

// The participant list's column comparison: locale-aware and case-sensitive, numbers as text.
int CompareItemText(const QString& a, const QString& b);
