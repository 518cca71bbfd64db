#include "common/files/GoodsImagePath.h"

#include <QCoreApplication>

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString GoodsImagePath(const QString& name)
{
    return GoodsImagePath(name, QCoreApplication::applicationDirPath());
}

QString GoodsImagePath(const QString& name, const QString& programFolder)
{
    // The name comes from the goods table or the counter's messages: never let it lead outside img/. An
    // empty name (an item without a picture) names "img/.jpg", a file that is not normally there.
    if (!name.isEmpty() && !IsPlainFileName(name))
        return {};
    return programFolder + QStringLiteral("/img/") + name + QStringLiteral(".jpg");
}
