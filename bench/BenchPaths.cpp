#include "bench/BenchPaths.h"

#include <QByteArray>

QString SourcePath(const QString& relative)
{
    const QByteArray sourceDir = qgetenv("CAFE_SOURCE_DIR");
    if (!sourceDir.isEmpty())
        return QString::fromLocal8Bit(sourceDir) + u'/' + relative;
    return QStringLiteral(CAFE_SOURCE_DIR "/") + relative;
}

QString SchemaPath()
{
    return SourcePath(QStringLiteral("data/schema.sql"));
}
