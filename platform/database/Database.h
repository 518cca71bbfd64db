#pragma once

#include "platform/database/RecordSet.h"

#include <memory>
#include <optional>

#include <QString>
#include <QVariantList>

// The program's one connection to its database. Every value from outside goes in as a `?` parameter;
// a statement text never carries one. Parameters, by their QVariant type:
//   QString (also empty) -> text; int, qint64, bool -> integer; double -> real; an invalid QVariant -> NULL;
//   QDateTime -> local text "YYYY-MM-DD HH:MM:SS"; QDate -> "YYYY-MM-DD"; QTime -> "HH:MM:SS".
// Any other type, a wrong number of parameters or more than one statement in the text is a failure.
// Used from one thread at a time (the window thread).
class QueuedWrites;

class Database
{
public:
    Database();
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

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
    // True when the latest failure was another connection holding the write lock longer than we waited.
    virtual bool LockedByOther() const { return false; }
    // True while a transaction is open on this connection.
    virtual bool InTransaction() const { return false; }

    // The writes of this connection that wait for its write lock without holding up the window thread. One
    // queue per connection, so that every writer's rows keep the order in which they came.
    QueuedWrites& Queued();
    // The same queue, for an owner of waiting writes that may outlive the connection.
    std::weak_ptr<QueuedWrites> QueuedHandle();

protected:
    // Transactions go through the scoped Transaction. Nested ones are savepoints of the outer one.
    // SQLite rolls a whole transaction back by itself after some failures (a full disk, a disk error);
    // from then on until the caller ends it, every statement fails (Execute, Query, a nested begin) and the
    // commit fails, each with LastError() naming the failure that ended it. A write would otherwise be kept
    // on its own without the changes before it, and a read would answer from outside the transaction.
    friend class Transaction;
    virtual bool BeginTransaction() = 0;
    // Begins like BeginTransaction, but fails at once (LockedByOther) when another connection holds the
    // write lock.
    virtual bool BeginTransactionWithoutWaiting() { return BeginTransaction(); }
    virtual bool CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
    // At the connection's end, while it still works: the writes still waiting are written (without answers).
    void SettleQueuedWrites();

private:
    std::shared_ptr<QueuedWrites> m_queued;
};
