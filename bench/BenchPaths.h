#pragma once

#include <QString>

class SqlCipherDatabase;

// Files of the source tree that the benchmarks read: under $CAFE_SOURCE_DIR when it is set (a build moved
// away from its sources), else under the source tree the benchmarks were built from.
QString SourcePath(const QString& relative);
// data/schema.sql, which every benchmark's database is made from.
QString SchemaPath();
// Creates every table of data/schema.sql in `database`; false when the file cannot be read or a statement fails.
bool CreateSchema(SqlCipherDatabase& database);
