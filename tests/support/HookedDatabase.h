#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/database/Database.h"

class Transaction;

// A program's connection with hooks at the moments where others may act: before each change statement and
// before each transaction (or savepoint) begins. Everything else goes straight to the real connection.
class HookedDatabase final : public Database
{
public:
    explicit HookedDatabase(Database& inner);
    ~HookedDatabase() override;

    bool Execute(const QString& sql, const QVariantList& parameters = {}) override;
    std::optional<RecordSet> Query(const QString& sql, const QVariantList& parameters = {}) override;
    qint64 LastInsertId() const override;
    int ChangedRows() const override;
    QString LastError() const override;

    std::function<void(const QString& sql)> beforeExecute;
    std::function<void()> beforeBegin;

protected:
    bool BeginTransaction() override;
    bool CommitTransaction() override;
    void RollbackTransaction() override;

private:
    std::unique_ptr<Transaction> Pop();

    Database& m_inner;
    std::vector<std::unique_ptr<Transaction>> m_open;
};
