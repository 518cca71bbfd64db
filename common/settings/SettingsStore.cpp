/*
 * Connects the setting keys to the settings file. Reads go through the shared SettingsSnapshot,
 * which unseals the sealed section and keeps it until the file changes. Writes seal the value and
 * hand it to IniFile. After each write the snapshot is told to forget, and a failed write then
 * calls the stored notice with its key. Defaults come from the key alone or, for folder defaults,
 * from the settings file's folder.
 */
#include "common/settings/SettingsStore.h"

#include <array>
#include <utility>

#include <QDir>
#include <QFileInfo>

#include "common/settings/IniFile.h"
#include "common/settings/SealedValue.h"
#include "common/settings/SettingsSnapshot.h"

namespace {

// The sealed keys live in the section named by the cipher key; the port alone is plain, in "custom".
QString SealedSection()
{
    return QString::fromLatin1(SealedValue::kKey);
}

constexpr std::array kAllKeys{
    Setting::Localengine, Setting::Locspeecher, Setting::Netspeecher, Setting::Speechspeed, Setting::Wavtmp,
    Setting::Tmpsize,     Setting::Sercall,     Setting::Timcall,     Setting::Comcall,     Setting::Sopcall,
    Setting::Muscall,     Setting::Sercalls,    Setting::Timcalls,    Setting::Comcalls,    Setting::Sopcalls,
    Setting::Muscalls,    Setting::Sercallb,    Setting::Timcallb,    Setting::Comcallb,    Setting::Sopcallb,
    Setting::Muscallb,    Setting::Sercallc,    Setting::Sopcallc,    Setting::Muscallc,    Setting::Vicvol,
    Setting::Sinvol,      Setting::Autvol,      Setting::Xsxp,        Setting::Gwxp,        Setting::Khbt,
    Setting::Khgg,        Setting::Khwb,        Setting::Showout,     Setting::Autonote,    Setting::Autonotes,
    Setting::Callmod,     Setting::Calljg,      Setting::Callhjlx,    Setting::Songmod,     Setting::Songok,
    Setting::Songyq,      Setting::Songzf,      Setting::Songyqq,     Setting::Songzfq,     Setting::Songjg,
    Setting::Dsongt,      Setting::Dsonge,      Setting::Dsongd,      Setting::Olsong,      Setting::Ausong,
    Setting::Giftbb,      Setting::Giftbg,      Setting::Giftzj,      Setting::Giftzdb,     Setting::Giftzdw,
    Setting::Cjljcs,      Setting::Gifton,      Setting::Giftsxtj,    Setting::Giftsotpt,   Setting::Giftdyxp,
    Setting::Giftauto,    Setting::Dyjbb,       Setting::Dyxsxq,      Setting::Dycjxq,      Setting::Msclib,
    Setting::Mscappid,
};

} // namespace

std::span<const SettingKey> Setting::All()
{
    return kAllKeys;
}

QString SettingsStore::FilePathIn(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("server.ini"));
}

SettingsStore::SettingsStore() : m_snapshot(std::make_shared<SettingsSnapshot>()) {}

SettingsStore::SettingsStore(QString filePath)
    : m_filePath(std::move(filePath)), m_snapshot(std::make_shared<SettingsSnapshot>())
{
}

void SettingsStore::SetFilePath(QString filePath)
{
    m_filePath = std::move(filePath);
    // A fresh snapshot is needed because the old one's values and stamp belong to the old file.
    // Copies of the store made before this call keep their own path and the old snapshot.
    m_snapshot = std::make_shared<SettingsSnapshot>();
}

QString SettingsStore::ReadSetting(const SettingKey& key) const
{
    const QString text = m_snapshot->Value(m_filePath, SealedSection(), key.name.toString());
    // An empty text gives the default, whether the key is missing or its value unseals to nothing.
    // So a stored empty value also reads as the default.
    return text.isEmpty() ? DefaultOf(key) : text;
}

void SettingsStore::SetWriteFailedNotice(std::function<void(const SettingKey&)> notice)
{
    m_writeFailed = std::move(notice);
}

bool SettingsStore::WriteSetting(const SettingKey& key, const QString& value) const
{
    const bool written =
        IniFile::WriteValue(m_filePath, SealedSection(), key.name.toString(), SealedValue::Seal(value));
    // The snapshot forgets whichever way the write went, so the next read takes the file again
    // even when its stamp looks unchanged.
    m_snapshot->Forget();
    if (written)
        return true;
    if (m_writeFailed)
        m_writeFailed(key);
    return false;
}

QString SettingsStore::DefaultOf(const SettingKey& key) const
{
    if (key.kind == SettingDefault::Text)
        return key.defaultText.toString();
    // For "/opt/counter/server.ini" the folder is "/opt/counter", so "/msc/" gives
    // "/opt/counter/msc/". For a file in the root the folder "/" is chopped to "", which keeps the
    // slash from doubling.
    QString folder = HasFilePath() ? QFileInfo(m_filePath).absolutePath() : QDir::currentPath();
    if (folder.endsWith(u'/'))
        folder.chop(1);
    return folder.append(key.defaultText);
}

QString SettingsStore::ReadPortText() const
{
    return IniFile::ReadValue(m_filePath, QStringLiteral("custom"), QStringLiteral("prot"));
}
