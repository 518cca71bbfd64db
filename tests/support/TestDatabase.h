#pragma once

#include "platform/database/SqlCipherDatabase.h"

#include <memory>

// A fresh database for one test: data/data.db in the current directory (make a TempProgramFolder
// first), created from the source tree's data/schema.sql with the key setting (so the default key) and
// opened through the real layer; the programs' own OpenProgramDatabase(".") opens the same file. The
// file stays until the folder goes. No goods classes or users: each test stores what it needs.
class TestDatabase final
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The open connection; the test fails at construction when the file could not be made.
    SqlCipherDatabase& Db() const;
    SqlCipherDatabase* operator->() const { return &Db(); }
    SqlCipherDatabase& operator*() const { return Db(); }
    // Absolute path of the file.
    QString Path() const { return m_path; }
    // Closes this connection, for a test of code that opens the file itself.
    void Close() { m_database.reset(); }

private:
    QString m_path;
    std::unique_ptr<SqlCipherDatabase> m_database;
};

// data/data.db in the current directory as a file the programs must refuse, each readable with the key:
enum class UnusableDatabase {
    Empty,         // 0 bytes
    ForeignTables, // a database of the right key without the programs' tables
    DamagedPage,   // the programs' database with one page of its calls overwritten
};
void MakeUnusableDatabase(UnusableDatabase kind);
