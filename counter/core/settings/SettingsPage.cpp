/*
 * Binds the settings page's controls to the settings store and to the services. The constructor
 * builds the form, lists each prompt row's widgets in PromptRow order and connects two sets of
 * handlers. The page's own handlers each write one key. The services' handlers do nothing until
 * SetServices has given them a target. LoadSettings then points the store at server.ini, reads
 * every value through ReadLoadedSettings and puts it into this page and, by object name, into the
 * window's other pages. Signals are blocked, or handlers are tied to user-only signals, so that
 * loading writes back only the keys it means to.
 */
#include "counter/core/settings/SettingsPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"
#include "counter/core/settings/SettingsLoader.h"
#include "counter/core/settings/SettingsPageServices.h"
#include "platform/widgets/BrowseForFolder.h"
#include "platform/widgets/OpenWithShell.h"
#include "platform/widgets/RefuseDatabaseFile.h"

#include "ui_SettingsPage.h"

namespace {

// Written in the word form that the loader reads back: only exactly "真" reads as on, so "假" reads
// as off.
QString WordFlag(bool on)
{
    return on ? QStringLiteral("真") : QStringLiteral("假");
}

// The "1"/"0" form used for `localengine`.
QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Opens at the row's current file. An empty answer means cancelled, and BrowsePromptSound then
// changes nothing.
QString ChooseSoundFile(QWidget* owner, const QString& currentFile)
{
    return QFileDialog::getOpenFileName(
        owner, QString(), currentFile, QStringLiteral("声音文件(*.mp3 *.wav);;所有文件(*)"));
}

// The controls of the other pages, found by their object names in the main window.
template <class T> T* Find(QWidget* root, const char16_t* name)
{
    // findChild searches the whole tree below `root`, so a control on any page is found. It gives
    // null when no object of that type and name exists yet.
    return root->findChild<T*>(QString::fromUtf16(name));
}

void Tick(QWidget* root, const char16_t* name, bool on)
{
    // A box that is not built yet is skipped. setChecked emits no clicked signal, so no click
    // handler runs from here.
    if (auto* box = Find<QCheckBox>(root, name))
        box->setChecked(on);
}

void CheckMark(QWidget* root, const char16_t* name, bool on)
{
    // The same for a menu action's check mark: a missing action is skipped.
    if (auto* action = Find<QAction>(root, name))
        action->setChecked(on);
}

// Shows `text` in a combo box whether or not it is one of its items.
void SetComboText(QComboBox* combo, const QString& text)
{
    // An editable combo can show any text. A read-only one can only select an item, and findText
    // gives -1 for a text it lacks, which leaves no item selected.
    if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(combo->findText(text));
}

// Adds the names to a combo box that may already show a typed text; the text stays as it was.
void AddNames(QComboBox* combo, const QStringList& names)
{
    // Qt makes the first item current when items are added to an empty combo box. Remembering
    // whether anything was selected lets that jump be undone below.
    const bool hadSelection = combo->currentIndex() >= 0;
    const QString text = combo->currentText();
    combo->addItems(names);
    if (!hadSelection) {
        // Back to no selection, then the typed text is put back, because changing the index also
        // replaced the edit text.
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(text);
    }
}

} // namespace

// The default dialogs are the real file dialog, folder browser and shell open; SetDialogs swaps
// them.
SettingsPage::SettingsPage(SettingsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SettingsPage>())
    , m_store(store)
    , m_dialogs{ChooseSoundFile,
                [](QWidget* owner) { return BrowseForFolder(owner); },
                [](const QString& target) { OpenWithShell(target); }}
{
    // setupUi must run first: the row table and every connect below use the widgets it creates.
    m_ui->setupUi(this);
    // Listed in PromptRow order, because Row indexes this array by the enum's value. The timed and
    // common rows have no pop-up box and carry null in that slot.
    m_rows = {{
        {m_ui->设置呼叫播报次数, m_ui->选择框1, m_ui->设置呼叫提示音, m_ui->浏览1, m_ui->设置预听按钮1, m_ui->选择框6},
        {m_ui->设置定时播报次数, m_ui->选择框2, m_ui->设置定时提示音, m_ui->浏览2, m_ui->设置预听按钮2, nullptr},
        {m_ui->设置常用播报次数, m_ui->选择框3, m_ui->设置常用提示音, m_ui->浏览3, m_ui->设置预听按钮3, nullptr},
        {m_ui->设置购物播报次数, m_ui->选择框4, m_ui->设置购物提示音, m_ui->浏览4, m_ui->设置预听按钮4, m_ui->选择框7},
        {m_ui->设置点歌播报次数, m_ui->选择框5, m_ui->设置点歌提示音, m_ui->浏览5, m_ui->设置预听按钮5, m_ui->选择框8},
    }};
    // Connected once, before LoadSettings, so the loading code itself must keep its control
    // changes from reaching the handlers that write keys.
    ConnectHandlers();
    ConnectServiceHandlers();
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::SetServices(SettingsPageServices* services)
{
    // Not owned. Every use checks it for null, so the page works without services.
    m_services = services;
}

void SettingsPage::SetDialogs(Dialogs dialogs)
{
    m_dialogs = std::move(dialogs);
}

void SettingsPage::ConnectHandlers()
{
    // Clicks, choices and slider moves: what LoadSettings puts into the controls is not a change by the staff
    // (it blocks the sliders' signals meanwhile), so it writes no key.
    connect(m_ui->设置单选本地引擎, &QRadioButton::clicked, this, &SettingsPage::ApplySpeechEngineChoice);
    // clicked fires only on a click by the staff, not on setChecked, so loading a radio's state
    // runs no handler.
    connect(m_ui->设置单选网络引擎, &QRadioButton::clicked, this, &SettingsPage::ApplySpeechEngineChoice);
    // valueChanged also fires on setValue; LoadSettings therefore blocks the sliders while it sets
    // them.
    connect(m_ui->设置语速, &QSlider::valueChanged, this, &SettingsPage::ApplySpeechSpeed);
    connect(m_ui->按钮9, &QPushButton::clicked, this, &SettingsPage::ChooseSpeechCacheFolder);
    connect(m_ui->按钮8, &QPushButton::clicked, this, &SettingsPage::OpenSpeechCacheFolder);
    connect(m_ui->滑块条1, &QSlider::valueChanged, this, &SettingsPage::ApplyAnnouncementVolume);
    connect(m_ui->滑块条2, &QSlider::valueChanged, this, &SettingsPage::ApplySongVolume);
    connect(m_ui->滑块条3, &QSlider::valueChanged, this, &SettingsPage::SaveDuckingVolume);
    // Each row's prompt switch gets a handler, and only rows with a pop-up box get the second one.
    // `row` is captured by value, so each lambda keeps its own row.
    for (const PromptRowKeys& keys : PromptRows()) {
        const PromptRow row = keys.row;
        const RowWidgets& widgets = Row(row);
        connect(widgets.promptSwitch, &QCheckBox::clicked, this, [this, row] { ApplyPromptSoundSwitch(row); });
        if (widgets.popupSwitch != nullptr)
            connect(widgets.popupSwitch, &QCheckBox::clicked, this, [this, row] { SavePopupSwitch(row); });
    }
    // The timed and shopping rows browse and the call row previews here; the other rows' buttons are the
    // services' (below).
    for (const PromptRow row : {PromptRow::Timed, PromptRow::Shopping})
        connect(Row(row).browse, &QPushButton::clicked, this, [this, row] { BrowsePromptSound(row); });
    // Only the call row's preview plays here; the other four previews are connected to the
    // services.
    connect(Row(PromptRow::Call).preview, &QPushButton::clicked, this, [this] { PreviewPromptSound(PromptRow::Call); });
}

void SettingsPage::ConnectServiceHandlers()
{
    // The services' handlers of this page's controls; nothing happens while no services are set.
    const auto call = [this](auto handler) {
        // m_services is read at click time, not at connect time. Services set after construction
        // therefore take effect, and clicks before that do nothing.
        return [this, handler] {
            if (m_services != nullptr)
                handler(*m_services);
        };
    };
    // `activated` fires only on the staff's choice, not on setCurrentIndex, so LoadSettings
    // selecting the stored voices calls no voice handler.
    connect(m_ui->设置本地引擎组合框, &QComboBox::activated, this, call([](auto& s) { s.ChooseLocalVoice(); }));
    connect(m_ui->设置网络引擎组合框, &QComboBox::activated, this, call([](auto& s) { s.ChooseNetworkVoice(); }));
    // Together with ConnectHandlers, each browse button gets exactly one handler: call, common and
    // song go to the services, timed and shopping to the page.
    for (const PromptRow row : {PromptRow::Call, PromptRow::Common, PromptRow::Song})
        connect(Row(row).browse, &QPushButton::clicked, this, call([row](auto& s) { s.BrowsePromptSound(row); }));
    // Four previews here plus the call row's preview in ConnectHandlers cover all five rows once.
    for (const PromptRow row : {PromptRow::Timed, PromptRow::Common, PromptRow::Shopping, PromptRow::Song})
        connect(Row(row).preview, &QPushButton::clicked, this, call([row](auto& s) { s.PreviewPromptSound(row); }));
    connect(m_ui->设置预听按钮, &QPushButton::clicked, this, call([](auto& s) { s.PreviewVoice(); }));
    connect(m_ui->按钮20, &QPushButton::clicked, this, call([](auto& s) { s.ClearSpeechCache(); }));
}

void SettingsPage::LoadSettings()
{
    if (m_services != nullptr)
        m_services->ResetCurrentSong();
    // The path must be set before the read below, which needs it.
    m_store.SetFilePath(SettingsStore::FilePathIn(QDir::currentPath()));
    // Read once into a value, so this page and the other pages are filled from the same snapshot.
    const LoadedSettings loaded = ReadLoadedSettings(m_store);
    ApplyToPage(loaded);
    // Runs before ApplyAutoLottery, so 选择自动抽奖, which that call is documented to act on, already
    // holds the loaded value.
    ApplyToOtherPages(loaded);
    // Finds the next timed draw of the day and stores `giftauto` again.
    if (m_services != nullptr)
        m_services->ApplyAutoLottery();
}

void SettingsPage::ApplyToPage(const LoadedSettings& loaded)
{
    // Without services the network engine counts as available, so its radio stays usable.
    const bool networkAvailable = m_services == nullptr || m_services->NetworkSpeechAvailable();
    ShowNetworkEngineAvailable(networkAvailable);
    // Only a stored network choice that cannot speak in this run is overridden.
    // ShowSpeechEngineChoice, unlike ApplySpeechEngineChoice, writes no key, so the stored
    // `localengine` stays as it was.
    if (!networkAvailable && !loaded.localEngine) {
        // The local voices speak in this run; the stored choice stays for a run where the service works.
        m_ui->设置单选本地引擎->setChecked(true);
        ShowSpeechEngineChoice();
    } else {
        // A checked radio of the pair cannot be unchecked, only its partner checked.
        (loaded.localEngine ? m_ui->设置单选本地引擎 : m_ui->设置单选网络引擎)->setChecked(true);
        // setChecked emits no clicked signal, so the handler is called by hand. It enables the
        // matching voice list and stores `localengine` again.
        ApplySpeechEngineChoice();
    }

    // These emit currentIndexChanged but not activated, so the services' voice handlers do not
    // run.
    m_ui->设置本地引擎组合框->setCurrentIndex(loaded.localVoiceIndex);
    m_ui->设置网络引擎组合框->setCurrentIndex(loaded.networkVoiceIndex);
    {
        // Blocked so that ApplySpeechSpeed does not run and write `speechspeed` back; the rate is
        // applied by hand below.
        const QSignalBlocker quiet(m_ui->设置语速);
        m_ui->设置语速->setValue(loaded.speechSpeed);
    }
    // Uses the slider's value, not loaded.speechSpeed, because the slider clamps to its range. For
    // example, a stored 13 gives rate 3, and a stored 25 on the 0..20 slider becomes 20, giving
    // rate 10.
    const int rate = m_ui->设置语速->value() - 10;
    // The same rule as ApplySpeechSpeed: with no local voices listed, no rate is sent.
    if (m_ui->设置本地引擎组合框->count() > 0 && m_services != nullptr)
        m_services->SetLocalSpeechRate(rate);
    m_ui->设置语速值->setText(QString::number(rate));

    m_ui->设置缓存路径->setText(loaded.cacheFolder);
    m_ui->设置缓存大小->setText(loaded.cacheSizeMb);

    // Sets the controls only. Counts and sound paths have no handlers, and the switches'
    // setChecked fires no clicked signal.
    for (const PromptRowKeys& keys : PromptRows()) {
        const PromptRowSettings& settings = loaded.rows[static_cast<std::size_t>(keys.row)];
        const RowWidgets& widgets = Row(keys.row);
        SetComboText(widgets.count, settings.countText);
        widgets.sound->setText(settings.soundPath);
        widgets.promptSwitch->setChecked(settings.promptOn);
    }
    // Stores the five switches again and greys or hides the rows' sound controls.
    for (const PromptRowKeys& keys : PromptRows())
        ApplyPromptSoundSwitch(keys.row);
    // The pop-up boxes are set without any call: SavePopupSwitch is tied to clicked, so no pop-up
    // key is written.
    for (const PromptRowKeys& keys : PromptRows()) {
        if (const RowWidgets& widgets = Row(keys.row); widgets.popupSwitch != nullptr)
            widgets.popupSwitch->setChecked(loaded.rows[static_cast<std::size_t>(keys.row)].popupOn);
    }

    ApplyVolumes(loaded);

    m_ui->客户标题->setText(loaded.seatWindowTitle);
    m_ui->客户公告->setPlainText(loaded.cafeNotice);
    m_ui->网吧名字->setText(loaded.cafeName);
}

void SettingsPage::ApplyVolumes(const LoadedSettings& loaded)
{
    // The labels come first because the sliders take their positions from the label texts, not
    // from numbers in LoadedSettings.
    m_ui->播报音值->setText(loaded.announcementVolume);
    m_ui->歌曲音值->setText(loaded.songVolume);
    m_ui->智能音值->setText(loaded.duckingVolume);
    {
        // All three sliders are blocked, so their handlers write no `vicvol`, `sinvol` or `autvol`
        // and call no service. The two players are given the values explicitly below.
        const QSignalBlocker quiet1(m_ui->滑块条1);
        const QSignalBlocker quiet2(m_ui->滑块条2);
        const QSignalBlocker quiet3(m_ui->滑块条3);
        // Each slider clamps the number to its range; a label text of "80" gives position 80.
        m_ui->滑块条3->setValue(LeadingInt(m_ui->智能音值->text()));
        m_ui->滑块条2->setValue(LeadingInt(m_ui->歌曲音值->text()));
        m_ui->滑块条1->setValue(LeadingInt(m_ui->播报音值->text()));
    }
    if (m_services != nullptr) {
        // value() is read back, so the players get the clamped positions. The ducking volume goes
        // to no service here.
        m_services->SetAnnouncementVolume(m_ui->滑块条1->value());
        m_services->SetSongVolume(m_ui->滑块条2->value());
    }
}

void SettingsPage::ApplyToOtherPages(const LoadedSettings& loaded)
{
    // The other pages' controls are looked up under the top-level window, so the page must already
    // sit in the main window when this runs.
    QWidget* root = window();
    Tick(root, u"选择销售小票", loaded.saleReceipt);
    if (auto* shopReceipt = Find<QCheckBox>(root, u"选择购物小票")) {
        shopReceipt->setChecked(loaded.shopReceipt);
        // UniqueConnection keeps a second LoadSettings from connecting the slot again, which would
        // write `gwxp` twice per click.
        connect(shopReceipt, &QCheckBox::clicked, this, &SettingsPage::SaveShopReceiptSwitch, Qt::UniqueConnection);
    }
    CheckMark(root, u"显示离线", loaded.showOfflineSeats);
    CheckMark(root, u"显示拒绝审核歌曲", loaded.showRefusedSongs);
    CheckMark(root, u"显示播放完毕歌曲", loaded.showPlayedSongs);
    Tick(root, u"选择框9", loaded.onlyRequestedSongs);
    Tick(root, u"选择框10", loaded.autoPlayApproved);
    // Both combo boxes receive the same names, and any text typed into them is kept.
    for (const char16_t* name : {u"组合框9", u"组合框2"}) {
        if (auto* combo = Find<QComboBox>(root, name))
            AddNames(combo, loaded.quickCallNames);
    }
    Tick(root, u"选择自动抽奖", loaded.autoLottery);
    Tick(root, u"抽奖打印小票", loaded.printVoucher);
    if (auto* minutes = Find<QLineEdit>(root, u"编辑框4"))
        minutes->setText(loaded.minOnlineMinutes);
    if (auto* stop = Find<QComboBox>(root, u"抽奖停时")) {
        // The exit stores the seconds as a number ("20"), the items read "20秒". No stored stop time, or
        // one the list does not offer: ten seconds.
        const int seconds = LeadingInt(loaded.drawStopText);
        // A stored 0 matches no item because of the `seconds > 0` guard. If several items match,
        // the last one wins. For example, a stored "20" with "20秒" at index 3 selects 3.
        int index = 1;
        for (int item = 0; item < stop->count(); ++item) {
            if (seconds > 0 && LeadingInt(stop->itemText(item)) == seconds)
                index = item;
        }
        stop->setCurrentIndex(index);
    }
}

void SettingsPage::ApplySpeechEngineChoice()
{
    // Shows the choice first, then stores "1" or "0" from the local radio's state.
    ShowSpeechEngineChoice();
    m_store.WriteSetting(Setting::Localengine, Flag(m_ui->设置单选本地引擎->isChecked()));
}

void SettingsPage::ShowSpeechEngineChoice()
{
    const bool local = m_ui->设置单选本地引擎->isChecked();
    m_ui->设置本地引擎组合框->setEnabled(local);
    m_ui->设置网络引擎组合框->setEnabled(!local);
    // The partner radio is set explicitly, so the pair stays consistent even after only the local
    // radio was checked by code.
    m_ui->设置单选网络引擎->setChecked(!local);
}

QString SettingsPage::NetworkEngineUnavailableText()
{
    return QStringLiteral("网络引擎(不可用)");
}

void SettingsPage::ShowNetworkEngineAvailable(bool available)
{
    QRadioButton* network = m_ui->设置单选网络引擎;
    // A disabled radio cannot be clicked, so the staff cannot pick the network engine. The caption
    // and tooltip say why.
    network->setEnabled(available);
    network->setText(available ? QStringLiteral("网络引擎") : NetworkEngineUnavailableText());
    network->setToolTip(available ? QString()
                                  : QStringLiteral("没有可用的网络语音服务(语音库或应用ID缺失,或登录失败),"
                                                   "由本地引擎播报。"));
}

void SettingsPage::ApplySpeechSpeed(int position)
{
    // Positions 0..20 map to rates -10..10; for example, position 7 gives -3. The key stores the
    // position, not the rate.
    const int rate = position - 10;
    m_ui->设置语速值->setText(QString::number(rate));
    if (m_ui->设置本地引擎组合框->count() > 0 && m_services != nullptr)
        m_services->SetLocalSpeechRate(rate);
    m_store.WriteSetting(Setting::Speechspeed, QString::number(position));
}

void SettingsPage::ChooseSpeechCacheFolder()
{
    // On cancel, the label and the key both stay unchanged.
    const QString folder = m_dialogs.chooseFolder(window());
    if (folder.isEmpty())
        return;
    m_ui->设置缓存路径->setText(folder);
    m_store.WriteSetting(Setting::Wavtmp, folder);
}

void SettingsPage::OpenSpeechCacheFolder()
{
    // Opens whatever text the cache-path edit holds at the moment.
    m_dialogs.openWithShell(m_ui->设置缓存路径->text());
}

void SettingsPage::ApplyAnnouncementVolume(int position)
{
    // The player gets the volume at once. The key is then written from the label text, so the
    // label and the file agree.
    if (m_services != nullptr)
        m_services->SetAnnouncementVolume(position);
    m_ui->播报音值->setText(QString::number(position));
    m_store.WriteSetting(Setting::Vicvol, m_ui->播报音值->text());
}

void SettingsPage::ApplySongVolume(int position)
{
    // While an announcement plays the song stays lowered; the new volume applies when it is restored.
    if (m_services != nullptr && !m_services->IsAnnouncementPlaying())
        m_services->SetSongVolume(position);
    // The label and key are updated whether or not the player was told.
    m_ui->歌曲音值->setText(QString::number(position));
    m_store.WriteSetting(Setting::Sinvol, m_ui->歌曲音值->text());
}

void SettingsPage::SaveDuckingVolume(int position)
{
    // No service is told; only the label and `autvol` change.
    m_ui->智能音值->setText(QString::number(position));
    m_store.WriteSetting(Setting::Autvol, m_ui->智能音值->text());
}

void SettingsPage::ApplyPromptSoundSwitch(PromptRow row)
{
    const RowWidgets& widgets = Row(row);
    const bool on = widgets.promptSwitch->isChecked();
    // The sound edit is disabled rather than hidden, so the path stays readable while the prompt
    // is off.
    widgets.sound->setEnabled(on);
    widgets.browse->setVisible(on);
    widgets.preview->setVisible(on);
    m_store.WriteSetting(PromptRowKeysOf(row).promptSwitch, WordFlag(on));
}

void SettingsPage::SavePopupSwitch(PromptRow row)
{
    const RowWidgets& widgets = Row(row);
    // The null test relies on PromptRowKeysOf having a pop-up key for exactly the rows whose
    // widgets have a pop-up box: call, shopping and song.
    if (widgets.popupSwitch != nullptr)
        m_store.WriteSetting(*PromptRowKeysOf(row).popupSwitch, WordFlag(widgets.popupSwitch->isChecked()));
}

void SettingsPage::SaveShopReceiptSwitch(bool ticked)
{
    m_store.WriteSetting(Setting::Gwxp, WordFlag(ticked));
}

void SettingsPage::BrowsePromptSound(PromptRow row)
{
    QLineEdit* edit = Row(row).sound;
    // The dialog starts at the path the edit holds now.
    const QString file = m_dialogs.chooseSoundFile(window(), edit->text());
    // A cancelled dialog, or a file for which RefuseDatabaseFile returns true, changes neither the
    // edit nor the key.
    if (file.isEmpty() || RefuseDatabaseFile(window(), file))
        return;
    edit->setText(file);
    // The path is written under the row's own sound key as soon as it is chosen.
    m_store.WriteSetting(PromptRowKeysOf(row).sound, file);
}

void SettingsPage::PreviewPromptSound(PromptRow row)
{
    // A file that cannot be opened plays nothing and shows nothing.
    if (m_services != nullptr)
        m_services->PlayAnnouncementFile(Row(row).sound->text());
}
