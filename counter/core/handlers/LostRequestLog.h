#pragma once

#include <QDateTime>
#include <QString>

class Clock;

// Where the counter tells its staff (through the program's log) that a seat's request was not stored: the
// seat was not told it was taken, but the customer is still waiting. A full disk fails every request, so
// at most one line a second is written; the requests lost in between are counted in the next line, or in a
// last line when the log ends with the program.
class LostRequestLog final
{
public:
    explicit LostRequestLog(const Clock& clock);
    ~LostRequestLog();
    LostRequestLog(const LostRequestLog&) = delete;
    LostRequestLog& operator=(const LostRequestLog&) = delete;

    // `what` names the request ("call", "song request"), `ip` the seat, `error` the database's reason.
    void Report(const QString& what, const QString& ip, const QString& error);

private:
    const Clock& m_clock;
    QDateTime m_lastLine;
    int m_unreported = 0;
};
