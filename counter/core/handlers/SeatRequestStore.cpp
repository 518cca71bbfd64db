/*
 * Queues each request's write on the database's queued writes, with a failure callback that logs
 * the loss, and holds that queue for the length of a batch.
 */
#include "counter/core/handlers/SeatRequestStore.h"

#include <utility>

#include "platform/database/Database.h"
#include "platform/database/QueuedWrites.h"

SeatRequestStore::SeatRequestStore(Database& database, const Clock& clock)
    : m_database(database), m_writes(database.QueuedHandle()), m_lost(clock)
{
}

SeatRequestStore::~SeatRequestStore()
{
    // The batch is released first, so its requests join the rest that Settle writes.
    EndBatch();
    Settle();
}

void SeatRequestStore::Store(const QString& what,
                             const QString& ip,
                             std::function<bool()> write,
                             std::function<void()> committed)
{
    m_database.Queued().Add({
        .write = std::move(write),
        .committed = std::move(committed),
        .failed = [this, what, ip](const QString& error) { m_lost.Report(what, ip, error); },
    });
}

void SeatRequestStore::BeginBatch()
{
    // A second BeginBatch does not hold again, so the single Release in EndBatch matches the
    // single Hold.
    if (m_inBatch)
        return;
    m_inBatch = true;
    m_database.Queued().Hold();
}

void SeatRequestStore::EndBatch()
{
    if (!m_inBatch)
        return;
    m_inBatch = false;
    if (const std::shared_ptr<QueuedWrites> writes = m_writes.lock())
        writes->Release();
}

void SeatRequestStore::Settle()
{
    if (const std::shared_ptr<QueuedWrites> writes = m_writes.lock())
        writes->Settle();
}
