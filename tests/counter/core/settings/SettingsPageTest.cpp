/*
 * Tests SettingsPage placed under a plain QWidget that plays the main window. Around the page the
 * fixture adds the checkboxes, edits, pick lists and actions of other pages, which the page finds
 * by object name. The file, folder and open dialogs are replaced by lambdas that log each request
 * in m_dialogs and return m_answer. RecordingServices logs every service call as text, so tests
 * compare the exact order and arguments. Stored values are read straight from the INI file and
 * unsealed, so a test sees what was written rather than what a control shows. LoadSettings comes
 * before any check, and without SetServices the page makes no service calls.
 */
#include "counter/core/settings/SettingsPage.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>

#include "common/GbkCodec.h"
#include "common/settings/IniFile.h"
#include "common/settings/SealedValue.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/settings/SettingsPageServices.h"
#include "tests/counter/shop/login/MessageBoxCatcher.h"
#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/FindChild.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

// Converts to std::string so gtest prints a mismatch as readable UTF-8.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Records what the page asks of the services.
class RecordingServices final : public SettingsPageServices
{
public:
    // One line per call, with its argument, so tests can check both the order and the values.
    QStringList calls;
    // When set, the song slider's volume is stored but not passed to the player.
    bool announcementPlaying = false;
    // When false, the page disables the network engine button and relabels it, and the local
    // engine is shown instead.
    bool networkAvailable = true;

    void ResetCurrentSong() override { calls << "ResetCurrentSong"; }
    void SetLocalSpeechRate(int rate) override { calls << QStringLiteral("SetLocalSpeechRate %1").arg(rate); }
    void SetAnnouncementVolume(int volume) override { calls << QStringLiteral("SetAnnouncementVolume %1").arg(volume); }
    void SetSongVolume(int volume) override { calls << QStringLiteral("SetSongVolume %1").arg(volume); }
    bool IsAnnouncementPlaying() override { return announcementPlaying; }
    bool PlayAnnouncementFile(const QString& path) override
    {
        calls << "PlayAnnouncementFile " + path;
        // Reports success so the page carries on as if playback had started.
        return true;
    }
    void ApplyAutoLottery() override { calls << "ApplyAutoLottery"; }
    bool NetworkSpeechAvailable() override { return networkAvailable; }
    void ChooseLocalVoice() override { calls << "ChooseLocalVoice"; }
    void ChooseNetworkVoice() override { calls << "ChooseNetworkVoice"; }
    void BrowsePromptSound(PromptRow row) override { calls << QStringLiteral("BrowsePromptSound %1").arg(int(row)); }
    void PreviewPromptSound(PromptRow row) override { calls << QStringLiteral("PreviewPromptSound %1").arg(int(row)); }
    void PreviewVoice() override { calls << "PreviewVoice"; }
    void ClearSpeechCache() override { calls << "ClearSpeechCache"; }
};

// The main window as far as the settings reach: the page and the switches of the other pages.
class SettingsPageTest : public ::testing::Test
{
protected:
    SettingsPageTest()
    {
        // As a child of m_window the page is found by FindChild and is deleted along with the
        // window.
        m_page = new SettingsPage(m_store, &m_window);
        for (const char16_t* name :
             {u"选择销售小票", u"选择购物小票", u"选择框9", u"选择框10", u"选择自动抽奖", u"抽奖打印小票"})
            Named(new QCheckBox(&m_window), name);
        Named(new QLineEdit(&m_window), u"编辑框4");
        // A pick list as on the lottery page: the stored seconds must select their item.
        auto* stop = Named(new QComboBox(&m_window), u"抽奖停时");
        stop->addItems({"5秒", "10秒", "15秒", "20秒", "25秒", "30秒"});
        // Index -1 leaves nothing selected, so the 10秒 or 20秒 the tests expect must have been
        // selected by the page.
        stop->setCurrentIndex(-1);
        for (const char16_t* name : {u"组合框9", u"组合框2"})
            Named(new QComboBox(&m_window), name)->setEditable(true);
        for (const char16_t* name : {u"显示离线", u"显示播放完毕歌曲", u"显示拒绝审核歌曲"})
            Named(new QAction(&m_window), name)->setCheckable(true);
        // The hooks are given in this order: a file picker that receives the current path, a
        // folder picker, and an opener for a path. Both pickers return m_answer, and an empty
        // answer leaves the page unchanged, just like a cancel.
        m_page->SetDialogs({[this](QWidget*, const QString& current) {
                                m_dialogs << "file " + current;
                                return m_answer;
                            },
                            [this](QWidget*) {
                                m_dialogs << "folder";
                                return m_answer;
                            },
                            [this](const QString& target) { m_dialogs << "open " + target; }});
    }

    // Sets the name and returns the same pointer, so a control can be created and named in one
    // expression.
    template <class T> static T* Named(T* object, const char16_t* name)
    {
        object->setObjectName(QString::fromUtf16(name));
        return object;
    }

    template <class T> T* Child(const char16_t* name) const { return FindChild<T>(m_window, name); }

    // Works for checkboxes and radio buttons alike, since both derive from QAbstractButton.
    bool Ticked(const char16_t* name) const { return Child<QAbstractButton>(name)->isChecked(); }
    // Tries a line edit, then a pick list's current text, then a label, because the named controls
    // differ in type.
    QString Text(const char16_t* name) const
    {
        if (auto* edit = m_window.findChild<QLineEdit*>(QString::fromUtf16(name)))
            return edit->text();
        if (auto* combo = m_window.findChild<QComboBox*>(QString::fromUtf16(name)))
            return combo->currentText();
        return Child<QLabel>(name)->text();
    }

    // The plain value stored under a key; empty when it is not in the file.
    QString Stored(const SettingKey& key) const
    {
        // Reads the sealed entry straight from the INI file and unseals it, without going through
        // the store's own reading.
        return SealedValue::Unseal(
            IniFile::ReadValue(m_store.FilePath(), QString::fromLatin1(SealedValue::kKey), key.name.toString()));
    }

    TempProgramFolder m_folder;
    SettingsStore m_store;
    QWidget m_window;
    SettingsPage* m_page = nullptr;
    RecordingServices m_services;
    QStringList m_dialogs;
    // The path that every dialog returns. It starts empty, so a dialog acts as cancelled until a
    // test sets it.
    QString m_answer;
};

} // namespace

TEST_F(SettingsPageTest, LoadSettingsOnAFreshFolderShowsTheDefaults)
{
    m_page->SetServices(&m_services);
    m_page->LoadSettings();

    EXPECT_EQ(m_store.FilePath(), m_folder.FilePath("server.ini"));
    EXPECT_FALSE(Ticked(u"设置单选本地引擎"));
    EXPECT_TRUE(Ticked(u"设置单选网络引擎"));
    EXPECT_FALSE(Child<QComboBox>(u"设置本地引擎组合框")->isEnabled());
    EXPECT_TRUE(Child<QComboBox>(u"设置网络引擎组合框")->isEnabled());
    // The network list holds 27 voices, and the first one is selected.
    EXPECT_EQ(Child<QComboBox>(u"设置网络引擎组合框")->count(), 27);
    EXPECT_EQ(Child<QComboBox>(u"设置网络引擎组合框")->currentIndex(), 0);
    // The speed label shows the slider value minus 10, so 10 gives "0". Later tests show 14 giving
    // 4 and 3 giving -7.
    EXPECT_EQ(Child<QSlider>(u"设置语速")->value(), 10);
    EXPECT_EQ(Utf8(Text(u"设置语速值")), "0");
    EXPECT_EQ(Text(u"设置缓存路径"), m_folder.Path() + "/msc/");
    EXPECT_EQ(Utf8(Text(u"设置缓存大小")), "800");
    for (const char16_t* count :
         {u"设置呼叫播报次数", u"设置定时播报次数", u"设置常用播报次数", u"设置购物播报次数", u"设置点歌播报次数"})
        EXPECT_EQ(Utf8(Text(count)), "1");
    EXPECT_EQ(Text(u"设置呼叫提示音"), m_folder.Path() + QStringLiteral("/data/呼叫提示音.mp3"));
    EXPECT_EQ(Text(u"设置定时提示音"), m_folder.Path() + QStringLiteral("/data/定时提示音.mp3"));
    EXPECT_EQ(Text(u"设置常用提示音"), m_folder.Path() + QStringLiteral("/data/常用提示音.mp3"));
    EXPECT_EQ(Text(u"设置购物提示音"), m_folder.Path() + QStringLiteral("/data/购物提示音.mp3"));
    EXPECT_EQ(Text(u"设置点歌提示音"), m_folder.Path() + QStringLiteral("/data/点歌提示音.mp3"));
    for (const char16_t* box : {u"选择框1",
                                u"选择框2",
                                u"选择框3",
                                u"选择框4",
                                u"选择框5",
                                u"选择框6",
                                u"选择框7",
                                u"选择框8",
                                u"选择销售小票",
                                u"选择购物小票",
                                u"选择自动抽奖",
                                u"抽奖打印小票"})
        EXPECT_TRUE(Ticked(box)) << Utf8(QString::fromUtf16(box));
    for (const char16_t* box : {u"选择框9", u"选择框10"})
        EXPECT_FALSE(Ticked(box));
    EXPECT_EQ(Child<QSlider>(u"滑块条1")->value(), 100);
    EXPECT_EQ(Child<QSlider>(u"滑块条2")->value(), 100);
    EXPECT_EQ(Child<QSlider>(u"滑块条3")->value(), 5);
    EXPECT_EQ(Utf8(Text(u"播报音值")), "100");
    EXPECT_EQ(Utf8(Text(u"歌曲音值")), "100");
    EXPECT_EQ(Utf8(Text(u"智能音值")), "5");
    EXPECT_EQ(Utf8(Text(u"客户标题")), "欢迎光临XX网吧!");
    EXPECT_EQ(Utf8(Child<QPlainTextEdit>(u"客户公告")->toPlainText()), "网吧最新公告!");
    EXPECT_EQ(Utf8(Text(u"网吧名字")), "XX网吧");
    EXPECT_TRUE(Child<QAction>(u"显示离线")->isChecked());
    EXPECT_FALSE(Child<QAction>(u"显示播放完毕歌曲")->isChecked());
    EXPECT_FALSE(Child<QAction>(u"显示拒绝审核歌曲")->isChecked());
    EXPECT_EQ(Utf8(Text(u"编辑框4")), "0");
    EXPECT_EQ(Utf8(Text(u"抽奖停时")), "10秒");
    EXPECT_EQ(Child<QComboBox>(u"组合框9")->count(), 0);

    // No local voices: the rate is left alone. The players get the volumes; the draw runs last.
    EXPECT_EQ(m_services.calls,
              (QStringList{"ResetCurrentSong", "SetAnnouncementVolume 100", "SetSongVolume 100", "ApplyAutoLottery"}));

    // Only the engine choice and the five prompt switches are stored by the start-up itself.
    QStringList written;
    // Scans every known key, so any extra write made during the load shows up in the list.
    for (const SettingKey& key : Setting::All()) {
        if (!Stored(key).isEmpty())
            written << key.name.toString();
    }
    EXPECT_EQ(written, (QStringList{"localengine", "sercallb", "timcallb", "comcallb", "sopcallb", "muscallb"}));
    EXPECT_EQ(Utf8(Stored(Setting::Localengine)), "0");
    EXPECT_EQ(Utf8(Stored(Setting::Sercallb)), "真");
}

TEST_F(SettingsPageTest, AnUnavailableNetworkServiceIsShownAndTheLocalVoicesTakeOver)
{
    m_services.networkAvailable = false;
    m_page->SetServices(&m_services);
    m_page->LoadSettings(); // a fresh folder: the stored choice is the network engine

    auto* network = Child<QRadioButton>(u"设置单选网络引擎");
    EXPECT_FALSE(network->isEnabled());
    EXPECT_EQ(network->text(), SettingsPage::NetworkEngineUnavailableText());
    EXPECT_TRUE(Ticked(u"设置单选本地引擎"));
    EXPECT_TRUE(Child<QComboBox>(u"设置本地引擎组合框")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(u"设置网络引擎组合框")->isEnabled());
    // The staff's choice is kept for a run where the service can be reached.
    EXPECT_EQ(Stored(Setting::Localengine), "");

    // With the service back, a second load restores the button's label. The network engine is
    // chosen again because the load stored no choice.
    m_services.networkAvailable = true;
    m_page->LoadSettings();
    EXPECT_TRUE(network->isEnabled());
    EXPECT_EQ(network->text(), "网络引擎");
    EXPECT_TRUE(network->isChecked());
}

TEST_F(SettingsPageTest, LoadSettingsShowsStoredValues)
{
    // Sets the store to server.ini before writing, the same file the fresh-folder test shows the
    // store using by default.
    m_store.SetFilePath(m_folder.FilePath("server.ini"));
    const struct
    {
        const SettingKey& key;
        const char* value;
    } stored[] = {
        {Setting::Localengine, "1"},
        {Setting::Locspeecher, "1"},
        {Setting::Netspeecher, "30"},
        {Setting::Speechspeed, "14"},
        {Setting::Muscall, "7"},
        {Setting::Comcallb, "假"},
        {Setting::Vicvol, "30"},
        {Setting::Sinvol, "abc"},
        {Setting::Autvol, "60"},
        {Setting::Khgg, "今晚通宵"},
        {Setting::Showout, "0"},
        {Setting::Dsonge, "1"},
        {Setting::Olsong, "1"},
        {Setting::Giftsxtj, "45"},
        {Setting::Giftsotpt, "20"},
        {Setting::Gwxp, "假"},
    };
    for (const auto& [key, value] : stored)
        ASSERT_TRUE(m_store.WriteSetting(key, QString::fromUtf8(value)));
    m_folder.WriteFile("常用人员.txt", Gbk::Encode(QStringLiteral("张经理\r\n\r\n网管\r\n")));
    Child<QComboBox>(u"设置本地引擎组合框")->addItems({"voice a", "voice b"}); // the services list the voices first
    m_page->SetServices(&m_services);

    m_page->LoadSettings();

    EXPECT_TRUE(Ticked(u"设置单选本地引擎"));
    EXPECT_FALSE(Ticked(u"设置单选网络引擎"));
    EXPECT_TRUE(Child<QComboBox>(u"设置本地引擎组合框")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(u"设置网络引擎组合框")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(u"设置本地引擎组合框")->currentIndex(), 1);
    EXPECT_EQ(Child<QComboBox>(u"设置网络引擎组合框")->currentIndex(), -1); // beyond the list: no selection
    EXPECT_EQ(Utf8(Text(u"设置语速值")), "4");
    EXPECT_EQ(Utf8(Text(u"设置点歌播报次数")), "7");
    EXPECT_FALSE(Ticked(u"选择框3"));
    EXPECT_FALSE(Child<QLineEdit>(u"设置常用提示音")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(u"浏览3")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(u"设置预听按钮3")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(u"浏览1")->isHidden());
    EXPECT_EQ(Child<QSlider>(u"滑块条1")->value(), 30);
    EXPECT_EQ(Utf8(Text(u"歌曲音值")), "abc"); // the label shows the text, the slider its number
    // "abc" has no leading digits, so the slider gets 0 and the player receives SetSongVolume 0.
    EXPECT_EQ(Child<QSlider>(u"滑块条2")->value(), 0);
    EXPECT_EQ(Child<QSlider>(u"滑块条3")->value(), 60);
    EXPECT_EQ(Utf8(Child<QPlainTextEdit>(u"客户公告")->toPlainText()), "今晚通宵");
    EXPECT_FALSE(Child<QAction>(u"显示离线")->isChecked());
    EXPECT_TRUE(Child<QAction>(u"显示播放完毕歌曲")->isChecked());
    EXPECT_TRUE(Ticked(u"选择框9"));
    EXPECT_FALSE(Ticked(u"选择购物小票"));
    // Giftsxtj fills 编辑框4, and the Giftsotpt value 20 selects the matching "20秒" item.
    EXPECT_EQ(Utf8(Text(u"编辑框4")), "45");
    EXPECT_EQ(Utf8(Text(u"抽奖停时")), "20秒");
    for (const char16_t* names : {u"组合框9", u"组合框2"}) {
        auto* combo = Child<QComboBox>(names);
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(Utf8(combo->itemText(0)), "张经理");
        EXPECT_EQ(Utf8(combo->itemText(1)), "网管");
        EXPECT_TRUE(combo->currentText().isEmpty()); // nobody is called before the staff choose
    }
    // SetLocalSpeechRate 4 appears because local voices are listed this time, unlike the
    // fresh-folder load. The value 4 is 14 minus 10.
    EXPECT_EQ(m_services.calls,
              (QStringList{"ResetCurrentSong",
                           "SetLocalSpeechRate 4",
                           "SetAnnouncementVolume 30",
                           "SetSongVolume 0",
                           "ApplyAutoLottery"}));
    EXPECT_EQ(Utf8(Stored(Setting::Localengine)), "1");
    EXPECT_EQ(Utf8(Stored(Setting::Comcallb)), "假");
    EXPECT_EQ(Utf8(Stored(Setting::Vicvol)), "30"); // not rewritten by the load
    EXPECT_EQ(Utf8(Stored(Setting::Sinvol)), "abc");
}

// The cases run in order on one page, and each reads the file right after its change. Later cases
// therefore depend on earlier ones: the two radio clicks set Localengine to 1 and then 0, and a
// second click on 选择框5 brings Muscallb back to 真.
TEST_F(SettingsPageTest, EveryControlOfThePageWritesItsKey)
{
    m_page->SetServices(&m_services);
    m_page->LoadSettings();
    m_answer = m_folder.FilePath("chosen/提示.wav");
    // click and slide return actions that run later, so the table can hold them until the loop
    // calls each one.
    const auto click = [this](const char16_t* name) { return [this, name] { Child<QAbstractButton>(name)->click(); }; };
    const auto slide = [this](const char16_t* name, int position) {
        return [this, name, position] { Child<QSlider>(name)->setValue(position); };
    };
    const struct
    {
        const char* control;
        std::function<void()> change;
        const SettingKey& key;
        QString value;
    } cases[] = {
        {"设置单选本地引擎", click(u"设置单选本地引擎"), Setting::Localengine, "1"},
        {"设置单选网络引擎", click(u"设置单选网络引擎"), Setting::Localengine, "0"},
        {"设置语速", slide(u"设置语速", 3), Setting::Speechspeed, "3"},
        {"按钮9", click(u"按钮9"), Setting::Wavtmp, m_answer},
        {"滑块条1", slide(u"滑块条1", 41), Setting::Vicvol, "41"},
        {"滑块条2", slide(u"滑块条2", 42), Setting::Sinvol, "42"},
        {"滑块条3", slide(u"滑块条3", 43), Setting::Autvol, "43"},
        {"选择框1", click(u"选择框1"), Setting::Sercallb, "假"},
        {"选择框2", click(u"选择框2"), Setting::Timcallb, "假"},
        {"选择框3", click(u"选择框3"), Setting::Comcallb, "假"},
        {"选择框4", click(u"选择框4"), Setting::Sopcallb, "假"},
        {"选择框5", click(u"选择框5"), Setting::Muscallb, "假"},
        {"选择框5 again", click(u"选择框5"), Setting::Muscallb, "真"},
        {"选择框6", click(u"选择框6"), Setting::Sercallc, "假"},
        {"选择框7", click(u"选择框7"), Setting::Sopcallc, "假"},
        {"选择框8", click(u"选择框8"), Setting::Muscallc, "假"},
        {"选择购物小票", click(u"选择购物小票"), Setting::Gwxp, "假"},
        {"浏览2", click(u"浏览2"), Setting::Timcalls, m_answer},
        {"浏览4", click(u"浏览4"), Setting::Sopcalls, m_answer},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(Stored(c.key), c.value) << c.control;
    }
    EXPECT_EQ(Utf8(Text(u"设置语速值")), "-7");
    EXPECT_EQ(Utf8(Text(u"播报音值")), "41");
    EXPECT_EQ(Utf8(Text(u"歌曲音值")), "42");
    EXPECT_EQ(Utf8(Text(u"智能音值")), "43");
    EXPECT_EQ(Text(u"设置缓存路径"), m_answer);
    EXPECT_EQ(Text(u"设置定时提示音"), m_answer);
    EXPECT_EQ(Text(u"设置购物提示音"), m_answer);
    // The browse dialogs open on the row's current file; the counts wait for the exit sequence.
    EXPECT_TRUE(m_dialogs.contains("file " + m_folder.Path() + QStringLiteral("/data/定时提示音.mp3")));
    EXPECT_TRUE(Stored(Setting::Timcall).isEmpty());
}

TEST_F(SettingsPageTest, TheServicesHandleTheirControls)
{
    m_page->SetServices(&m_services);
    Child<QComboBox>(u"设置本地引擎组合框")->addItem("voice");
    m_page->LoadSettings();
    m_services.calls.clear();

    // The signals are emitted directly because setCurrentIndex never emits activated, which a
    // user's pick would.
    emit Child<QComboBox>(u"设置本地引擎组合框")->activated(0);
    emit Child<QComboBox>(u"设置网络引擎组合框")->activated(5);
    // The button numbers run one above the PromptRow value: 浏览1, 3 and 5 report rows 0, 2 and 4,
    // and preview buttons 2 to 5 report rows 1 to 4.
    for (const char16_t* button : {u"浏览1",
                                   u"浏览3",
                                   u"浏览5",
                                   u"设置预听按钮2",
                                   u"设置预听按钮3",
                                   u"设置预听按钮4",
                                   u"设置预听按钮5",
                                   u"设置预听按钮",
                                   u"按钮20"})
        Child<QPushButton>(button)->click();
    Child<QPushButton>(u"设置预听按钮1")->click(); // the page's own: straight to the announcement player
    Child<QSlider>(u"设置语速")->setValue(20);     // local voices are listed: the engine's rate follows

    EXPECT_EQ(m_services.calls,
              (QStringList{"ChooseLocalVoice",
                           "ChooseNetworkVoice",
                           "BrowsePromptSound 0",
                           "BrowsePromptSound 2",
                           "BrowsePromptSound 4",
                           "PreviewPromptSound 1",
                           "PreviewPromptSound 2",
                           "PreviewPromptSound 3",
                           "PreviewPromptSound 4",
                           "PreviewVoice",
                           "ClearSpeechCache",
                           "PlayAnnouncementFile " + Text(u"设置呼叫提示音"),
                           "SetLocalSpeechRate 10"}));
    // None of these controls went through the page's own dialogs.
    EXPECT_TRUE(m_dialogs.isEmpty());
}

TEST_F(SettingsPageTest, VolumesReachThePlayersUnlessAnAnnouncementHoldsTheSong)
{
    m_page->SetServices(&m_services);
    m_page->LoadSettings();
    m_services.calls.clear();

    // While an announcement plays, the song slider still stores its value but sends nothing to the
    // player, and the announcement slider is still applied. 滑块条3 sends nothing here.
    m_services.announcementPlaying = true;
    Child<QSlider>(u"滑块条2")->setValue(70);
    Child<QSlider>(u"滑块条1")->setValue(60);
    Child<QSlider>(u"滑块条3")->setValue(20);
    EXPECT_EQ(m_services.calls, (QStringList{"SetAnnouncementVolume 60"}));
    EXPECT_EQ(Utf8(Stored(Setting::Sinvol)), "70");

    m_services.announcementPlaying = false;
    Child<QSlider>(u"滑块条2")->setValue(50);
    EXPECT_EQ(m_services.calls.last(), "SetSongVolume 50");
}

// Only the clicked row changes. A second click turns the row back on and shows its buttons again.
TEST_F(SettingsPageTest, PromptSwitchGreysTheFileAndHidesItsButtons)
{
    m_page->LoadSettings();
    Child<QCheckBox>(u"选择框4")->click();
    EXPECT_FALSE(Child<QLineEdit>(u"设置购物提示音")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(u"浏览4")->isHidden());
    EXPECT_TRUE(Child<QPushButton>(u"设置预听按钮4")->isHidden());
    EXPECT_TRUE(Child<QLineEdit>(u"设置点歌提示音")->isEnabled()); // the other rows stay

    Child<QCheckBox>(u"选择框4")->click();
    EXPECT_TRUE(Child<QLineEdit>(u"设置购物提示音")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(u"浏览4")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(u"设置预听按钮4")->isHidden());
}

TEST_F(SettingsPageTest, CancelledDialogsChangeNothingAndTheFolderOpens)
{
    // With m_answer empty, both pickers act as cancelled. 设置预听按钮1 and 浏览1 log no dialog here, and
    // 按钮8 opens the cache folder, as m_dialogs shows.
    m_page->LoadSettings(); // without services nothing is played or asked of them
    const QString folder = Text(u"设置缓存路径");
    const QString sound = Text(u"设置定时提示音");
    Child<QPushButton>(u"按钮9")->click();
    Child<QPushButton>(u"浏览2")->click();
    Child<QPushButton>(u"设置预听按钮1")->click();
    Child<QPushButton>(u"浏览1")->click();
    Child<QPushButton>(u"按钮8")->click();

    EXPECT_EQ(Text(u"设置缓存路径"), folder);
    EXPECT_EQ(Text(u"设置定时提示音"), sound);
    EXPECT_TRUE(Stored(Setting::Wavtmp).isEmpty());
    EXPECT_TRUE(Stored(Setting::Timcalls).isEmpty());
    EXPECT_EQ(m_dialogs, (QStringList{"folder", "file " + sound, "open " + folder}));
}

TEST_F(SettingsPageTest, ADeletedPromptSoundComesBackAsTheDefault)
{
    // Only the stored sound that exists is kept. The one whose file is gone is shown as its row's
    // file in the data folder.
    m_store.SetFilePath(m_folder.FilePath("server.ini"));
    m_folder.WriteFile("my.wav", "RIFF");
    ASSERT_TRUE(m_store.WriteSetting(Setting::Sercalls, m_folder.FilePath("my.wav")));
    ASSERT_TRUE(m_store.WriteSetting(Setting::Muscalls, m_folder.FilePath("gone.wav")));
    m_page->LoadSettings();
    EXPECT_EQ(Text(u"设置呼叫提示音"), m_folder.FilePath("my.wav"));
    EXPECT_EQ(Text(u"设置点歌提示音"), m_folder.Path() + QStringLiteral("/data/点歌提示音.mp3"));
}

TEST_F(SettingsPageTest, AChosenFileOfTheOpenDatabaseIsRefusedAndChangesNothing)
{
    const TestDatabase database;
    m_page->LoadSettings();
    const QString timed = Text(u"设置定时提示音");
    const QString call = Text(u"设置呼叫提示音");
    // Each spelling is a different way of writing the open database's path. Both browse routes
    // must refuse it: the timed row's button and the call row through BrowsePromptSound. That
    // gives two message boxes per spelling, each naming the file.
    for (const DatabaseSpelling& spelling : DatabaseSpellings(database.Path(), m_folder.FilePath("ring.mp3"))) {
        m_answer = spelling.path;
        // A new catcher for each spelling, so the count of 2 covers only this round.
        const MessageBoxCatcher boxes;
        Child<QPushButton>(u"浏览2")->click();
        m_page->BrowsePromptSound(PromptRow::Call); // the call row's 浏览, through the program's services
        ASSERT_EQ(boxes.Boxes().size(), 2) << spelling.what;
        for (const MessageBoxCatcher::Box& box : boxes.Boxes())
            EXPECT_EQ(box.text,
                      u'[' + QFileInfo(spelling.path).fileName() +
                          QStringLiteral("]是程序的数据文件,不能选择!请选择其他文件!"));
        EXPECT_EQ(Text(u"设置定时提示音"), timed) << spelling.what;
        EXPECT_EQ(Text(u"设置呼叫提示音"), call) << spelling.what;
        EXPECT_TRUE(Stored(Setting::Timcalls).isEmpty()) << spelling.what;
        EXPECT_TRUE(Stored(Setting::Sercalls).isEmpty()) << spelling.what;
    }
}
