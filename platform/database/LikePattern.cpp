/*
 * Wraps the text in "%" wildcards and puts LikeEscape before each "%", "_" and "\". For example,
 * 50%_off becomes %50\%\_off%.
 */
#include "platform/database/LikePattern.h"

QString ContainsPattern(const QString& part)
{
    QString escaped;
    // Room for the two wildcards; each escape may grow the string beyond it.
    escaped.reserve(part.size() + 2);
    escaped += u'%';
    for (const QChar c : part) {
        if (c == u'%' || c == u'_' || c == LikeEscape)
            escaped += LikeEscape;
        escaped += c;
    }
    escaped += u'%';
    return escaped;
}
