#pragma once

#include <chrono>
#include <deque>
#include <functional>

#include <QString>
#include <QTimer>

class Database;

// The window thread's writes that must never hold it up: another program holding the write lock (the back
// office in a long export, a backup, an sqlite shell) would otherwise freeze the counter for the whole busy
// timeout. A write is queued behind every write before it and runs once the lock can be had without
// waiting; until then the queue tries again from the event loop. All writes waiting together share one
// transaction (one durable commit), each in a savepoint of its own, and each learns afterwards, in the
// order they came, whether its rows are committed.
//
// Between Hold and Release the writes only wait (the batch of seat messages that arrived together), and
// Release writes them; outside a hold a write is written at once. Window thread only.
class QueuedWrites final
{
public:
    struct Write
    {
        // The statements, run inside the queue's transaction (their own transactions nest); false when a step
        // failed: its savepoint is rolled back, and nothing of the other writes.
        std::function<bool()> write;
        // Runs once its rows are committed.
        std::function<void()> committed;
        // Runs instead when they are not, with the database's reason.
        std::function<void(const QString& error)> failed;
    };

    // How often a write that found the lock taken tries again.
    static constexpr std::chrono::milliseconds RetryInterval{50};

    explicit QueuedWrites(Database& database);
    ~QueuedWrites();
    QueuedWrites(const QueuedWrites&) = delete;
    QueuedWrites& operator=(const QueuedWrites&) = delete;

    void Add(Write write);
    void Hold();
    void Release();

    // For the program's end: writes what waits now, waiting for the lock up to the database's busy timeout.
    // The answers are forgotten (no `committed` runs: the seats they go to are ending), but a loss is not:
    // every write that is not committed, the lock still held or a step failed, reaches its `failed`. Whoever
    // queued writes settles the queue before it goes, so the callbacks of the writes waiting here still refer
    // to the living.
    void Settle();

    // Writes not yet committed.
    std::size_t Waiting() const { return m_waiting.size(); }

private:
    enum class LockWait {
        Never,
        UpToTimeout,
    };
    void Flush(LockWait wait);
    void FlushIn(std::chrono::milliseconds delay);

    Database& m_database;
    std::deque<Write> m_waiting;
    int m_holds = 0;
    bool m_flushing = false;
    QTimer m_timer;
};
