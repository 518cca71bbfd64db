/*
 * Builds the call announcement settings dialog and the free helpers it saves through: the template
 * row with its preview, the interval edit and three call-type boxes. The constructor fills the
 * controls from the settings store and remembers the stored call-type mask. 确定 writes `callmod`
 * and `calljg`, then calls PushCallTypes, which stores `callhjlx` and messages the online seats
 * only when the boxes differ from that remembered mask. The preview passes the template with
 * sample values to previewCall, and done and the destructor call stopPreview only while that call
 * is still running.
 */
#include "counter/services/settingwindows/CallAnnounceSettingsWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/protocol/MessageCatalogue.h"
#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"
#include "counter/core/seatserver/SeatLink.h"
#include "counter/services/broadcasts/BroadcastIcons.h"
#include "counter/services/settingwindows/TemplateEdit.h"
#include "platform/database/Database.h"
#include "platform/iconbutton/IconButtons.h"

namespace {

// The placeholder labels and what they put into the call template.
const QList<std::pair<QString, QString>>& Placeholders()
{
    // Built once on first use and shared by every window; each pair is the label shown and the
    // placeholder it inserts.
    static const QList<std::pair<QString, QString>> labels = {
        {QStringLiteral("{机器名}"), QStringLiteral("{jqm}")},
        {QStringLiteral("{备注名}"), QStringLiteral("{bzm}")},
        {QStringLiteral("{机器IP}"), QStringLiteral("{ip}")},
        {QStringLiteral("{类型}"), QStringLiteral("{hjlx}")},
        {QStringLiteral("{时间}"), QStringLiteral("{hjsj}")},
        {QStringLiteral("{信息}"), QStringLiteral("{xx}")},
    };
    return labels;
}

} // namespace

QString CallTemplatePreview(const QString& callTemplate)
{
    // Each placeholder is replaced at every occurrence; any other brace text stays as typed in the
    // preview.
    QString text = callTemplate;
    text.replace(QStringLiteral("{jqm}"), QStringLiteral("1"));
    text.replace(QStringLiteral("{bzm}"), QStringLiteral("备注名"));
    text.replace(QStringLiteral("{ip}"), QStringLiteral("192.168.1.100"));
    text.replace(QStringLiteral("{hjlx}"), QStringLiteral("呼叫网管"));
    text.replace(QStringLiteral("{hjsj}"), QStringLiteral("12点12分"));
    text.replace(QStringLiteral("{xx}"), QStringLiteral("附加信息"));
    return text;
}

int CallButtonMask(bool administrator, bool technician, bool waiter)
{
    // Example: administrator and waiter ticked, technician not, gives 4 | 1 = 5; all three give 7,
    // the value m_loadedMask holds before LoadCallTypes runs.
    return (waiter ? 4 : 0) | (technician ? 2 : 0) | (administrator ? 1 : 0);
}

bool PushCallTypes(Database& database, SeatLink& seats, const SettingsStore& settings, int mask, int loadedMask)
{
    // An unchanged mask neither writes the setting nor messages any seat, and still counts as
    // success.
    if (mask == loadedMask)
        return true;
    const QString text = QString::number(mask);
    // Seats are told only what the counter has stored: the ones connecting later get the stored mask.
    if (!settings.WriteSetting(Setting::Callhjlx, text))
        return false;
    const std::optional<RecordSet> online = database.Query(QStringLiteral("select CID from computer where online=1"));
    // A failed query still returns true: the mask is already stored, and no seat is messaged now.
    if (!online)
        return true;
    // One MsgCallButtons per online computer row, addressed by its CID, carrying the mask as
    // decimal Latin-1 text, e.g. "5".
    for (RecordSet rows = *online; !rows.AtEnd(); rows.Next())
        seats.SendToSeat(static_cast<qint32>(rows.Integer(0)), MsgCallButtons, text.toLatin1());
    return true;
}

CallAnnounceSettingsWindow::CallAnnounceSettingsWindow(Database& database,
                                                       SeatLink& seats,
                                                       const SettingsStore& settings,
                                                       std::function<void(const QString&)> previewCall,
                                                       std::function<void()> stopPreview,
                                                       QWidget* parent)
    : QDialog(parent)
    , m_database(database)
    , m_seats(seats)
    , m_settings(settings)
    , m_previewCall(std::move(previewCall))
    , m_stopPreview(std::move(stopPreview))
{
    setObjectName(QStringLiteral("CallAnnounceSettingsWindow"));
    setWindowTitle(QStringLiteral("呼叫播报设置"));
    auto* layout = new QGridLayout(this);
    const TemplateRow templateRow = AddTemplateRow(*layout, 0, this, Placeholders());
    m_template = templateRow.edit;
    QPushButton* preview = templateRow.preview;

    // The interval row sits in grid row 2, below the template row placed from row 0.
    layout->addWidget(new QLabel(QStringLiteral("呼叫间隔时间:"), this), 2, 0);
    m_interval = new QLineEdit(this);
    m_interval->setObjectName(QStringLiteral("编辑框3"));
    layout->addWidget(m_interval, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("秒(0秒为不限制)"), this), 2, 2);

    auto* types = new QGroupBox(QStringLiteral("呼叫类型"), this);
    auto* typeRow = new QHBoxLayout(types);
    m_administrator = new QCheckBox(QStringLiteral("呼叫网管"), types);
    m_administrator->setObjectName(QStringLiteral("选择框1"));
    m_technician = new QCheckBox(QStringLiteral("呼叫技术员"), types);
    m_technician->setObjectName(QStringLiteral("选择框2"));
    m_waiter = new QCheckBox(QStringLiteral("呼叫服务员"), types);
    m_waiter->setObjectName(QStringLiteral("选择框3"));
    for (QCheckBox* box : {m_administrator, m_technician, m_waiter})
        typeRow->addWidget(box);
    // The type group spans the three grid columns, as the button row below does.
    layout->addWidget(types, 3, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(BroadcastIcon(BroadcastIconKind::Ok), QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("按钮1"));
    auto* cancel = new QPushButton(BroadcastIcon(BroadcastIconKind::Cancel), QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("按钮2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 3);
    for (QPushButton* button : {ok, cancel, preview})
        SkinIconButtons(button);
    connect(preview, &QPushButton::clicked, this, &CallAnnounceSettingsWindow::PreviewCallTemplate);
    connect(ok, &QPushButton::clicked, this, &CallAnnounceSettingsWindow::SaveCallAnnounceSettings);
    // Cancel goes through reject and so through done, which ends a running preview.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // LoadCallAnnounceSettings
    m_template->setText(m_settings.ReadSetting(Setting::Callmod));
    // Stored text is reduced to its leading whole number, so the edit shows a clean number even if
    // the stored value had trailing text.
    m_interval->setText(QString::number(LeadingInt(m_settings.ReadSetting(Setting::Calljg))));
    // The template starts selected, so typing replaces it.
    m_template->selectAll();
    // Runs last, after the three boxes exist, as it ticks them.
    LoadCallTypes();
}

void CallAnnounceSettingsWindow::LoadCallTypes()
{
    // Remembered so that SaveCallAnnounceSettings can skip storing and messaging seats when the
    // boxes were not changed.
    m_loadedMask = LeadingInt(m_settings.ReadSetting(Setting::Callhjlx));
    // Each box reads its own bit; e.g. a stored 6 ticks waiter and technician and leaves
    // administrator clear.
    m_waiter->setChecked((m_loadedMask & 4) != 0);
    m_technician->setChecked((m_loadedMask & 2) != 0);
    m_administrator->setChecked((m_loadedMask & 1) != 0);
}

CallAnnounceSettingsWindow::~CallAnnounceSettingsWindow()
{
    // m_previewing is true only while m_previewCall runs, so the destructor stops a preview only
    // when it is reached during that call.
    if (m_previewing && m_stopPreview)
        m_stopPreview();
}

void CallAnnounceSettingsWindow::PreviewCallTemplate()
{
    if (!m_previewCall)
        return;
    // The flag brackets the call, so done and the destructor can tell that this window's preview
    // is the one running.
    m_previewing = true;
    m_previewCall(CallTemplatePreview(m_template->text()));
    m_previewing = false;
}

bool CallAnnounceSettingsWindow::SaveCallAnnounceSettings()
{
    // A failed write has been reported by the store; the window stays open, as nothing was saved.
    const bool stored =
        m_settings.WriteSetting(Setting::Callmod, m_template->text()) &&
        m_settings.WriteSetting(Setting::Calljg, m_interval->text()) &&
        PushCallTypes(m_database,
                      m_seats,
                      m_settings,
                      CallButtonMask(m_administrator->isChecked(), m_technician->isChecked(), m_waiter->isChecked()),
                      m_loadedMask);
    // The writes run in order and stop at the first failure: a failed `calljg` write leaves
    // `callmod` written and the seats untouched.
    if (stored)
        accept();
    return stored;
}

void CallAnnounceSettingsWindow::done(int result)
{
    // Only a preview of this window is ended; a call announcement that is running goes on.
    if (m_previewing && m_stopPreview)
        m_stopPreview();
    QDialog::done(result);
}
