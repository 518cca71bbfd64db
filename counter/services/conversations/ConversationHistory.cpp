/*
 * Turns rows of `call` into a conversation's plain text, one entry per row with CR LF line ends.
 * Each entry is built by ConversationEntry.
 */
#include "counter/services/conversations/ConversationHistory.h"

#include <QTime>

#include "counter/services/calls/CallTemplate.h"
#include "platform/database/RecordSet.h"

QString ConversationEntry(const QString& sender, int callClass, const QTime& time, const QString& note)
{
    // Example: the counter's class text at 10:05:03 gives "服务台:\t[<class text>]\t10:05:03\r\n",
    // with only hour, minute and second of the time.
    QString entry = sender + QStringLiteral("\t[") + CallClassText(callClass) + QStringLiteral("]\t") +
                    time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("\r\n");
    // A row without a note is just the header line, with no blank line after it.
    if (!note.isEmpty())
        entry += QStringLiteral("\r\n  ") + note + QStringLiteral("\r\n\r\n");
    return entry;
}

QString ConversationHistoryText(RecordSet rows, const QString& seatName)
{
    QString history;
    // The record set is a copy taken by value, so First rewinds it without moving the caller's
    // cursor.
    for (rows.First(); !rows.AtEnd(); rows.Next()) {
        const bool fromCounter = rows.Integer(QStringLiteral("server")) != 0;
        // Any nonzero `server` counts as the counter's reply.
        history += ConversationEntry(fromCounter ? QString::fromUtf16(CounterSenderName) : seatName,
                                     int(rows.Integer(QStringLiteral("class"))),
                                     rows.Time(QStringLiteral("tim")),
                                     rows.Text(QStringLiteral("note")));
    }
    return history;
}
