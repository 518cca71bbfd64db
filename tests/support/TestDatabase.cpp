/*
 * Creates the programs' database file in the current directory from the source tree's schema
 * through the real encrypted layer, or makes files the programs must refuse. Setup problems are
 * non-fatal test failures that leave the object without a connection, so Db() aborts on use.
 */
#include "tests/support/TestDatabase.h"

#include "platform/database/DatabaseKey.h"
#include "platform/database/ProgramDatabase.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

// The path is resolved against the current directory now, so a TempProgramFolder must already be
// current.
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
    // The connection is kept only after the whole schema ran; on any earlier failure m_database
    // stays null.
    m_database = std::move(database);
}

TestDatabase::~TestDatabase() = default;

SqlCipherDatabase& TestDatabase::Db() const
{
    if (!m_database)
        qFatal("TestDatabase: the database is not open (it could not be made, or it was closed)");
    return *m_database;
}

void MakeUnusableDatabase(UnusableDatabase kind)
{
    const QString path = QDir::current().absoluteFilePath(ProgramDatabasePath(QStringLiteral(".")));
    QDir().mkpath(QStringLiteral("data"));
    switch (kind) {
    // A zero-byte file: opening for writing creates it, and closing leaves it empty.
    case UnusableDatabase::Empty: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot make " << path.toStdString();
        return;
    }
    case UnusableDatabase::ForeignTables: {
        auto database = SqlCipherDatabase::Create(path, DatabaseKey::Read(QStringLiteral(".")));
        if (!database || !database->Execute(QStringLiteral("CREATE TABLE notes (text TEXT)")))
            ADD_FAILURE() << "cannot make " << path.toStdString();
        return;
    }
    case UnusableDatabase::DamagedPage: {
        {
            // A full-schema database with 200 calls of 200-character notes spans several pages;
            // leaving the inner scope closes it before it is damaged.
            TestDatabase database;
            for (int i = 0; i < 200; ++i)
                database->Execute(QStringLiteral("INSERT INTO [call] (ip, note) VALUES ('10.0.0.1', ?)"),
                                  {QString(200, QLatin1Char('n'))});
        }
        // The closed database is whole in its main file; the middle of a page of calls is overwritten.
        QFile file(path);
        // Files under eight 4096-byte blocks are refused, which keeps the write inside the last
        // block: a 40960-byte file gets 64 bytes at offset 37864.
        if (!file.open(QIODevice::ReadWrite) || file.size() < 8 * 4096) {
            ADD_FAILURE() << "cannot damage " << path.toStdString();
            return;
        }
        file.seek(file.size() - 4096 + 1000);
        file.write(QByteArray(64, '\x5a'));
        return;
    }
    }
}
