#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "counter/core/handlers/LostRequestLog.h"

class Clock;
class Database;
class Transaction;

// Where the seats' calls, texts, song requests and orders are written. A seat is told that its request was
// taken only after its rows are committed, and a request that was not stored is never confirmed: its
// failure goes to the LostRequestLog instead.
//
// Requests that arrive together share one commit (group commit): between BeginBatch and EndBatch every
// request is written in a savepoint of one transaction, and the work that confirms it waits until EndBatch
// has committed them all. Outside a batch each request commits on its own at once. Window thread only.
class SeatRequestStore final
{
public:
    SeatRequestStore(Database& database, const Clock& clock);
    ~SeatRequestStore();
    SeatRequestStore(const SeatRequestStore&) = delete;
    SeatRequestStore& operator=(const SeatRequestStore&) = delete;

    // Runs `write` (false when a step failed; it may open transactions of its own, which nest). When its rows
    // are committed, `committed` runs: the answer to the seat and the lists' refreshes. When they are not,
    // the loss of `what` from `ip` is logged and `committed` never runs.
    void
    Store(const QString& what, const QString& ip, const std::function<bool()>& write, std::function<void()> committed);

    // Opens the batch's transaction (a batch already open stays as it is).
    void BeginBatch();
    // Commits the batch, then confirms its requests in the order they came; when the commit fails, every
    // request of the batch is logged as lost instead.
    void EndBatch();
    bool InBatch() const;

private:
    struct Pending
    {
        QString what;
        QString ip;
        std::function<void()> committed;
    };

    Database& m_database;
    LostRequestLog m_lost;
    std::unique_ptr<Transaction> m_batch;
    std::vector<Pending> m_pending;
};
