/*
 * Finds source-tree files for the benchmarks and loads the schema script into a database:
 * CreateSchema reads the path that SchemaPath builds through SourcePath.
 */
#include "bench/BenchPaths.h"

#include <QByteArray>
#include <QFile>

#include "platform/database/SqlCipherDatabase.h"

QString SourcePath(const QString& relative)
{
    const QByteArray sourceDir = qgetenv("CAFE_SOURCE_DIR");
    // When the variable is unset or empty, the path comes from the compile-time CAFE_SOURCE_DIR
    // macro instead.
    if (!sourceDir.isEmpty())
        return QString::fromLocal8Bit(sourceDir) + u'/' + relative;
    return QStringLiteral(CAFE_SOURCE_DIR "/") + relative;
}

QString SchemaPath()
{
    return SourcePath(QStringLiteral("data/schema.sql"));
}

bool CreateSchema(SqlCipherDatabase& database)
{
    QFile schema(SchemaPath());
    return schema.open(QIODevice::ReadOnly) && database.ExecuteScript(QString::fromUtf8(schema.readAll()));
}
