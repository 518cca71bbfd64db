/*
 * Holds the base class's queue of waiting writes. The queue is created on first use and shared, so
 * that a weak handle held elsewhere expires with the connection.
 */
#include "platform/database/Database.h"

#include "platform/database/QueuedWrites.h"

Database::Database() = default;

Database::~Database() = default;

QueuedWrites& Database::Queued()
{
    // Created on the first call and then reused, which keeps one queue per connection.
    if (!m_queued)
        m_queued = std::make_shared<QueuedWrites>(*this);
    return *m_queued;
}

std::weak_ptr<QueuedWrites> Database::QueuedHandle()
{
    // Called for its side effect alone, so the handle is never empty while the connection lives.
    Queued();
    return m_queued;
}

void Database::SettleQueuedWrites()
{
    // A queue never created has nothing waiting.
    if (m_queued)
        m_queued->Settle();
}
