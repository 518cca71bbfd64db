#include "common/files/FileBaseName.h"

#include <algorithm>

QString FileBaseName(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    // Paths here use "/"; texts from the older Windows form use "\". Either one ends the folder part.
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (separator < 0)
        return {};
    const qsizetype length = dot - (separator + 1);
    if (length <= 0)
        return {};
    return path.mid(separator + 1, length);
}
