#pragma once

#include "platform/database/Database.h"

#include <memory>

#include <QStringList>

// The database of a program folder: data/data.db, opened with the key setting (DatabaseKey). The
// counter and the back office each open it once at start and keep it.
QString ProgramDatabasePath(const QString& programFolder);

// The tables data/schema.sql makes, which both programs need.
QStringList ProgramTables();

// Nothing when the file is missing, the key does not fit, or it is no usable database of the programs (an
// empty file, tables missing, a damaged page found by SQLite's quick check); the programs then show their
// "data file lost" message. Nothing is written to a file that is refused. `error` says why, without the key.
std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder, QString* error = nullptr);
