/*
 * Builds the draw's participant list from the seats online long enough, adds names pasted in by
 * hand, and provides the list's column comparison.
 */
#include "counter/services/draws/Participants.h"

#include "common/text/DateTimeText.h"
#include "common/text/SpaceText.h"
#include "platform/database/Database.h"
#include "platform/database/StoredTime.h"

std::optional<QList<Participant>> LoadOnlineParticipants(Database& database, const QDateTime& now, int minMinutes)
{
    // Whole minutes of the two times differ by the number of minute boundaries between them.
    const QString minutes =
        QStringLiteral("(CAST(strftime('%s',?) AS INTEGER)/60 - CAST(strftime('%s',tim) AS INTEGER)/60)");
    const QString nowText = StoredTime::FromDateTime(now);
    // The expression appears twice, in the select list and in the filter, so `nowText` is bound
    // once for each, followed by `minMinutes`.
    std::optional<RecordSet> rows = database.Query(QStringLiteral("SELECT ") + minutes +
                                                       QStringLiteral(",tim,note,nam,ip,id FROM computer "
                                                                      "WHERE online=1 and ") +
                                                       minutes + QStringLiteral(">=?"),
                                                   {nowText, nowText, minMinutes});
    if (!rows)
        return std::nullopt;
    QList<Participant> participants;
    for (; !rows->AtEnd(); rows->Next()) {
        const QString note = rows->Text(QStringLiteral("note"));
        // Column 0 is the computed minutes, as the expression is the first item selected.
        participants.append({note.isEmpty() ? rows->Text(QStringLiteral("nam")) : note,
                             rows->Text(QStringLiteral("ip")),
                             QString::number(rows->Integer(0)),
                             PlainDateText(rows->DateTime(QStringLiteral("tim")))});
    }
    return participants;
}

QStringList TypedParticipantNames(const QString& text, const QStringList& listed)
{
    // Names added from this text join `known`, so a repeat later in the same paste is skipped too.
    QStringList known = listed;
    QStringList added;
    for (const QString& piece : text.split(QStringLiteral("\r\n"))) {
        // The blank test uses the space-stripped piece, but the duplicate test and the stored name
        // use the piece as pasted, so " Bob" and "Bob" both go in.
        if (RemoveSpaces(piece).isEmpty() || known.contains(piece, Qt::CaseInsensitive))
            continue;
        known.append(piece);
        added.append(piece);
    }
    return added;
}

int CompareItemText(const QString& a, const QString& b)
{
    return QString::localeAwareCompare(a, b);
}
