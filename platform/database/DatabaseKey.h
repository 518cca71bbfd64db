#pragma once

#include <QString>

// The key that enciphers data/data.db. It is a setting: the key `key` in the section `database` of
// data/db.ini in the program folder, which the environment variable CAFE_DB_KEY overrides. Missing or
// empty in both, it is DefaultValue(). Never logged or shown.
namespace DatabaseKey {

inline constexpr char EnvironmentVariable[] = "CAFE_DB_KEY";
inline constexpr char Section[] = "database";
inline constexpr char Key[] = "key";

QString DefaultValue();
// `programFolder` + "/data/db.ini".
QString SettingsFile(const QString& programFolder);
QString Read(const QString& programFolder);

} // namespace DatabaseKey
