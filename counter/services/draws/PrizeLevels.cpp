/*
 * Reads and changes the prize levels in `gift_name`; each change is one statement whose result is
 * dropped.
 */
#include "counter/services/draws/PrizeLevels.h"

#include "platform/database/Database.h"

std::optional<QStringList> LoadPrizeLevelNames(Database& database)
{
    // Column 0 is `nam`, read by position below.
    std::optional<RecordSet> rows = database.Query(QStringLiteral("select nam from gift_name"));
    if (!rows)
        return std::nullopt;
    QStringList names;
    for (; !rows->AtEnd(); rows->Next())
        names.append(rows->Text(0));
    return names;
}

std::optional<QList<PrizeLevelRecord>> LoadPrizeLevels(Database& database)
{
    std::optional<RecordSet> rows = database.Query(QStringLiteral("select nam,ID from gift_name"));
    if (!rows)
        return std::nullopt;
    QList<PrizeLevelRecord> levels;
    for (; !rows->AtEnd(); rows->Next())
        levels.append({static_cast<int>(rows->Integer(1)), rows->Text(0)});
    return levels;
}

void AddPrizeLevel(Database& database, const QString& name)
{
    // The name is bound as given, with no check for empty or repeated names.
    database.Execute(QStringLiteral("INSERT INTO gift_name (nam) values (?)"), {name});
}

void RenamePrizeLevel(Database& database, int id, const QString& name)
{
    database.Execute(QStringLiteral("UPDATE gift_name SET nam=? where ID=?"), {name, id});
}

void DeletePrizeLevel(Database& database, int id)
{
    database.Execute(QStringLiteral("delete from gift_name where ID=?"), {id});
}
