#include "tests/support/HookedDatabase.h"

#include "platform/database/Transaction.h"

HookedDatabase::HookedDatabase(Database& inner) : m_inner(inner) {}

HookedDatabase::~HookedDatabase() = default;

bool HookedDatabase::Execute(const QString& sql, const QVariantList& parameters)
{
    if (beforeExecute)
        beforeExecute(sql);
    return m_inner.Execute(sql, parameters);
}

std::optional<RecordSet> HookedDatabase::Query(const QString& sql, const QVariantList& parameters)
{
    return m_inner.Query(sql, parameters);
}

qint64 HookedDatabase::LastInsertId() const
{
    return m_inner.LastInsertId();
}

int HookedDatabase::ChangedRows() const
{
    return m_inner.ChangedRows();
}

QString HookedDatabase::LastError() const
{
    return m_inner.LastError();
}

bool HookedDatabase::BeginTransaction()
{
    if (beforeBegin)
        beforeBegin();
    // A begin that failed is never ended by its caller: kept here, it would be the one popped at the next
    // end in place of the transaction still open.
    auto transaction = std::make_unique<Transaction>(m_inner);
    if (!transaction->IsOpen())
        return false;
    m_open.push_back(std::move(transaction));
    return true;
}

bool HookedDatabase::CommitTransaction()
{
    return Pop()->Commit();
}

void HookedDatabase::RollbackTransaction()
{
    Pop()->Rollback();
}

std::unique_ptr<Transaction> HookedDatabase::Pop()
{
    std::unique_ptr<Transaction> top = std::move(m_open.back());
    m_open.pop_back();
    return top;
}
