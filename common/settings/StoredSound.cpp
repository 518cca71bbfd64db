/*
 * Picks a sound: the stored path while a file exists there, else the key's default.
 */
#include "common/settings/StoredSound.h"

#include <QFileInfo>

#include "common/settings/SettingsStore.h"

QString StoredSoundOrDefault(const SettingsStore& settings, const SettingKey& key)
{
    const QString path = settings.ReadSetting(key);
    return QFileInfo::exists(path) ? path : settings.DefaultOf(key);
}
