/*
 * Edits the lottery settings: the win notice template with clickable placeholder labels, the
 * background and win sounds with browse and preview buttons, and the claim time limit. It also
 * holds the timed draws shown by TimedDrawLists, with the announcement made before them.
 * LoadLotterySettings fills the fields from SettingsStore when the window is built, and
 * SaveLotterySettings writes them back, accepting only when every key was written. Previews of
 * sounds and of the spoken template are stopped once, from done or the destructor, whichever comes
 * first.
 */
#include "counter/services/timeddraws/LotterySettingsWindow.h"

#include <utility>

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "common/settings/SettingsStore.h"
#include "common/settings/StoredSound.h"
#include "counter/core/contracts/CounterProductName.h"
#include "counter/services/draws/DrawTexts.h"
#include "counter/services/lottery/DrawPictures.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "counter/services/settingwindows/TemplateEdit.h"
#include "counter/services/timeddraws/TimedDrawLists.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/media/SoundPlayer.h"

namespace {

// Sets the object name the widget is found by and returns it for chaining.
template <class T> T* Named(T* widget, const char16_t* name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

// Dynamic property carrying the placeholder text of a clickable label; eventFilter passes it to
// TogglePlaceholder.
constexpr const char PlaceholderProperty[] = "placeholder";

} // namespace

LotterySettingsWindow::LotterySettingsWindow(PrizeDraws& draws,
                                             SoundPlayer& announcements,
                                             SoundPlayer& preview,
                                             ChooseSoundFile chooseSoundFile,
                                             QWidget* parent)
    : QDialog(parent)
    , m_draws(draws)
    , m_announcements(announcements)
    , m_preview(preview)
    , m_chooseSoundFile(std::move(chooseSoundFile))
{
    setObjectName(QStringLiteral("LotterySettingsWindow"));
    setWindowTitle(CounterProductName());
    auto* layout = new QGridLayout(this);

    auto* templateBox = Named(new QGroupBox(QStringLiteral("中奖设置模板"), this), u"分组框1");
    auto* templateGrid = new QGridLayout(templateBox);
    m_template = Named(new QLineEdit(templateBox), u"呼叫模板");
    auto* speak =
        Named(new QPushButton(QIcon(QStringLiteral(":/counter/icons/headphones.png")), QString(), templateBox),
              u"设置预听按钮6");
    templateGrid->addWidget(Named(new QLabel(QStringLiteral("中奖通知模板:"), templateBox), u"标签42"), 0, 0);
    templateGrid->addWidget(m_template, 0, 1, 1, 3);
    templateGrid->addWidget(speak, 0, 4);
    // Each label shows one text and carries the placeholder it toggles, placed in columns 1 to 4
    // of the template box's second row.
    const struct
    {
        const char16_t* name;
        const char16_t* text;
        const char16_t* placeholder;
    } labels[] = {{u"标签48", u"{奖项名称}", u"{jxmc}"},
                  {u"标签49", u"{奖品名称}", u"{jpmc}"},
                  {u"标签50", u"{获奖者}", u"{hjz}"},
                  {u"标签6", u"{奖品数量}", u"{jpsl}"}};
    int column = 1;
    for (const auto& label : labels) {
        auto* link = Named(new QLabel(QString::fromUtf16(label.text), templateBox), label.name);
        link->setProperty(PlaceholderProperty, QString::fromUtf16(label.placeholder));
        link->setCursor(Qt::PointingHandCursor);
        // Clicks on the label reach this dialog's eventFilter.
        link->installEventFilter(this);
        templateGrid->addWidget(link, 1, column++);
    }
    layout->addWidget(templateBox, 0, 0, 1, 2);

    auto* soundBox = Named(new QGroupBox(QStringLiteral("声音设置"), this), u"分组框2");
    auto* soundGrid = new QGridLayout(soundBox);
    m_background = Named(new QLineEdit(soundBox), u"抽奖背景音");
    m_win = Named(new QLineEdit(soundBox), u"中奖声音");
    const struct
    {
        const char16_t* label;
        const char16_t* labelName;
        QLineEdit* box;
        const char16_t* browse;
        const char16_t* preview;
    } rows[] = {{u"抽奖背景音:", u"标签1", m_background, u"设置浏览1", u"设置预听按钮1"},
                {u"中奖声音:", u"标签2", m_win, u"设置浏览2", u"设置预听按钮2"}};
    int row = 0;
    // Each row's buttons capture their own line edit, so browse and preview act on that row's
    // path.
    for (const auto& sound : rows) {
        auto* browse = Named(new QPushButton(QIcon(QStringLiteral(":/counter/icons/file.png")), QString(), soundBox),
                             sound.browse);
        auto* listen =
            Named(new QPushButton(QIcon(QStringLiteral(":/counter/icons/headphones.png")), QString(), soundBox),
                  sound.preview);
        soundGrid->addWidget(Named(new QLabel(QString::fromUtf16(sound.label), soundBox), sound.labelName), row, 0);
        soundGrid->addWidget(sound.box, row, 1);
        soundGrid->addWidget(browse, row, 2);
        soundGrid->addWidget(listen, row, 3);
        QLineEdit* box = sound.box;
        connect(browse, &QPushButton::clicked, this, [this, box] { BrowseSound(box); });
        connect(listen, &QPushButton::clicked, this, [this, box] { PreviewSound(box); });
        ++row;
    }
    layout->addWidget(soundBox, 1, 0, 1, 2);

    auto* claimBox = Named(new QGroupBox(QStringLiteral("领奖有效时限"), this), u"分组框4");
    auto* claimGrid = new QHBoxLayout(claimBox);
    m_claimMinutes = Named(new QLineEdit(claimBox), u"编辑框2");
    claimGrid->addWidget(Named(new QLabel(QStringLiteral("开奖时间超过:"), claimBox), u"标签4"));
    claimGrid->addWidget(m_claimMinutes);
    claimGrid->addWidget(Named(new QLabel(QStringLiteral("分钟后,无人领奖,即为过期!"), claimBox), u"标签5"));
    layout->addWidget(claimBox, 2, 0, 1, 2);

    auto* timedBox = Named(new QGroupBox(QStringLiteral("定时抽奖"), this), u"分组框3");
    auto* timedGrid = new QGridLayout(timedBox);
    // TimedDrawLists lays its widgets into the same grid; the broadcast checkbox and text take row
    // 10 of it.
    m_lists = std::make_unique<TimedDrawLists>(m_draws, *timedGrid, timedBox);
    m_speakBefore = Named(new QCheckBox(QStringLiteral("定时抽奖前广播:"), timedBox), u"选择框1");
    m_speakText = Named(new QLineEdit(timedBox), u"编辑框1");
    timedGrid->addWidget(m_speakBefore, 10, 0);
    timedGrid->addWidget(m_speakText, 10, 1, 1, 3);
    layout->addWidget(timedBox, 3, 0, 1, 2);

    auto* ok = Named(new QPushButton(OkIcon(), QStringLiteral("确定(&O)"), this), u"按钮1");
    auto* cancel = Named(new QPushButton(CancelIcon(), QStringLiteral("取消(&C)"), this), u"按钮2");
    layout->addWidget(ok, 4, 0);
    layout->addWidget(cancel, 4, 1);
    connect(ok, &QPushButton::clicked, this, &LotterySettingsWindow::SaveLotterySettings);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(speak, &QPushButton::clicked, this, &LotterySettingsWindow::PreviewWinTemplate);

    SkinIconButtons(this);
    // Loads last, once every field it fills exists.
    LoadLotterySettings();
}

LotterySettingsWindow::~LotterySettingsWindow()
{
    // Does nothing if done already stopped the previews.
    StopPreviews();
}

void LotterySettingsWindow::LoadLotterySettings()
{
    const SettingsStore& settings = m_draws.Services().settings;
    m_lists->FillTimedDrawList();
    m_template->setText(settings.ReadSetting(Setting::Giftbb));
    m_template->selectAll();
    m_background->setText(StoredSoundOrDefault(settings, Setting::Giftbg));
    m_win->setText(StoredSoundOrDefault(settings, Setting::Giftzj));
    // Only "1" checks the box; any other stored text leaves it off.
    m_speakBefore->setChecked(settings.ReadSetting(Setting::Giftzdb) == QLatin1String("1"));
    m_speakText->setText(settings.ReadSetting(Setting::Giftzdw));
    m_claimMinutes->setText(settings.ReadSetting(Setting::Cjljcs));
}

void LotterySettingsWindow::SaveLotterySettings()
{
    const SettingsStore& settings = m_draws.Services().settings;
    // The checkbox is stored as "1" or "0", the form LoadLotterySettings reads.
    const std::pair<const SettingKey&, QString> values[] = {
        {Setting::Giftbb, m_template->text()},
        {Setting::Giftbg, m_background->text()},
        {Setting::Giftzj, m_win->text()},
        {Setting::Giftzdb, m_speakBefore->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {Setting::Giftzdw, m_speakText->text()},
        {Setting::Cjljcs, m_claimMinutes->text()},
    };
    bool written = true;
    for (const auto& [key, value] : values)
        written = settings.WriteSetting(key, value) && written;
    // Runs even when a write failed.
    m_draws.UpdateClaimExpiryLabel();
    // A key that could not be written has been reported by the store; the window stays open with what was
    // typed, so that nothing is lost.
    if (written)
        accept();
}

void LotterySettingsWindow::PreviewWinTemplate()
{
    // The template as typed, filled with fixed sample values, so it is heard without a real win.
    const QString text = FillWinTemplate(m_template->text(),
                                         QStringLiteral("三"),
                                         QStringLiteral("苹果手机"),
                                         QStringLiteral("特等奖"),
                                         QStringLiteral("1部"));
    // speak may let window events run, during which the dialog can be closed and deleted; the
    // guard keeps m_speaking from being written after that.
    const QPointer<LotterySettingsWindow> alive(this);
    // While set, StopPreviews also stops the announcement player, as the sound there is this
    // preview's.
    m_speaking = true;
    m_draws.Services().speak(text);
    if (alive)
        m_speaking = false;
}

TimedDrawLists& LotterySettingsWindow::Lists()
{
    return *m_lists;
}

bool LotterySettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release on any watched object with the property toggles its placeholder;
    // objects without it read as an empty text and are ignored.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QString placeholder = watched->property(PlaceholderProperty).toString();
        if (!placeholder.isEmpty())
            TogglePlaceholder(*m_template, placeholder);
    }
    // The event is passed on, never swallowed, so the labels still get it.
    return QDialog::eventFilter(watched, event);
}

void LotterySettingsWindow::done(int result)
{
    // done covers accept, reject and closing, so previews stop however the dialog ends.
    StopPreviews();
    QDialog::done(result);
}

void LotterySettingsWindow::BrowseSound(QLineEdit* box)
{
    // The chooser starts from the current path; an empty result is taken as cancelled and keeps
    // the text.
    const QString chosen = m_chooseSoundFile(this, box->text());
    if (!chosen.isEmpty())
        box->setText(chosen);
}

void LotterySettingsWindow::PreviewSound(const QLineEdit* box)
{
    // A path the preview player cannot open plays nothing.
    if (m_preview.Open(box->text()))
        m_preview.Play(false);
}

void LotterySettingsWindow::StopPreviews()
{
    // Runs once: done sets m_stopped, so the destructor afterwards does nothing.
    if (m_stopped)
        return;
    m_stopped = true;
    m_preview.Stop();
    m_preview.Close();
    // Only a spoken preview of this window is stopped; an announcement that came after it keeps playing.
    if (m_speaking)
        m_announcements.Stop();
}
