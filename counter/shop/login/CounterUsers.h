#pragma once

#include <optional>

#include <QList>
#include <QString>

class Database;

// A staff member who may work at the counter (rights 1 or 3).
struct CounterStaff
{
    int id = 0;
    QString name;
};

// The counter's staff in the database's order; empty when the query fails.
QList<CounterStaff> LoadCounterStaff(Database& database);

// The id of the counter user with this name and password: 0 when there is none, nothing when the query fails.
std::optional<int> FindCounterUser(Database& database, const QString& name, const QString& password);
