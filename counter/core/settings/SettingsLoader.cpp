/*
 * Turns the counter's stored settings into one LoadedSettings value. Each key is read as text and
 * converted by one of a few rules: an exact "1" flag, an exact 真 flag, a leading whole number, a
 * finite leading number, or the text as stored. The prompt rows come from PromptRows. The
 * quick-call names are the only value not read from the store: they come from a GBK text file in
 * the working directory, one name per line.
 */
#include "counter/core/settings/SettingsLoader.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/GbkCodec.h"
#include "common/settings/SettingsStore.h"
#include "common/settings/StoredSound.h"
#include "common/text/NumberText.h"

namespace {

// Exact match only: "0", an empty value, "1 " or "true" all read as off.
bool FlagOn(const SettingsStore& store, const SettingKey& key)
{
    return store.ReadSetting(key) == u"1";
}

// The same exact match, but against the word 真, so a stored "1" reads as off for these keys.
bool WordFlagOn(const SettingsStore& store, const SettingKey& key)
{
    return store.ReadSetting(key) == u"真";
}

// Keeps only the leading whole number: "12abc" gives "12", and an empty or non-numeric value gives
// "0".
QString WholeNumberText(const SettingsStore& store, const SettingKey& key)
{
    return QString::number(LeadingInt(store.ReadSetting(key)));
}

QString NumberTextOf(const SettingsStore& store, const SettingKey& key)
{
    const double value = LeadingNumber(store.ReadSetting(key));
    // A value too large for a number (a hand-edited file) shows as 0 rather than as "inf".
    return NumberText(std::isfinite(value) ? value : 0.0);
}

} // namespace

LoadedSettings ReadLoadedSettings(const SettingsStore& store)
{
    LoadedSettings loaded;
    loaded.localEngine = FlagOn(store, Setting::Localengine);
    loaded.localVoiceIndex = LeadingInt(store.ReadSetting(Setting::Locspeecher));
    loaded.networkVoiceIndex = LeadingInt(store.ReadSetting(Setting::Netspeecher));
    loaded.speechSpeed = LeadingInt(store.ReadSetting(Setting::Speechspeed));
    loaded.cacheFolder = store.ReadSetting(Setting::Wavtmp);
    loaded.cacheSizeMb = store.ReadSetting(Setting::Tmpsize);
    for (const PromptRowKeys& keys : PromptRows()) {
        // Each entry fills the slot its own row field names, so a row's place follows its key and
        // not the loop's order.
        PromptRowSettings& row = loaded.rows[static_cast<std::size_t>(keys.row)];
        row.countText = WholeNumberText(store, keys.count);
        row.soundPath = StoredSoundOrDefault(store, keys.sound);
        row.promptOn = WordFlagOn(store, keys.promptSwitch);
        // A row with no popup key keeps popupOn false without reading any setting.
        row.popupOn = keys.popupSwitch != nullptr && WordFlagOn(store, *keys.popupSwitch);
    }
    loaded.saleReceipt = WordFlagOn(store, Setting::Xsxp);
    loaded.shopReceipt = WordFlagOn(store, Setting::Gwxp);
    loaded.announcementVolume = store.ReadSetting(Setting::Vicvol);
    loaded.songVolume = store.ReadSetting(Setting::Sinvol);
    loaded.duckingVolume = store.ReadSetting(Setting::Autvol);
    loaded.seatWindowTitle = store.ReadSetting(Setting::Khbt);
    loaded.cafeNotice = store.ReadSetting(Setting::Khgg);
    loaded.cafeName = store.ReadSetting(Setting::Khwb);
    loaded.showOfflineSeats = FlagOn(store, Setting::Showout);
    loaded.showRefusedSongs = FlagOn(store, Setting::Dsongd);
    loaded.showPlayedSongs = FlagOn(store, Setting::Dsonge);
    loaded.onlyRequestedSongs = FlagOn(store, Setting::Olsong);
    loaded.autoPlayApproved = FlagOn(store, Setting::Ausong);
    loaded.quickCallNames = ReadQuickCallNames(QuickCallNamesPath());
    loaded.autoLottery = FlagOn(store, Setting::Giftauto);
    loaded.printVoucher = FlagOn(store, Setting::Giftdyxp);
    // `gifton` would go into 编辑框4 first, but the number saved at exit always replaces it.
    loaded.minOnlineMinutes = NumberTextOf(store, Setting::Giftsxtj);
    loaded.drawStopText = NumberTextOf(store, Setting::Giftsotpt);
    return loaded;
}

QStringList ReadQuickCallNames(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives no names, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    // Splitting on '\n' and then chopping one '\r' accepts both line-end styles. Empty lines are
    // dropped, but a line of blanks is kept as a name.
    for (QString line : Gbk::Decode(file.readAll()).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            names.append(line);
    }
    return names;
}

QString QuickCallNamesPath()
{
    // The path is resolved against the process's working directory at the time of the call.
    return QDir::current().filePath(QStringLiteral("常用人员.txt"));
}
