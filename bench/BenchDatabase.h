#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "common/Clock.h"

class SqlCipherDatabase;

// The benchmarks' clock: always 2024-06-30 12:00, the day their rows are dated around.
class BenchClock final : public Clock
{
public:
    QDateTime Now() const override;
};

// A new SQLCipher file at `path` with the default key, every table of the schema, and the rows `fill` adds,
// all in one transaction. Null when any step fails; the error is then printed to stderr.
std::unique_ptr<SqlCipherDatabase> MakeBenchDatabase(const QString& path,
                                                     const std::function<bool(SqlCipherDatabase& db)>& fill);
