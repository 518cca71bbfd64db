#include "counter/services/speech/DatePlaceholders.h"

#include <array>
#include <utility>

// Swaps the date and time placeholders for values from one reading of `now`. For example, at 8:05
// "{时}:{分}" becomes "8:5".
QString FillDatePlaceholders(const QString& text, const QDateTime& now)
{
    static const QString weekDays = QStringLiteral("天一二三四五六");
    const QDate date = now.date();
    const QTime time = now.time();
    // Qt counts Monday 1 to Sunday 7; the day names start with Sunday.
    const QString weekDay = QStringLiteral("星期") + weekDays.at(date.dayOfWeek() % 7);
    const std::array<std::pair<QString, QString>, 7> placeholders{{
        {QStringLiteral("{星期}"), weekDay},
        {QStringLiteral("{年}"), QString::number(date.year())},
        {QStringLiteral("{月}"), QString::number(date.month())},
        {QStringLiteral("{日}"), QString::number(date.day())},
        {QStringLiteral("{时}"), QString::number(time.hour())},
        {QStringLiteral("{分}"), QString::number(time.minute())},
        {QStringLiteral("{秒}"), QString::number(time.second())},
    }};
    QString filled = text;
    // None of the values contains a brace, so one replacement cannot create another placeholder.
    for (const auto& [placeholder, value] : placeholders)
        filled.replace(placeholder, value);
    return filled;
}
