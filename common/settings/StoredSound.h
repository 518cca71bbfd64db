#pragma once

#include <QString>

class SettingsStore;
struct SettingKey;

// The sound file a setting names (a prompt sound, a draw's background or win sound): the stored path while
// its file exists, else the key's default, the sound that comes with the program. Chosen files may be
// moved or deleted after they were stored; the program then falls back rather than going silent.
QString StoredSoundOrDefault(const SettingsStore& settings, const SettingKey& key);
