/*
 * Builds the song request settings dialog and two helpers: the template preview and the packing of
 * 24 hour boxes into the `dsongt` bit mask. The constructor lays out the template, hour, fee and
 * interval groups, wires the fee boxes to ApplyFeeBoxes and the greeting price to eventFilter,
 * then loads every control from the settings store. SaveSongSettings checks the ticked fees, then
 * writes the keys one by one and stops at the first refusal or failed write, keeping the dialog
 * open. done and the destructor call stopPreview only while PreviewSongTemplate's preview call is
 * running.
 */
#include "counter/services/settingwindows/SongSettingsWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"
#include "counter/services/broadcasts/BroadcastIcons.h"
#include "counter/services/settingwindows/TemplateEdit.h"
#include "platform/iconbutton/IconButtons.h"

namespace {

// The low 24 bits set, one for each hour 0 to 23.
constexpr int AllHours = 16777215;

// The placeholder labels and what they put into the song template.
const QList<std::pair<QString, QString>>& Placeholders()
{
    // Built once on first use; each pair is the label shown and the placeholder it inserts.
    static const QList<std::pair<QString, QString>> labels = {
        {QStringLiteral("{歌曲名}"), QStringLiteral("{gqm}")},
        {QStringLiteral("{机器名}"), QStringLiteral("{jqm}")},
        {QStringLiteral("{点歌时间}"), QStringLiteral("{dgsj}")},
        {QStringLiteral("{祝福信息}"), QStringLiteral("{zfxx}")},
    };
    return labels;
}

// The fees show 1 yuan until one is stored.
QString FeeText(const QString& stored)
{
    // Any stored text other than empty is shown as it is; its value is checked only when saving.
    return stored.isEmpty() ? QStringLiteral("1") : stored;
}

QString Switch(bool on)
{
    // Written as "1" or "0", matching the constructor, which ticks a fee box only for a stored
    // "1".
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString SongTemplatePreview(const QString& songTemplate)
{
    // Each placeholder is replaced at every occurrence; other brace text stays as typed.
    QString text = songTemplate;
    text.replace(QStringLiteral("{jqm}"), QStringLiteral("1"));
    text.replace(QStringLiteral("{gqm}"), QStringLiteral("示例歌手 的 示例歌曲"));
    text.replace(QStringLiteral("{dgsj}"), QStringLiteral("12点12分"));
    text.replace(QStringLiteral("{zfxx}"), QStringLiteral("祝福信息"));
    return text;
}

int SongHoursMask(const std::array<bool, 24>& ticked)
{
    // Starts from AllHours and clears the bit of each unticked hour, so only bits 0 to 23 can be
    // set. Example: only hours 0 and 23 ticked gives 1 + 8388608 = 8388609.
    int mask = AllHours;
    for (int hour = 23; hour >= 0; --hour) {
        if (!ticked[std::size_t(hour)])
            mask &= ~(1 << hour);
    }
    return mask;
}

SongSettingsWindow::SongSettingsWindow(const SettingsStore& settings,
                                       std::function<void(const QString&)> preview,
                                       std::function<void()> stopPreview,
                                       MessageBox message,
                                       QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_preview(std::move(preview))
    , m_stopPreview(std::move(stopPreview))
    , m_message(std::move(message))
{
    setObjectName(QStringLiteral("SongSettingsWindow"));
    setWindowTitle(QStringLiteral("点歌设置"));
    resize(430, 477);
    auto* layout = new QVBoxLayout(this);

    auto* templateBox = new QGroupBox(QStringLiteral("语音播报模板"), this);
    auto* templateGrid = new QGridLayout(templateBox);
    const TemplateRow templateRow = AddTemplateRow(*templateGrid, 0, templateBox, Placeholders());
    m_template = templateRow.edit;
    QPushButton* listen = templateRow.preview;
    layout->addWidget(templateBox);

    auto* hoursBox = new QGroupBox(QStringLiteral("允许点歌时间"), this);
    auto* hoursGrid = new QGridLayout(hoursBox);
    // The 24 hour boxes fill three rows of eight, hour h at row h / 8 and column h % 8, named 选择框1
    // to 选择框24.
    for (int hour = 0; hour < 24; ++hour) {
        auto* box = new QCheckBox(QString::number(hour), hoursBox);
        box->setObjectName(QStringLiteral("选择框%1").arg(hour + 1));
        hoursGrid->addWidget(box, hour / 8, hour % 8);
        m_hours[std::size_t(hour)] = box;
    }
    layout->addWidget(hoursBox);

    auto* feesBox = new QGroupBox(QStringLiteral("点歌收费"), this);
    auto* feesGrid = new QGridLayout(feesBox);
    m_songFee = new QCheckBox(QStringLiteral("点歌收费:"), feesBox);
    m_songFee->setObjectName(QStringLiteral("选择框26"));
    m_songPrice = new QLineEdit(feesBox);
    m_songPrice->setObjectName(QStringLiteral("编辑框1"));
    m_greetingFee = new QCheckBox(QStringLiteral("点歌祝福语收费:"), feesBox);
    m_greetingFee->setObjectName(QStringLiteral("选择框27"));
    m_greetingPrice = new QLineEdit(feesBox);
    m_greetingPrice->setObjectName(QStringLiteral("编辑框2"));
    m_autoApprove = new QCheckBox(QStringLiteral("自动通过审核"), feesBox);
    m_autoApprove->setObjectName(QStringLiteral("选择框25"));
    feesGrid->addWidget(m_songFee, 0, 0);
    feesGrid->addWidget(m_songPrice, 0, 1);
    feesGrid->addWidget(new QLabel(QStringLiteral("元"), feesBox), 0, 2);
    feesGrid->addWidget(m_greetingFee, 1, 0);
    feesGrid->addWidget(m_greetingPrice, 1, 1);
    feesGrid->addWidget(new QLabel(QStringLiteral("元"), feesBox), 1, 2);
    feesGrid->addWidget(m_autoApprove, 2, 0);
    feesGrid->addWidget(new QLabel(QStringLiteral("点歌不收费时,可以勾选此项."), feesBox), 2, 1, 1, 2);
    layout->addWidget(feesBox);

    auto* intervalBox = new QGroupBox(QStringLiteral("点歌间隔"), this);
    auto* intervalRow = new QHBoxLayout(intervalBox);
    intervalRow->addWidget(new QLabel(QStringLiteral("点歌间隔时间:"), intervalBox));
    m_interval = new QLineEdit(intervalBox);
    m_interval->setObjectName(QStringLiteral("编辑框3"));
    intervalRow->addWidget(m_interval);
    intervalRow->addWidget(new QLabel(QStringLiteral("秒"), intervalBox));
    layout->addWidget(intervalBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(BroadcastIcon(BroadcastIconKind::Ok), QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("确定"));
    auto* cancel = new QPushButton(BroadcastIcon(BroadcastIconKind::Cancel), QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("取消"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    for (QPushButton* button : {ok, cancel, listen})
        SkinIconButtons(button);

    connect(listen, &QPushButton::clicked, this, &SongSettingsWindow::PreviewSongTemplate);
    connect(ok, &QPushButton::clicked, this, &SongSettingsWindow::SaveSongSettings);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked fires only for user clicks, so the state loaded by the constructor does not run
    // ApplyFeeBoxes.
    connect(m_songFee, &QCheckBox::clicked, this, [this] { ApplyFeeBoxes(m_songFee); });
    connect(m_greetingFee, &QCheckBox::clicked, this, [this] { ApplyFeeBoxes(m_greetingFee); });
    // Only the greeting price is watched; the song price is checked only when saving.
    m_greetingPrice->installEventFilter(this);

    // LoadSongSettings
    m_template->setText(m_settings.ReadSetting(Setting::Songmod));
    // Automatic approval is ticked only when the stored value reads as exactly 1.
    m_autoApprove->setChecked(LeadingInt(m_settings.ReadSetting(Setting::Songok)) == 1);
    m_template->selectAll();
    LoadSongHours();
    // A fee is on only for the exact text "1", the form Switch writes.
    m_songFee->setChecked(m_settings.ReadSetting(Setting::Songyq) == QStringLiteral("1"));
    m_greetingFee->setChecked(m_settings.ReadSetting(Setting::Songzf) == QStringLiteral("1"));
    // An empty stored price is shown as 1 yuan, the lowest price the save accepts.
    m_songPrice->setText(FeeText(m_settings.ReadSetting(Setting::Songyqq)));
    m_greetingPrice->setText(FeeText(m_settings.ReadSetting(Setting::Songzfq)));
    // Each price edit is usable only while its fee box is ticked.
    m_songPrice->setEnabled(m_songFee->isChecked());
    m_greetingPrice->setEnabled(m_greetingFee->isChecked());
    // Automatic approval can be changed only while neither fee is on; its tick is kept as loaded
    // either way.
    m_autoApprove->setEnabled(!m_songFee->isChecked() && !m_greetingFee->isChecked());
    // Shown as the leading whole number of the stored text.
    m_interval->setText(QString::number(LeadingInt(m_settings.ReadSetting(Setting::Songjg))));
}

void SongSettingsWindow::LoadSongHours()
{
    // The hours the seats really get when nothing is stored (the store's default), not all 24.
    const int hours = LeadingInt(m_settings.ReadSetting(Setting::Dsongt));
    // Hour h is ticked when bit h of `dsongt` is set, since OR-ing that bit in then changes
    // nothing. Example: 5 (binary 101) ticks hours 0 and 2 only.
    for (int hour = 0; hour < 24; ++hour)
        m_hours[std::size_t(hour)]->setChecked((hours | (1 << hour)) == hours);
}

bool SongSettingsWindow::SaveSongHours()
{
    // Value-initialised to false, then every element is set from its box.
    std::array<bool, 24> ticked{};
    for (int hour = 0; hour < 24; ++hour)
        ticked[std::size_t(hour)] = m_hours[std::size_t(hour)]->isChecked();
    return m_settings.WriteSetting(Setting::Dsongt, QString::number(SongHoursMask(ticked)));
}

SongSettingsWindow::~SongSettingsWindow()
{
    if (m_previewing && m_stopPreview)
        m_stopPreview();
}

void SongSettingsWindow::ApplyFeeBoxes(QCheckBox* clicked)
{
    // The two fee boxes mirror each other: the clicked one picks its own price edit and names the
    // other box.
    QLineEdit* price = clicked == m_songFee ? m_songPrice : m_greetingPrice;
    QCheckBox* other = clicked == m_songFee ? m_greetingFee : m_songFee;
    price->setEnabled(clicked->isChecked());
    // Ticking a fee turns automatic approval off as a choice and moves focus to the price so it
    // can be typed at once.
    if (clicked->isChecked()) {
        m_autoApprove->setEnabled(false);
        price->setFocus();
    } else {
        // Unticking re-enables automatic approval only if the other fee is off too; the approval
        // box's tick itself is never changed here.
        m_autoApprove->setEnabled(!other->isChecked());
    }
}

void SongSettingsWindow::PreviewSongTemplate()
{
    if (!m_preview)
        return;
    // The flag brackets the call, so done and the destructor can tell that this window's preview
    // is the one running.
    m_previewing = true;
    m_preview(SongTemplatePreview(m_template->text()));
    m_previewing = false;
}

bool SongSettingsWindow::SaveSongSettings()
{
    // Shows the reason, puts focus on the price at fault and returns false, so the window stays
    // open.
    const auto refuse = [this](const QString& text, QLineEdit* edit) {
        m_message(text);
        edit->setFocus();
        return false;
    };
    // A failed write has been reported by the store; the window stays open, as nothing more is saved.
    const auto write = [this](const SettingKey& key, const QString& value) {
        return m_settings.WriteSetting(key, value);
    };
    // A price is checked and written only while its fee is on; an unticked fee keeps its
    // previously stored price.
    if (m_songFee->isChecked()) {
        // Example: with the fee on, a price of "0" is refused and nothing further is written.
        if (LeadingNumber(m_songPrice->text()) < 1)
            return refuse(QStringLiteral("点歌价格不能低于1元!"), m_songPrice);
        if (!write(Setting::Songyqq, m_songPrice->text()))
            return false;
    }
    // The greeting check comes after the song price is written, so a refused greeting price leaves
    // a new song price already stored.
    if (m_greetingFee->isChecked()) {
        if (LeadingNumber(m_greetingPrice->text()) < 1)
            return refuse(QStringLiteral("点歌祝福语价格不能低于1元!"), m_greetingPrice);
        if (!write(Setting::Songzfq, m_greetingPrice->text()))
            return false;
    }
    // Written in this order; the first failed write stops the rest, and the keys before it stay
    // written.
    if (!write(Setting::Songmod, m_template->text()) || !write(Setting::Songok, Switch(m_autoApprove->isChecked())) ||
        !SaveSongHours() || !write(Setting::Songyq, Switch(m_songFee->isChecked())) ||
        !write(Setting::Songzf, Switch(m_greetingFee->isChecked())))
        return false;
    // A negative interval is stored as 0 and its edit emptied; e.g. "-5" stores "0".
    int interval = LeadingInt(m_interval->text());
    if (interval < 0) {
        m_interval->clear();
        interval = 0;
    }
    if (!write(Setting::Songjg, QString::number(interval)))
        return false;
    // Accepted only after every write succeeded.
    accept();
    return true;
}

void SongSettingsWindow::done(int result)
{
    // Only a preview of this window is ended; any other announcement goes on.
    if (m_previewing && m_stopPreview)
        m_stopPreview();
    QDialog::done(result);
}

bool SongSettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the enabled greeting price below 1 only shows a message; focus still moves on and
    // nothing is reset.
    if (watched == m_greetingPrice && event->type() == QEvent::FocusOut && m_greetingPrice->isEnabled() &&
        LeadingNumber(m_greetingPrice->text()) < 1)
        m_message(QStringLiteral("价格不能低于1元!"));
    // The event is always passed on, so the focus change is never blocked here.
    return QDialog::eventFilter(watched, event);
}
