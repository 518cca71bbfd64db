#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "counter/core/handlers/LostRequestLog.h"

class Clock;
class Database;
class QueuedWrites;

// Where the seats' calls, texts, song requests and orders are written. A seat is told that its request was
// taken only after its rows are committed, and a request that was not stored is never confirmed: its
// failure goes to the LostRequestLog instead.
//
// The requests go through the connection's QueuedWrites, behind the seats' other writes: while another
// program holds the database's write lock they wait there, in their order, and the window thread goes on
// answering what only reads. Requests that arrive together share one commit (group commit): between
// BeginBatch and EndBatch they only queue, and EndBatch writes them in one transaction and confirms them in
// the order they came. Outside a batch each request is written at once. Window thread only.
class SeatRequestStore final
{
public:
    SeatRequestStore(Database& database, const Clock& clock);
    ~SeatRequestStore();
    SeatRequestStore(const SeatRequestStore&) = delete;
    SeatRequestStore& operator=(const SeatRequestStore&) = delete;

    // Queues `write` (false when a step failed; it may open transactions of its own, which nest; it runs
    // later, so it captures what it needs by value). When its rows are committed, `committed` runs: the answer
    // to the seat and the lists' refreshes. When they are not, the loss of `what` from `ip` is logged and
    // `committed` never runs.
    void Store(const QString& what, const QString& ip, std::function<bool()> write, std::function<void()> committed);

    void BeginBatch();
    // Ends the batch: its requests are written now (or as soon as the write lock is free), then confirmed.
    void EndBatch();
    bool InBatch() const { return m_inBatch; }

    // Writes every request still waiting, waiting for the lock up to the busy timeout, without answers: for
    // the program's end, before the handlers whose writes they are have gone. A request still not stored then
    // is logged as lost. Nothing once the database has gone (it settled them at its end, the losses logged).
    void Settle();

private:
    Database& m_database;
    std::weak_ptr<QueuedWrites> m_writes;
    LostRequestLog m_lost;
    bool m_inBatch = false;
};
