/*
 * Resolves the database key in three steps: the environment variable, then the ini file in the
 * program folder's data folder, then the built-in default. An empty value at any step passes on to
 * the next.
 */
#include "platform/database/DatabaseKey.h"

#include "common/settings/IniFile.h"

#include <QDir>

namespace DatabaseKey {

QString DefaultValue()
{
    return QStringLiteral("蓝Qx鹿<r#Tb鹤鲸+Hk3W雁");
}

QString SettingsFile(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("data/db.ini"));
}

QString Read(const QString& programFolder)
{
    const QString fromEnvironment = qEnvironmentVariable(EnvironmentVariable);
    // A variable that is set but empty counts as unset.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromFile =
        IniFile::ReadValue(SettingsFile(programFolder), QLatin1String(Section), QLatin1String(Key), QString());
    // A missing file, section or key yields the empty fallback, which also leads to the default.
    return fromFile.isEmpty() ? DefaultValue() : fromFile;
}

} // namespace DatabaseKey
