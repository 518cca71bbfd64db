#include "platform/database/QueuedWrites.h"

#include <utility>
#include <vector>

#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

QueuedWrites::QueuedWrites(Database& database) : m_database(database)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Flush(LockWait::Never); });
}

QueuedWrites::~QueuedWrites() = default;

void QueuedWrites::Add(Write write)
{
    m_waiting.push_back(std::move(write));
    if (m_holds == 0)
        Flush(LockWait::Never);
}

void QueuedWrites::Hold()
{
    ++m_holds;
}

void QueuedWrites::Release()
{
    if (m_holds == 0 || --m_holds > 0)
        return;
    Flush(LockWait::Never);
}

void QueuedWrites::Settle()
{
    m_timer.stop();
    for (Write& write : m_waiting)
        write.committed = {};
    Flush(LockWait::UpToTimeout);
    m_timer.stop();
    // What could not be written (another program kept the lock, or the staff's own transaction is still
    // open) is lost with the program: said so, never dropped in silence.
    std::deque<Write> left;
    left.swap(m_waiting);
    QString error = m_database.LockedByOther() ? m_database.LastError() : QString();
    if (error.isEmpty())
        error = QStringLiteral("not written before the program ended");
    for (Write& write : left) {
        if (write.failed)
            write.failed(error);
    }
}

void QueuedWrites::FlushIn(std::chrono::milliseconds delay)
{
    // A retry already set keeps its time.
    if (!m_timer.isActive())
        m_timer.start(delay);
}

void QueuedWrites::Flush(LockWait wait)
{
    if (m_flushing || m_waiting.empty())
        return;
    // Inside the staff's own transaction (a nested event loop) these writes would commit with it, later than
    // their answers: they wait for it to end.
    if (m_database.InTransaction()) {
        FlushIn(RetryInterval);
        return;
    }
    m_flushing = true;
    Transaction transaction(m_database,
                            wait == LockWait::Never ? Transaction::Wait::Never : Transaction::Wait::UpToTimeout);
    if (!transaction.IsOpen() && m_database.LockedByOther()) {
        m_flushing = false;
        FlushIn(RetryInterval);
        return;
    }
    m_timer.stop();
    std::deque<Write> writes;
    writes.swap(m_waiting);
    std::vector<QString> errors(writes.size());
    if (transaction.IsOpen()) {
        for (std::size_t i = 0; i < writes.size(); ++i) {
            Transaction own(m_database);
            if (!own.IsOpen() || !writes[i].write() || !own.Commit()) {
                own.Rollback();
                errors[i] = m_database.LastError();
                if (errors[i].isEmpty())
                    errors[i] = QStringLiteral("the write failed");
            }
        }
    }
    const bool committed = transaction.Commit();
    const QString error = m_database.LastError();
    m_flushing = false;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        Write& write = writes[i];
        if (committed && errors[i].isEmpty()) {
            if (write.committed)
                write.committed();
        } else if (write.failed) {
            write.failed(errors[i].isEmpty() ? error : errors[i]);
        }
    }
    // Writes queued while these were written follow at the next turn of the event loop.
    if (!m_waiting.empty() && m_holds == 0)
        FlushIn(std::chrono::milliseconds(0));
}
