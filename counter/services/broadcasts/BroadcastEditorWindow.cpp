/*
 * A modal dialog that creates or edits one broadcast message. The message is either a text with
 * placeholders or a sound file with a remark; timed messages also have an hour and a minute. The
 * constructor builds the widgets, starts in text mode, loads the record named by the edit id if
 * there is one, and then enables the fields for the mode shown. 确定 checks the fields, builds a
 * draft and passes it to BroadcastStore as an insert or an update of the dialog's kind. A store
 * failure shows the database error and keeps the dialog open; a success emits Saved and accepts.
 */
#include "counter/services/broadcasts/BroadcastEditorWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/files/FileBaseName.h"
#include "common/text/SpaceText.h"
#include "counter/services/broadcasts/BroadcastIcons.h"
#include "counter/services/broadcasts/BroadcastStore.h"
#include "platform/iconbutton/IconButtons.h"
#include "platform/media/SoundPlayer.h"

namespace {

// The tokens offered as click-to-insert buttons; each one gets a tool button whose object name is
// 标签 followed by the token.
constexpr const char16_t* Placeholders[] = {u"{星期}", u"{年}", u"{月}", u"{日}", u"{时}", u"{分}", u"{秒}"};

// Fills the combo with two-digit items from "00" up to count-1, so an item's index equals its
// value: index 7 shows "07". The combo starts with no choice (index -1).
QComboBox* NumberCombo(const QString& name, int count, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (int value = 0; value < count; ++value)
        combo->addItem(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
    combo->setCurrentIndex(-1);
    return combo;
}

// Gives the edit focus and puts the caret after its last character.
void CaretToEnd(QLineEdit* edit)
{
    edit->setFocus();
    edit->setCursorPosition(int(edit->text().size()));
}

} // namespace

BroadcastEditorWindow::BroadcastEditorWindow(Database& database,
                                             AnnouncementKind kind,
                                             std::optional<int> editId,
                                             SoundPlayer& preview,
                                             DialogSeams seams,
                                             QWidget* parent)
    : QDialog(parent)
    , m_database(database)
    , m_kind(kind)
    , m_editId(editId)
    , m_preview(preview)
    , m_seams(WithRealDialogs(std::move(seams), this))
{
    BuildWidgets();
    // A new message starts in text mode; LoadContent switches to sound mode when the stored record
    // has a sound.
    m_textMode->setChecked(true);
    if (m_editId) {
        if (m_kind == AnnouncementKind::Timed)
            LoadTimedMsg();
        else
            LoadCommonMsg();
    }
    // Runs after loading, so the enabled fields follow the mode the record set rather than the
    // default.
    ApplyEditorContentMode();
}

BroadcastEditorWindow::~BroadcastEditorWindow()
{
    // Stops any preview when the dialog goes; the player itself is not owned here.
    m_preview.Close();
}

void BroadcastEditorWindow::BuildWidgets()
{
    const bool timed = m_kind == AnnouncementKind::Timed;
    setObjectName(QStringLiteral("BroadcastEditorWindow"));
    setWindowTitle(timed ? QStringLiteral("定时播报消息") : QStringLiteral("常用播报消息"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    m_textMode = new QRadioButton(QStringLiteral("文字内容:"), this);
    m_textMode->setObjectName(QStringLiteral("单选框1"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("编辑框文本"));
    layout->addWidget(m_textMode, 0, 0);
    layout->addWidget(m_text, 0, 1, 1, 3);

    auto* placeholders = new QHBoxLayout;
    for (const char16_t* text : Placeholders) {
        const QString placeholder = QString::fromUtf16(text);
        auto* label = new QToolButton(this);
        label->setObjectName(QStringLiteral("标签") + placeholder);
        label->setText(placeholder);
        label->setAutoRaise(true);
        // A click must leave the caret and selection of 编辑框文本 where they are.
        label->setFocusPolicy(Qt::NoFocus);
        label->setCursor(Qt::PointingHandCursor);
        // Each button captures its own token by value.
        connect(label, &QToolButton::clicked, this, [this, placeholder] { InsertPlaceholder(placeholder); });
        placeholders->addWidget(label);
    }
    placeholders->addStretch();
    layout->addLayout(placeholders, 1, 1, 1, 3);

    m_soundMode = new QRadioButton(QStringLiteral("声音文件:"), this);
    m_soundMode->setObjectName(QStringLiteral("单选框2"));
    m_sound = new QLineEdit(this);
    m_sound->setObjectName(QStringLiteral("编辑框声音"));
    m_browse = new QPushButton(BroadcastIcon(BroadcastIconKind::Browse), QStringLiteral("浏览(&A)"), this);
    m_browse->setObjectName(QStringLiteral("按钮浏览"));
    m_listen = new QPushButton(BroadcastIcon(BroadcastIconKind::Preview), QStringLiteral("预听"), this);
    m_listen->setObjectName(QStringLiteral("按钮预听"));
    // 预听 stays hidden until there is a sound path, either from a loaded record or from a browsed
    // file.
    m_listen->hide();
    layout->addWidget(m_soundMode, 2, 0);
    layout->addWidget(m_sound, 2, 1);
    layout->addWidget(m_browse, 2, 2);
    layout->addWidget(m_listen, 2, 3);

    auto* remarkLabel = new QLabel(QStringLiteral("声音文本备注:"), this);
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框备注"));
    layout->addWidget(remarkLabel, 3, 0);
    layout->addWidget(m_remark, 3, 1, 1, 3);

    auto* bottom = new QHBoxLayout;
    m_hour = NumberCombo(QStringLiteral("组合框1"), 24, this);
    m_minute = NumberCombo(QStringLiteral("组合框2"), 60, this);
    auto* hourLabel = new QLabel(QStringLiteral("时"), this);
    auto* minuteLabel = new QLabel(QStringLiteral("分"), this);
    // The time row is shown only for timed messages; for common messages the combos stay hidden
    // and without a choice.
    for (QWidget* widget : {static_cast<QWidget*>(m_hour),
                            static_cast<QWidget*>(hourLabel),
                            static_cast<QWidget*>(m_minute),
                            static_cast<QWidget*>(minuteLabel)}) {
        bottom->addWidget(widget);
        widget->setVisible(m_kind == AnnouncementKind::Timed);
    }
    bottom->addStretch();
    auto* ok = new QPushButton(BroadcastIcon(BroadcastIconKind::Ok), QStringLiteral("确定(&D)"), this);
    ok->setObjectName(QStringLiteral("按钮确定"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(BroadcastIcon(BroadcastIconKind::Cancel), QStringLiteral("取消(&Q)"), this);
    cancel->setObjectName(QStringLiteral("按钮取消"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom, 4, 0, 1, 4);

    SkinIconButtons(m_browse);
    SkinIconButtons(ok);
    SkinIconButtons(cancel);

    connect(m_textMode, &QRadioButton::clicked, this, &BroadcastEditorWindow::ApplyEditorContentMode);
    connect(m_soundMode, &QRadioButton::clicked, this, &BroadcastEditorWindow::ApplyEditorContentMode);
    connect(m_browse, &QPushButton::clicked, this, &BroadcastEditorWindow::BrowseEditorSound);
    connect(m_listen, &QPushButton::clicked, this, &BroadcastEditorWindow::PreviewEditorSound);
    connect(ok, &QPushButton::clicked, this, &BroadcastEditorWindow::SaveBroadcastMessage);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BroadcastEditorWindow::LoadTimedMsg()
{
    const std::optional<AnnouncementRecord> record = LoadContent();
    // Because an index equals its value, the hour and minute are used as indexes directly. A
    // missing or invalid time leaves both combos without a choice.
    if (record && record->tim.isValid()) {
        m_hour->setCurrentIndex(record->tim.hour());
        m_minute->setCurrentIndex(record->tim.minute());
    }
}

void BroadcastEditorWindow::LoadCommonMsg()
{
    LoadContent();
}

std::optional<AnnouncementRecord> BroadcastEditorWindow::LoadContent()
{
    // When no record is found, every field stays empty and text mode stays on.
    const std::optional<AnnouncementRecord> record = BroadcastStore::Find(m_database, *m_editId);
    if (!record)
        return std::nullopt;
    // Any content other than TextOnly loads as sound: tex goes into the remark and url into the
    // sound path.
    const bool text = record->class_ == AnnouncementContent::TextOnly;
    // The radios exclude each other: ticking one clears the other.
    (text ? m_textMode : m_soundMode)->setChecked(true);
    if (text) {
        m_text->setText(record->tex);
    } else {
        m_remark->setText(record->tex);
        m_sound->setText(record->url);
        m_listen->show();
    }
    return record;
}

void BroadcastEditorWindow::ApplyEditorContentMode()
{
    // Whichever radio is on decides the fields. Text mode enables only the text; sound mode
    // enables the path and the remark and shows 浏览. Focus moves to the edit of that mode.
    const bool text = m_textMode->isChecked();
    (text ? m_textMode : m_soundMode)->setChecked(true);
    m_text->setEnabled(text);
    m_sound->setEnabled(!text);
    m_remark->setEnabled(!text);
    m_browse->setVisible(!text);
    CaretToEnd(text ? m_text : m_sound);
}

void BroadcastEditorWindow::BrowseEditorSound()
{
    // Nothing changes when the chooser returns no file.
    const QStringList chosen = m_seams.chooseFiles(QString(), false);
    if (chosen.isEmpty())
        return;
    m_sound->setText(chosen.first());
    // The remark is replaced by the file's base name, even when one was typed before.
    m_remark->setText(FileBaseName(chosen.first()));
    m_listen->show();
}

void BroadcastEditorWindow::PreviewEditorSound()
{
    // Plays only when the player could open the path now in the sound edit.
    if (m_preview.Open(m_sound->text()))
        m_preview.Play();
}

void BroadcastEditorWindow::InsertPlaceholder(const QString& placeholder)
{
    // Puts the token at the caret and replaces any selected text; the buttons take no focus, so
    // the caret is still where the user left it.
    m_text->insert(placeholder);
}

bool BroadcastEditorWindow::SaveBroadcastMessage()
{
    BroadcastDraft draft;
    // Shows the message, puts focus on the offending field and returns false, so the dialog stays
    // open.
    const auto refuse = [this](const QString& message, QLineEdit* field) {
        m_seams.messageBox(QMessageBox::Information, message, QMessageBox::Ok);
        field->setFocus();
        return false;
    };
    if (m_textMode->isChecked()) {
        // Only blank text is refused, and the text is stored as typed: "  " is refused, while " hi
        // " is stored with its spaces.
        if (TrimSpaces(m_text->text()).isEmpty())
            return refuse(QStringLiteral("文字消息不能为空!"), m_text);
        draft.text = m_text->text();
    } else {
        // The path must name an existing file; a folder or an empty path is refused.
        if (!QFileInfo(m_sound->text()).isFile())
            return refuse(QStringLiteral("声音文件不存在!"), m_sound);
        if (TrimSpaces(m_remark->text()).isEmpty())
            return refuse(QStringLiteral("声音文件备注不能为空!"), m_remark);
        draft.content = AnnouncementContent::TextWithSound;
        draft.remark = m_remark->text();
        draft.path = m_sound->text();
    }
    // A combo without a choice counts as 0.
    draft.time = QTime(qMax(0, m_hour->currentIndex()), qMax(0, m_minute->currentIndex()));

    const bool timed = m_kind == AnnouncementKind::Timed;
    bool stored = false;
    // The edit id decides between update and insert; the kind decides which store call is made.
    if (m_editId)
        stored = timed ? UpdateTimedMsg(draft) : UpdateCommonMsg(draft);
    else
        stored = timed ? InsertTimedMsg(draft) : InsertCommonMsg(draft);
    if (!stored)
        return false;
    accept();
    return true;
}

bool BroadcastEditorWindow::InsertCommonMsg(const BroadcastDraft& draft)
{
    return Stored(BroadcastStore::Insert(m_database, AnnouncementKind::Common, draft));
}

bool BroadcastEditorWindow::UpdateCommonMsg(const BroadcastDraft& draft)
{
    return Stored(BroadcastStore::Update(m_database, AnnouncementKind::Common, *m_editId, draft));
}

bool BroadcastEditorWindow::InsertTimedMsg(const BroadcastDraft& draft)
{
    // Only a new timed message at exactly 00:00 asks first. Any answer but OK stores nothing and
    // keeps the dialog open; updates never ask.
    if (draft.time == QTime(0, 0) && m_seams.messageBox(QMessageBox::Question,
                                                        QStringLiteral("您确定定时播报时间为晚上00:00点整?"),
                                                        QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return false;
    return Stored(BroadcastStore::Insert(m_database, AnnouncementKind::Timed, draft));
}

bool BroadcastEditorWindow::UpdateTimedMsg(const BroadcastDraft& draft)
{
    return Stored(BroadcastStore::Update(m_database, AnnouncementKind::Timed, *m_editId, draft));
}

bool BroadcastEditorWindow::Stored(bool stored)
{
    if (!stored) {
        // On failure the database error is shown and false goes back, so SaveBroadcastMessage does
        // not accept.
        m_seams.showDbError();
        return false;
    }
    // Saved is emitted before the dialog accepts, carrying the kind that was stored.
    emit Saved(m_kind);
    return true;
}
