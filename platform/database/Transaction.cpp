/*
 * Pairs each begin with at most one commit or rollback. m_open is cleared before the database is
 * called, so after Commit, even a failed one, the destructor's Rollback does nothing.
 */
#include "platform/database/Transaction.h"

#include "platform/database/Database.h"

// A refused begin leaves m_open false, so Commit returns false and the destructor does nothing.
Transaction::Transaction(Database& database, Wait wait)
    : m_database(database)
    , m_open(wait == Wait::Never ? database.BeginTransactionWithoutWaiting() : database.BeginTransaction())
{
}

Transaction::~Transaction()
{
    Rollback();
}

bool Transaction::Commit()
{
    if (!m_open)
        return false;
    m_open = false;
    return m_database.CommitTransaction();
}

void Transaction::Rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_database.RollbackTransaction();
}
