#include "platform/database/ProgramDatabase.h"

#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"

#include <QDir>

QString ProgramDatabasePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("data/data.db"));
}

QStringList ProgramTables()
{
    return {QStringLiteral("computer"), QStringLiteral("call"),      QStringLiteral("ordertmp"),
            QStringLiteral("music"),    QStringLiteral("msg"),       QStringLiteral("gift"),
            QStringLiteral("gift_x"),   QStringLiteral("gift_d"),    QStringLiteral("gift_name"),
            QStringLiteral("user"),     QStringLiteral("work"),      QStringLiteral("order"),
            QStringLiteral("goods"),    QStringLiteral("goodsclass"), QStringLiteral("inlog")};
}

std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder, QString* error)
{
    return SqlCipherDatabase::OpenUsable(ProgramDatabasePath(programFolder), DatabaseKey::Read(programFolder),
                                         ProgramTables(), error);
}
