#pragma once

#include "platform/database/Database.h"

#include <memory>

#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

// The Database over an SQLCipher file. Opening derives the cipher key from the key text once (slow on
// purpose), proves it with a first query and sets WAL mode, synchronous=FULL and a busy timeout, so the
// counter and the back office can share the file.
class SqlCipherDatabase final : public Database
{
public:
    // Opens an existing file read-write; never creates one. Nothing when the file is missing, is no
    // database or the key does not fit; `error` then says why.
    static std::unique_ptr<SqlCipherDatabase> Open(const QString& path, const QString& key, QString* error = nullptr);
    // Opens an existing file like Open, but only a database fit for use, and tells before anything is
    // written to it: it must hold every table named in `tables` and pass SQLite's quick check. Nothing
    // otherwise (an empty file, another program's database, a damaged page); `error` then says why.
    static std::unique_ptr<SqlCipherDatabase>
    OpenUsable(const QString& path, const QString& key, const QStringList& tables, QString* error = nullptr);
    // Creates a new, empty database file enciphered with the key and opens it; refuses (nothing) when
    // a file of that name exists already. The file is readable and writable by its owner only.
    static std::unique_ptr<SqlCipherDatabase> Create(const QString& path, const QString& key, QString* error = nullptr);

    // Deletes a database file with its WAL and shared-memory files (a database that is not open).
    static void RemoveFiles(const QString& path);

    ~SqlCipherDatabase() override;
    SqlCipherDatabase(const SqlCipherDatabase&) = delete;
    SqlCipherDatabase& operator=(const SqlCipherDatabase&) = delete;

    bool Execute(const QString& sql, const QVariantList& parameters = {}) override;
    std::optional<RecordSet> Query(const QString& sql, const QVariantList& parameters = {}) override;
    qint64 LastInsertId() const override;
    int ChangedRows() const override;
    QString LastError() const override { return m_lastError; }
    bool LockedByOther() const override { return m_lockedByOther; }
    bool InTransaction() const override { return m_transactionDepth > 0; }

    // SQLite's integrity check over the whole file: true only when it finds nothing wrong; otherwise
    // LastError() names what it found (or why the check could not run).
    bool CheckIntegrity();

    // SQLite's quick check (the integrity check without the index contents): true only when it finds
    // nothing wrong; otherwise LastError() names what it found.
    bool QuickCheck();

    // Runs a trusted script of several statements without parameters (the schema file); false on the
    // first failing statement.
    bool ExecuteScript(const QString& script);

protected:
    bool BeginTransaction() override;
    bool BeginTransactionWithoutWaiting() override;
    bool CommitTransaction() override;
    void RollbackTransaction() override;

private:
    explicit SqlCipherDatabase(sqlite3* handle);
    static std::unique_ptr<SqlCipherDatabase>
    OpenHandle(const QString& path, const QString& key, const QStringList* tables, QString* error);
    bool Configure(const QString& key, const QStringList* tables);
    bool HasTables(const QStringList& tables);
    bool RunCheck(const char* pragma, const QString& name);
    // A prepared statement with its parameters bound, or null after a failure (recorded).
    sqlite3_stmt* Prepare(const QString& sql, const QVariantList& parameters);
    bool Bind(sqlite3_stmt* statement, const QVariantList& parameters);
    bool RunPlain(const char* sql);
    void Fail(const QString& text);
    void FailFromHandle();
    void NoteWhetherSqliteEnded();
    // True, with the failure recorded, while SQLite has ended a transaction that the caller has not ended.
    bool RefuseAfterSqliteEnded();
    // One level of transaction less.
    void LeaveTransaction();

    sqlite3* m_handle = nullptr;
    // The file as it was opened, held against other openers while the connection lives (HeldDatabaseFiles).
    QString m_heldPath;
    int m_transactionDepth = 0;
    int m_changedRows = 0;
    QString m_lastError;
    // Why SQLite ended the open transaction by itself; empty while it has not.
    QString m_endedBy;
    bool m_lockedByOther = false;
};
