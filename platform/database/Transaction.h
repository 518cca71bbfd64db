#pragma once

class Database;

// A transaction that lives as long as this object: everything executed on the database in between is
// kept only when Commit() succeeds, and rolled back otherwise (an early return, a failed step).
//     Transaction transaction(database);
//     if (!transaction.IsOpen() || !database.Execute(...) || !database.Execute(...))
//         return false;
//     return transaction.Commit();
// A caller may go on past a step that failed, but when the failure made SQLite roll the whole transaction
// back (a full disk, a disk error), every further statement fails and so does the commit: nothing is kept.
class Transaction final
{
public:
    enum class Wait {
        UpToTimeout, // for another connection's write lock, up to the database's busy timeout
        Never,       // a lock held elsewhere fails the begin at once (Database::LockedByOther)
    };

    explicit Transaction(Database& database, Wait wait = Wait::UpToTimeout);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True when the transaction began and has been neither committed nor rolled back.
    bool IsOpen() const { return m_open; }
    // Keeps the changes; false (and everything rolled back) when the transaction was not open or the
    // commit failed.
    bool Commit();
    void Rollback();

private:
    Database& m_database;
    bool m_open = false;
};
