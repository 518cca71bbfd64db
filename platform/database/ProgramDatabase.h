#pragma once

#include "platform/database/Database.h"

#include <memory>

#include <QStringList>

// The database of a program folder: data/data.db, opened with the key setting (DatabaseKey). The
// counter and the back office each open it once at start and keep it.
QString ProgramDatabasePath(const QString& programFolder);

// The tables data/schema.sql makes, which both programs need.
QStringList ProgramTables();

// Why a program folder's database was refused, so that the staff are told what to mend: reinstalling
// helps only when the file is gone or is not the programs' database.
struct DatabaseRefusal
{
    enum class Reason {
        Missing,            // no file, or an empty one
        NotProgramDatabase, // no database of the programs: another program's file, tables missing
        WrongKey,           // the key setting does not open the file
        ReadOnly,           // the file or its folder cannot be written
        Damaged,            // the programs' database with damaged pages
        Unreadable,         // anything else: no right to read it, a disk error
    };

    Reason reason = Reason::Missing;
    QString detail; // the database layer's words, never the key

    // The staff's message box text.
    QString Message() const;
    // The program log's line: what was refused, why, and the detail.
    QString LogLine(const QString& path) const;
};

// Nothing when the file is missing, the key does not fit, or it is no usable database of the programs (an
// empty file, tables missing, a damaged page found by SQLite's quick check); nothing is written to a file
// that is refused. `error` says why, without the key.
std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder, QString* error = nullptr);
// The same, telling why a file was refused in `refusal`.
std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder, DatabaseRefusal& refusal);
