#pragma once

#include "platform/database/RecordSet.h"

#include <optional>

#include <QString>
#include <QVariantList>

// The program's one connection to its database. Every value from outside goes in as a `?` parameter;
// a statement text never carries one. Parameters, by their QVariant type:
//   QString (also empty) -> text; int, qint64, bool -> integer; double -> real; an invalid QVariant -> NULL;
//   QDateTime -> local text "YYYY-MM-DD HH:MM:SS"; QDate -> "YYYY-MM-DD"; QTime -> "HH:MM:SS".
// Any other type, a wrong number of parameters or more than one statement in the text is a failure.
// Used from one thread at a time (the window thread).
class Database
{
public:
    virtual ~Database() = default;

    // Runs a change statement (INSERT, UPDATE, DELETE); false on any failure, see LastError().
    virtual bool Execute(const QString& sql, const QVariantList& parameters = {}) = 0;

    // Runs a query and returns all its rows, the statement already closed; nothing when it failed.
    virtual std::optional<RecordSet> Query(const QString& sql, const QVariantList& parameters = {}) = 0;

    // The id of the row that the latest successful INSERT added.
    virtual qint64 LastInsertId() const = 0;
    // How many rows the latest Execute changed.
    virtual int ChangedRows() const = 0;
    // The text of the latest failure; empty before the first one. Never holds the key.
    virtual QString LastError() const = 0;

protected:
    // Transactions go through the scoped Transaction. Nested ones are savepoints of the outer one; none
    // begins once SQLite has rolled the outer one back after an error.
    friend class Transaction;
    virtual bool BeginTransaction() = 0;
    virtual bool CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
    // Whether a commit returns only once the disk holds it (the default); see UnflushedWrites.
    friend class UnflushedWrites;
    virtual void SetWaitForDisk(bool /*wait*/) {}
};
