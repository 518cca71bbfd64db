#pragma once

#include <optional>

#include <QList>
#include <QStringList>

#include "common/records/PrizeLevelRecord.h"

class Database;

// The prize levels of `gift_name`. Names are stored as typed (empty and repeated ones too); a failed change
// is not reported, as the levels window refills its list from the table whatever happened.

// The level names in the table's order (FillPrizeNameCombo); nothing when the query failed.
std::optional<QStringList> LoadPrizeLevelNames(Database& database);
// Names with their ids, in the table's order (FillPrizeLevels).
std::optional<QList<PrizeLevelRecord>> LoadPrizeLevels(Database& database);
void AddPrizeLevel(Database& database, const QString& name);
// An id below 1 (no level chosen) changes nothing.
void RenamePrizeLevel(Database& database, int id, const QString& name);
void DeletePrizeLevel(Database& database, int id);
