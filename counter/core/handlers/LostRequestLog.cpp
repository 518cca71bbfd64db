#include "counter/core/handlers/LostRequestLog.h"

#include <QDebug>

#include "common/Clock.h"

namespace {

constexpr qint64 LineInterval = 1000; // ms

} // namespace

LostRequestLog::LostRequestLog(const Clock& clock) : m_clock(clock) {}

LostRequestLog::~LostRequestLog()
{
    // No next line will come to count them: customers still waiting for these must not go unmentioned.
    if (m_unreported > 0)
        qWarning().noquote()
            << QStringLiteral("Seat requests lost since the last report, not stored and not confirmed to the seats: %1")
                   .arg(m_unreported);
}

void LostRequestLog::Report(const QString& what, const QString& ip, const QString& error)
{
    const QDateTime now = m_clock.Now();
    if (m_lastLine.isValid()) {
        const qint64 since = m_lastLine.msecsTo(now);
        // A clock set back starts the interval anew.
        if (since >= 0 && since < LineInterval) {
            ++m_unreported;
            return;
        }
    }
    QString line = QStringLiteral("A seat's %1 from %2 was not stored and not confirmed to the seat: %3")
                       .arg(what, ip, error.isEmpty() ? QStringLiteral("database failure") : error);
    if (m_unreported > 0)
        line += QStringLiteral(" (and %1 more lost since the last report)").arg(m_unreported);
    qWarning().noquote() << line;
    m_lastLine = now;
    m_unreported = 0;
}
