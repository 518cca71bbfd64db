#pragma once

#include "platform/database/Database.h"

#include <memory>

// The database of a program folder: data/data.db, opened with the key setting (DatabaseKey). The
// counter and the back office each open it once at start and keep it.
QString ProgramDatabasePath(const QString& programFolder);

// Nothing when the file is missing or the key does not fit (the programs then show their
// "data file lost" message); `error` says why, without the key.
std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder, QString* error = nullptr);
