/*
 * Two checks on a draw's time, shared by the time editors, that report to the user through the
 * services' message box. A time is free only when the spacing test both ran and found no
 * neighbour. A failed store gets its own critical message naming the time.
 */
#include "counter/services/timeddraws/TimedDrawTimeChecks.h"

#include <optional>

#include <QDateTime>

#include "common/text/DateTimeText.h"
#include "counter/services/draws/TimedDraws.h"
#include "counter/services/lottery/DrawServices.h"

bool IsTimedDrawTimeFree(const DrawServices& services, const QTime& time, int excludeId)
{
    // An empty outer value means the query failed; a present inner value is the time of the
    // conflicting draw.
    const std::optional<std::optional<QTime>> conflict = FindSpacingConflict(services.database, time, excludeId);
    if (!conflict) {
        services.showDbError();
        return false;
    }
    // Only the conflicting draw's time reaches the message text.
    if (*conflict) {
        services.showMessage(QMessageBox::Information, SpacingConflictText(**conflict), QMessageBox::Ok);
        return false;
    }
    return true;
}

void ShowTimedDrawSaveFailed(const DrawServices& services, const QTime& time)
{
    // FormatHourMinute takes a date-time, so the fixed date only wraps `time`.
    services.showMessage(QMessageBox::Critical,
                         QStringLiteral("修改失败!请检查 ") + FormatHourMinute(QDateTime(QDate(2000, 1, 1), time)) +
                             QStringLiteral(" 是否有重复定时抽奖?"),
                         QMessageBox::Ok);
}
