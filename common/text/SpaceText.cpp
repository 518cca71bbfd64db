/*
 * Strips or removes the ASCII space and the full-width space U+3000, both tested by one helper;
 * tabs, newlines and all other characters stay.
 */
#include "common/text/SpaceText.h"

namespace {

bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

} // namespace

QString TrimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && IsSpace(text[first]))
        ++first;
    // Stops at first, so a text made only of spaces gives an empty string.
    while (end > first && IsSpace(text[end - 1]))
        --end;
    return text.mid(first, end - first);
}

QString RemoveSpaces(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!IsSpace(c))
            kept.append(c);
    }
    return kept;
}
