#pragma once

#include <functional>
#include <memory>
#include <span>

#include <QString>
#include <QStringView>

class SettingsSnapshot;

enum class SettingDefault {
    Text,           // the default is the text itself
    InProgramFolder // the default is the program folder followed by the text ("/msc/", "/data/...")
};

// One key of the counter's sealed settings with the one default all its readers get.
struct SettingKey
{
    QStringView name;
    QStringView defaultText;
    SettingDefault kind = SettingDefault::Text;
};

// Every sealed key of server.ini. Forms: flag "1"/"0" (exactly "1" is on), word flag "真"/"假" (exactly
// "真" is on), number (decimal text), text, path.
namespace Setting {
// Speech: engine ("1" local, "0" network), voice indexes, speed slider 0..20, cache folder and size in MB.
inline constexpr SettingKey Localengine{u"localengine", u""};
inline constexpr SettingKey Locspeecher{u"locspeecher", u""};
inline constexpr SettingKey Netspeecher{u"netspeecher", u""};
inline constexpr SettingKey Speechspeed{u"speechspeed", u"10"};
inline constexpr SettingKey Wavtmp{u"wavtmp", u"/msc/", SettingDefault::InProgramFolder};
// The network speech service's client library and the application id it logs in with. The id is a
// credential of the café's service account: read at the log-in, never logged or shown.
inline constexpr SettingKey Msclib{u"msclib", u"/libmsc.so", SettingDefault::InProgramFolder};
// The café's own id at its speech service; none comes with the program, and without one the network voices
// are not used.
inline constexpr SettingKey Mscappid{u"mscappid", u""};
inline constexpr SettingKey Tmpsize{u"tmpsize", u"800"};
// Announcement kinds (seat call, timed, common, shop order, song request): repeat count, prompt sound,
// prompt switch (word flag) and, for three of them, the pop-up switch (word flag).
inline constexpr SettingKey Sercall{u"sercall", u"1"};
inline constexpr SettingKey Timcall{u"timcall", u"1"};
inline constexpr SettingKey Comcall{u"comcall", u"1"};
inline constexpr SettingKey Sopcall{u"sopcall", u"1"};
inline constexpr SettingKey Muscall{u"muscall", u"1"};
inline constexpr SettingKey Sercalls{u"sercalls", u"/data/呼叫提示音.mp3", SettingDefault::InProgramFolder};
inline constexpr SettingKey Timcalls{u"timcalls", u"/data/定时提示音.mp3", SettingDefault::InProgramFolder};
inline constexpr SettingKey Comcalls{u"comcalls", u"/data/常用提示音.mp3", SettingDefault::InProgramFolder};
inline constexpr SettingKey Sopcalls{u"sopcalls", u"/data/购物提示音.mp3", SettingDefault::InProgramFolder};
inline constexpr SettingKey Muscalls{u"muscalls", u"/data/点歌提示音.mp3", SettingDefault::InProgramFolder};
inline constexpr SettingKey Sercallb{u"sercallb", u"真"};
inline constexpr SettingKey Timcallb{u"timcallb", u"真"};
inline constexpr SettingKey Comcallb{u"comcallb", u"真"};
inline constexpr SettingKey Sopcallb{u"sopcallb", u"真"};
inline constexpr SettingKey Muscallb{u"muscallb", u"真"};
inline constexpr SettingKey Sercallc{u"sercallc", u"真"};
inline constexpr SettingKey Sopcallc{u"sopcallc", u"真"};
inline constexpr SettingKey Muscallc{u"muscallc", u"真"};
// Volumes 0..100: announcements, songs, songs while an announcement plays.
inline constexpr SettingKey Vicvol{u"vicvol", u"100"};
inline constexpr SettingKey Sinvol{u"sinvol", u"100"};
inline constexpr SettingKey Autvol{u"autvol", u"5"};
// Receipts (word flags): counter sale, paid seat order.
inline constexpr SettingKey Xsxp{u"xsxp", u"真"};
inline constexpr SettingKey Gwxp{u"gwxp", u"真"};
// Seat window title, café notice, café name.
inline constexpr SettingKey Khbt{u"khbt", u"欢迎光临XX网吧!"};
inline constexpr SettingKey Khgg{u"khgg", u"网吧最新公告!"};
inline constexpr SettingKey Khwb{u"khwb", u"XX网吧"};
// Seat list: show offline seats; automatic remark on, and its scheme ("1" last IP segment, else host digits).
inline constexpr SettingKey Showout{u"showout", u"1"};
inline constexpr SettingKey Autonote{u"autonote", u""};
inline constexpr SettingKey Autonotes{u"autonotes", u""};
// Calls: announcement template, seconds between two calls of a seat, mask of call buttons (4|2|1).
inline constexpr SettingKey Callmod{u"callmod", u"请注意,{bzm}号机{hjlx}"};
inline constexpr SettingKey Calljg{u"calljg", u""};
inline constexpr SettingKey Callhjlx{u"callhjlx", u"7"};
// Song requests: template, auto approval, song and greeting fee switches and fees in yuan, seconds between
// two requests of a seat, mask of request hours (bit h = hour h; 4194048 = 8:00 to 21:59), list filters,
// play only requests, play approved requests at once.
inline constexpr SettingKey Songmod{u"songmod", u"即将播放{jqm}号机点播{gqm},{zfxx}"};
inline constexpr SettingKey Songok{u"songok", u"1"};
inline constexpr SettingKey Songyq{u"songyq", u""};
inline constexpr SettingKey Songzf{u"songzf", u""};
inline constexpr SettingKey Songyqq{u"songyqq", u""};
inline constexpr SettingKey Songzfq{u"songzfq", u"1"};
inline constexpr SettingKey Songjg{u"songjg", u""};
inline constexpr SettingKey Dsongt{u"dsongt", u"4194048"};
inline constexpr SettingKey Dsonge{u"dsonge", u""};
inline constexpr SettingKey Dsongd{u"dsongd", u""};
inline constexpr SettingKey Olsong{u"olsong", u""};
inline constexpr SettingKey Ausong{u"ausong", u""};
// Prize draws: win template, roll and win sounds, speak Giftzdw before a timed draw, minutes until a prize
// expires, minimum online minutes (Gifton as typed, Giftsxtj as a number at exit), seconds of the automatic
// stop, print a voucher, automatic timed draws.
inline constexpr SettingKey Giftbb{u"giftbb", u"恭喜{hjz}号机获得{jxmc},奖品为:{jpmc}{jpsl}"};
inline constexpr SettingKey Giftbg{u"giftbg", u"/data/抽奖背景音乐.wav", SettingDefault::InProgramFolder};
inline constexpr SettingKey Giftzj{u"giftzj", u"/data/中奖音乐.wav", SettingDefault::InProgramFolder};
inline constexpr SettingKey Giftzdb{u"giftzdb", u"1"};
inline constexpr SettingKey Giftzdw{u"giftzdw", u"各位顾客朋友请注意,现在开始抽奖!请留意广播中奖信息!"};
inline constexpr SettingKey Cjljcs{u"cjljcs", u"30"};
inline constexpr SettingKey Gifton{u"gifton", u""};
inline constexpr SettingKey Giftsxtj{u"giftsxtj", u""};
inline constexpr SettingKey Giftsotpt{u"giftsotpt", u""};
inline constexpr SettingKey Giftdyxp{u"giftdyxp", u"1"};
inline constexpr SettingKey Giftauto{u"giftauto", u"1"};
// The timed draws that ran today ("id@yyyy-MM-dd HH:mm;…"): a restart within a draw's minute does not run it again.
inline constexpr SettingKey Giftran{u"giftran", u""};
// Shift handover printout: goods-sales details, prize details, bill.
inline constexpr SettingKey Dyjbb{u"dyjbb", u""};
inline constexpr SettingKey Dyxsxq{u"dyxsxq", u""};
inline constexpr SettingKey Dycjxq{u"dycjxq", u""};

// All of the above, in this order.
std::span<const SettingKey> All();

// Read only by the back office, which shares the counter's folder: the address its 软件官网 opens; nothing is
// opened while it is empty. Staff set it like the port, by editing the file with a sealed value.
inline constexpr SettingKey Gfwz{u"gfwz", u""};
} // namespace Setting

// The counter's settings file, "server.ini" in its program folder. Every key but the seat server's port is
// stored sealed (SealedValue) in the section named by the cipher key. The file is the live store: a read
// gives what the file holds now, whoever wrote it, but the file is read and unsealed again only when it
// changed (SettingsSnapshot, shared by the copies of a store). Values are never logged. Window thread only;
// the counter is the file's only writer.
class SettingsStore final
{
  public:
    // The settings file of a program folder.
    static QString FilePathIn(const QString& programFolder);

    // Without a file path every read gives its default and every write fails; the counter sets the path
    // when it loads its settings at start-up.
    SettingsStore();
    explicit SettingsStore(QString filePath);

    void SetFilePath(QString filePath);
    // Called with the key after every write that failed, so that the program tells its user wherever
    // the write came from. Copies of the store call it too.
    void SetWriteFailedNotice(std::function<void(const SettingKey& key)> notice);
    const QString& FilePath() const { return m_filePath; }
    bool HasFilePath() const { return !m_filePath.isEmpty(); }

    // The stored text of `key`, or its default when there is no text: a missing file, key or value, a value
    // that is not Base64 (also one cut off by the read limit) or that deciphers to a zero byte first.
    QString ReadSetting(const SettingKey& key) const;
    // Stores `value` sealed under `key`. An empty value is stored as such and reads back as the default.
    // False when the file could not be written (the write-failed notice has been called then); the old
    // file then stays whole.
    bool WriteSetting(const SettingKey& key, const QString& value) const;
    // The default of `key`; defaults that name a file or folder lie in the settings file's folder (the
    // current directory while no path is set).
    QString DefaultOf(const SettingKey& key) const;

    // The plain text of "[custom] prot", the seat server's port; empty when missing. It is never sealed and
    // never written by the programs: staff set it by editing the file.
    QString ReadPortText() const;

  private:
    QString m_filePath;
    std::function<void(const SettingKey&)> m_writeFailed;
    std::shared_ptr<SettingsSnapshot> m_snapshot;
};
