#pragma once

#include <QString>

class QTime;
class RecordSet;

// The counter's name in a conversation.
inline constexpr char16_t CounterSenderName[] = u"服务台:";

// One row of a conversation: sender TAB "[" class text "]" TAB HH:MM:SS CR LF, then, when the row has a
// text, CR LF, two spaces, the text and a blank line.
QString ConversationEntry(const QString& sender, int callClass, const QTime& time, const QString& note);

// The history of a conversation from rows of `call` (columns `class`, `tim`, `note`, `server`), in their
// order: the counter's rows (`server` set) under "服务台:", the seat's under `seatName`.
QString ConversationHistoryText(RecordSet rows, const QString& seatName);
