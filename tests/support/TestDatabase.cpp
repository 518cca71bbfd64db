#include "tests/support/TestDatabase.h"

#include "platform/database/DatabaseKey.h"
#include "platform/database/ProgramDatabase.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

TestDatabase::TestDatabase() : m_path(QDir::current().absoluteFilePath(ProgramDatabasePath(QStringLiteral("."))))
{
    QFile schemaFile(SourceDir() + QStringLiteral("/data/schema.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << schemaFile.fileName().toStdString();
        return;
    }
    QDir().mkpath(QStringLiteral("data"));
    QString error;
    auto database = SqlCipherDatabase::Create(m_path, DatabaseKey::Read(QStringLiteral(".")), &error);
    if (!database) {
        ADD_FAILURE() << error.toStdString();
        return;
    }
    if (!database->ExecuteScript(QString::fromUtf8(schemaFile.readAll()))) {
        ADD_FAILURE() << "schema.sql: " << database->LastError().toStdString();
        return;
    }
    m_database = std::move(database);
}

TestDatabase::~TestDatabase() = default;

SqlCipherDatabase& TestDatabase::Db() const
{
    if (!m_database)
        qFatal("TestDatabase: the database is not open (it could not be made, or it was closed)");
    return *m_database;
}
