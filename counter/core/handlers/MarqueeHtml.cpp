#include "counter/core/handlers/MarqueeHtml.h"

#include "common/text/DateTimeText.h"
#include "platform/database/Database.h"

namespace {

constexpr int MarqueeDays = 7;

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

} // namespace

QString WinnersMarqueeHtml(const QList<MarqueeWin>& wins)
{
    QString html;
    for (const MarqueeWin& win : wins) {
        html += QStringLiteral("<br>恭喜:") + Escaped(win.hjz) + QStringLiteral("号机中") + Escaped(win.jx) +
                QStringLiteral("<br>奖品:") + Escaped(win.jp) + QStringLiteral("<br>时间:") +
                Escaped(FormatDateTime(win.tim)) + QStringLiteral("<br>");
    }
    return html;
}

QList<MarqueeWin> RecentWins(Database& database, const QDateTime& now)
{
    // Counted in calendar days, as the café's "last seven days": every time from the first second of that
    // day on sorts at or after the bare date text.
    const QDate firstDay = now.date().addDays(-MarqueeDays);
    const std::optional<RecordSet> rows =
        database.Query(QStringLiteral("SELECT hjz,jx,jp,tim FROM gift WHERE tim>=? ORDER BY ID"), {firstDay});
    QList<MarqueeWin> wins;
    if (!rows)
        return wins;
    for (RecordSet set = *rows; !set.AtEnd(); set.Next())
        wins.append({set.Text(0), set.Text(1), set.Text(2), set.DateTime(3)});
    return wins;
}
