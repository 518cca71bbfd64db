#include "counter/core/handlers/SeatRequestStore.h"

#include <utility>

#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

SeatRequestStore::SeatRequestStore(Database& database, const Clock& clock) : m_database(database), m_lost(clock) {}

SeatRequestStore::~SeatRequestStore()
{
    // At the program's end the rows are kept; the handlers that would confirm them are gone already.
    if (m_batch)
        m_batch->Commit();
}

void SeatRequestStore::Store(const QString& what,
                             const QString& ip,
                             const std::function<bool()>& write,
                             std::function<void()> committed)
{
    // Inside a batch this is a savepoint: a failed request takes back its own rows and nothing of the others.
    Transaction transaction(m_database);
    if (!transaction.IsOpen() || !write() || !transaction.Commit()) {
        transaction.Rollback();
        m_lost.Report(what, ip, m_database.LastError());
        return;
    }
    if (InBatch()) {
        m_pending.push_back({what, ip, std::move(committed)});
        return;
    }
    if (committed)
        committed();
}

void SeatRequestStore::BeginBatch()
{
    if (InBatch())
        return;
    m_batch = std::make_unique<Transaction>(m_database);
    if (!m_batch->IsOpen())
        m_batch.reset(); // each request then commits on its own
}

void SeatRequestStore::EndBatch()
{
    if (!m_batch)
        return;
    const bool stored = m_batch->Commit();
    m_batch.reset();
    std::vector<Pending> pending;
    pending.swap(m_pending);
    const QString error = m_database.LastError();
    for (Pending& request : pending) {
        if (!stored)
            m_lost.Report(request.what, request.ip, error);
        else if (request.committed)
            request.committed();
    }
}

bool SeatRequestStore::InBatch() const
{
    return m_batch != nullptr;
}
