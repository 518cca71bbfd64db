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
    m_open.push_back(std::make_unique<Transaction>(m_inner));
    return m_open.back()->IsOpen();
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
