/*
 * Builds the benchmarks' databases: MakeBenchDatabase creates an encrypted file with the default
 * key, then runs the schema script and the caller's `fill` inside one transaction. BenchClock pins
 * the time to one fixed moment.
 */
#include "bench/BenchDatabase.h"

#include <cstdio>

#include <QDateTime>

#include "bench/BenchPaths.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"

QDateTime BenchClock::Now() const
{
    return QDateTime(QDate(2024, 6, 30), QTime(12, 0));
}

std::unique_ptr<SqlCipherDatabase> MakeBenchDatabase(const QString& path,
                                                     const std::function<bool(SqlCipherDatabase& db)>& fill)
{
    QString error;
    std::unique_ptr<SqlCipherDatabase> db = SqlCipherDatabase::Create(path, DatabaseKey::DefaultValue(), &error);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return nullptr;
    }
    bool filled = false;
    {
        Transaction transaction(*db);
        // Stops at the first step that fails, so `fill` runs only on a freshly created schema
        // inside an open transaction, and nothing is committed after a failure.
        filled = transaction.IsOpen() && CreateSchema(*db) && fill(*db) && transaction.Commit();
    }
    if (!filled) {
        std::fprintf(stderr, "%s\n", qPrintable(db->LastError()));
        return nullptr;
    }
    return db;
}
