#include "platform/database/ProgramDatabase.h"

#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"

#include <QDir>

QString ProgramDatabasePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("data/data.db"));
}

std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder, QString* error)
{
    return SqlCipherDatabase::Open(ProgramDatabasePath(programFolder), DatabaseKey::Read(programFolder), error);
}
