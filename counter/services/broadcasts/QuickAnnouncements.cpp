/*
 * Lays out five quick-announcement rows in a group box as editable combos with start buttons, and
 * turns each row into one text or sound file handed to the Play callback. Combos are kept by
 * object name, and both the actions and the event filter find them by those names. Each action
 * checks its input. It either refuses with a message and refocuses the box, or plays and then adds
 * the values to the combos' histories. One event filter on every combo and its line edit handles
 * Enter, the wheel and focus changes.
 */
#include "counter/services/broadcasts/QuickAnnouncements.h"

#include <cstdlib>

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include "common/text/NumberText.h"
#include "common/text/SpaceText.h"
#include "counter/services/broadcasts/BroadcastIcons.h"
#include "counter/services/broadcasts/ComboHistory.h"

namespace {

// Wheel angle per notch, in the eighths of a degree Qt reports; 120 is one standard notch.
constexpr int Notch = 120;

QPushButton* StartButton(QGroupBox& box, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, &box);
    button->setObjectName(name);
    return button;
}

// A hint lying over the empty edit of a combo; clicks go through to the combo.
QLabel* Hint(QComboBox* combo, const QString& name, const QString& text)
{
    auto* hint = new QLabel(text, combo);
    hint->setObjectName(name);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint->setStyleSheet(QStringLiteral("color: gray"));
    // Placed a few pixels in from the combo's top-left so it sits over the edit's text area.
    hint->move(6, 3);
    return hint;
}

} // namespace

QuickAnnouncements::QuickAnnouncements(QGroupBox& box, Play play, DialogSeams seams)
    : m_box(box), m_play(std::move(play)), m_seams(WithRealDialogs(std::move(seams), &box))
{
    auto* grid = new QGridLayout(&box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);

    // Grid rows: 0 text, 1 sound file with browse button, 2 person to machine, 3 person to
    // counter, 4 free machines, 5 a note; column 4 holds each row's start button.
    QComboBox* text = NewCombo(QStringLiteral("组合框1"));
    m_textHint = Hint(text, QStringLiteral("标签3"), QStringLiteral("在此输入文字消息!"));
    QPushButton* textButton = StartButton(box, QStringLiteral("快捷文字"), QStringLiteral("播报(&Q)"));
    grid->addWidget(text, 0, 0, 1, 4);
    grid->addWidget(textButton, 0, 4);

    QComboBox* sound = NewCombo(QStringLiteral("组合框4"));
    m_soundHint = Hint(sound, QStringLiteral("标签4"), QStringLiteral("在此输入声音文件路径!"));
    auto* browse = new QPushButton(BroadcastIcon(BroadcastIconKind::Browse), QString(), &box);
    browse->setObjectName(QStringLiteral("按钮1"));
    QPushButton* soundButton = StartButton(box, QStringLiteral("快捷语音"), QStringLiteral("播报(&A)"));
    grid->addWidget(sound, 1, 0, 1, 3);
    grid->addWidget(browse, 1, 3);
    grid->addWidget(soundButton, 1, 4);

    QComboBox* person = NewCombo(QStringLiteral("组合框2"));
    QComboBox* machine = NewCombo(QStringLiteral("组合框3"));
    QPushButton* machineButton = StartButton(box, QStringLiteral("快捷机号"), QStringLiteral("播报(&S)"));
    grid->addWidget(person, 2, 0, 1, 2);
    grid->addWidget(machine, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("号机"), &box), 2, 3);
    grid->addWidget(machineButton, 2, 4);

    QComboBox* counterPerson = NewCombo(QStringLiteral("组合框9"));
    QPushButton* counterButton = StartButton(box, QStringLiteral("快捷机号2"), QStringLiteral("播报(&D)"));
    grid->addWidget(counterPerson, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("请到服务台!"), &box), 3, 2, 1, 2);
    grid->addWidget(counterButton, 3, 4);

    QComboBox* free = NewCombo(QStringLiteral("组合框6"));
    free->setToolTip(QStringLiteral("多机可按,号分开"));
    QPushButton* freeButton = StartButton(box, QStringLiteral("快捷空闲"), QStringLiteral("播报(&F)"));
    grid->addWidget(free, 4, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("号机空闲!"), &box), 4, 2, 1, 2);
    grid->addWidget(freeButton, 4, 4);
    grid->addWidget(new QLabel(QStringLiteral("多机可按,号分开"), &box), 5, 0, 1, 5);

    connect(textButton, &QPushButton::clicked, this, &QuickAnnouncements::AnnounceQuickText);
    connect(soundButton, &QPushButton::clicked, this, &QuickAnnouncements::AnnounceQuickSound);
    connect(machineButton, &QPushButton::clicked, this, &QuickAnnouncements::CallPersonToMachine);
    connect(counterButton, &QPushButton::clicked, this, &QuickAnnouncements::CallPersonToCounter);
    connect(freeButton, &QPushButton::clicked, this, &QuickAnnouncements::AnnounceFreeMachines);
    connect(browse, &QPushButton::clicked, this, &QuickAnnouncements::BrowseQuickSound);
}

QuickAnnouncements::~QuickAnnouncements() = default;

QComboBox* QuickAnnouncements::NewCombo(const QString& name)
{
    // The start-up fills the person lists (组合框2, 组合框9) by these names.
    auto* combo = new QComboBox(&m_box);
    combo->setObjectName(name);
    combo->setEditable(true);
    // The history grows only through AddToComboHistory, after a row has played.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Both the combo and its line edit are watched, since keys and focus reach the line edit of an
    // editable combo; eventFilter maps either back to this combo.
    combo->installEventFilter(this);
    combo->lineEdit()->installEventFilter(this);
    m_combos.insert(name, combo);
    return combo;
}

// Only names made by NewCombo may be asked for; the hash holds no combo for any other name.
QComboBox& QuickAnnouncements::Combo(const QString& name)
{
    return *m_combos.value(name);
}

// Always returns false; the box to correct gets the focus once the message box call returns.
bool QuickAnnouncements::Refuse(QMessageBox::Icon icon, const QString& text, QComboBox* focus)
{
    m_seams.messageBox(icon, text, QMessageBox::Ok);
    focus->setFocus();
    return false;
}

void QuickAnnouncements::AnnounceQuickText()
{
    QComboBox& text = Combo(QStringLiteral("组合框1"));
    // Only an empty text is refused; spaces alone pass and are played as they are.
    if (text.currentText().isEmpty()) {
        Refuse(QMessageBox::Information, QStringLiteral("请输入要播报的文字消息!"), &text);
        return;
    }
    m_play(text.currentText(), false);
    AddToComboHistory(text);
}

void QuickAnnouncements::AnnounceQuickSound()
{
    QComboBox& sound = Combo(QStringLiteral("组合框4"));
    // An empty text, a missing path or a folder all fail isFile and are refused.
    if (!QFileInfo(sound.currentText()).isFile()) {
        Refuse(QMessageBox::Information, QStringLiteral("声音文件不存在!"), &sound);
        return;
    }
    m_play(sound.currentText(), true);
    AddToComboHistory(sound);
}

void QuickAnnouncements::CallPersonToMachine()
{
    QComboBox& person = Combo(QStringLiteral("组合框2"));
    QComboBox& machine = Combo(QStringLiteral("组合框3"));
    // A name of spaces only is no name: the spoken text has every space removed.
    const QString name = RemoveSpaces(person.currentText());
    if (name.isEmpty()) {
        Refuse(QMessageBox::Question, QStringLiteral("你要呼叫谁?"), &person);
        return;
    }
    // The machine number is trimmed only for this check. The spoken text keeps it as typed, and
    // the question repeats the person's text with its spaces.
    if (TrimSpaces(machine.currentText()).isEmpty()) {
        Refuse(QMessageBox::Question,
               QStringLiteral("你要呼叫") + person.currentText() + QStringLiteral("到几号机?"),
               &machine);
        return;
    }
    // Example: person "张 三" and machine "5" give "请张三到5号机!".
    m_play(QStringLiteral("请") + name + QStringLiteral("到") + machine.currentText() + QStringLiteral("号机!"), false);
    AddToComboHistory(person);
    AddToComboHistory(machine);
}

void QuickAnnouncements::CallPersonToCounter()
{
    QComboBox& person = Combo(QStringLiteral("组合框9"));
    const QString name = RemoveSpaces(person.currentText());
    if (name.isEmpty()) {
        Refuse(QMessageBox::Question, QStringLiteral("你要呼叫谁?"), &person);
        return;
    }
    m_play(QStringLiteral("请") + name + QStringLiteral("到服务台!"), false);
    AddToComboHistory(person);
}

void QuickAnnouncements::AnnounceFreeMachines()
{
    QComboBox& free = Combo(QStringLiteral("组合框6"));
    if (TrimSpaces(free.currentText()).isEmpty()) {
        Refuse(QMessageBox::Question, QStringLiteral("几号机?"), &free);
        return;
    }
    // Several machines stay as typed: "3,7" gives "3,7号机空闲!".
    m_play(free.currentText() + QStringLiteral("号机空闲!"), false);
    AddToComboHistory(free);
}

void QuickAnnouncements::BrowseQuickSound()
{
    // An empty title and a single file; files of the open database are already dropped by the
    // wrapped chooser.
    const QStringList chosen = m_seams.chooseFiles(QString(), false);
    if (chosen.isEmpty())
        return;
    // setEditText moves no focus, so the hint over the now filled box is hidden here.
    m_soundHint->hide();
    Combo(QStringLiteral("组合框4")).setEditText(chosen.first());
}

void QuickAnnouncements::Wheel(QComboBox* combo, int angleDelta)
{
    // A touchpad sends parts of a notch: they count once they make a whole one.
    int& rest = m_wheelRest[combo];
    // Two touchpad deltas of 60 make one notch with rest 0; a delta of -250 gives -2 notches, as
    // the division truncates, and keeps -10 for the next turn.
    rest += angleDelta;
    const int notches = rest / Notch;
    rest -= notches * Notch;
    if (notches == 0)
        return;
    int number = LeadingInt(combo->currentText());
    // The two boxes step in opposite senses. Machine 5 goes to 6 on a notch up and to 4 on a notch
    // down, and 0 down gives abs(-1) = 1. Free 5 goes to 4 on a notch up, never below 1, and to 6
    // on a notch down.
    if (combo->objectName() == QStringLiteral("组合框3")) {
        number = std::abs(number + notches);
    } else {
        for (int step = 0; step < std::abs(notches); ++step)
            number = notches < 0 ? number + 1 : qMax(1, number - 1);
    }
    // The text becomes the number alone, so anything typed after it, such as a second machine
    // after a comma, is dropped.
    combo->setEditText(QString::number(number));
    combo->lineEdit()->setCursorPosition(int(combo->currentText().size()));
}

// Enter in the machine row's person box only moves on to the machine box; every other box starts
// its row.
void QuickAnnouncements::StartRow(QComboBox* combo)
{
    const QString name = combo->objectName();
    if (name == QStringLiteral("组合框1"))
        AnnounceQuickText();
    else if (name == QStringLiteral("组合框4"))
        AnnounceQuickSound();
    else if (name == QStringLiteral("组合框2"))
        Combo(QStringLiteral("组合框3")).setFocus();
    else if (name == QStringLiteral("组合框3"))
        CallPersonToMachine();
    else if (name == QStringLiteral("组合框9"))
        CallPersonToCounter();
    else if (name == QStringLiteral("组合框6"))
        AnnounceFreeMachines();
}

bool QuickAnnouncements::eventFilter(QObject* watched, QEvent* event)
{
    // The watched object is the combo or its line edit, whose parent is the combo; both lead to
    // the same combo.
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (combo == nullptr && watched->parent() != nullptr)
        combo = qobject_cast<QComboBox*>(watched->parent());
    if (combo == nullptr || !m_combos.contains(combo->objectName()))
        return QObject::eventFilter(watched, event);
    // Only the text and sound boxes have hints; the others get null and ignore focus changes.
    QLabel* hint = combo->objectName() == QStringLiteral("组合框1")   ? m_textHint
                   : combo->objectName() == QStringLiteral("组合框4") ? m_soundHint
                                                                      : nullptr;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            StartRow(combo);
            // Consumed, so the combo does not handle the Enter itself after the row has run.
            return true;
        }
        break;
    }
    case QEvent::Wheel:
        // Steps only for the event sent to the combo itself, and consumes it so the combo does not
        // switch to another history item.
        if (watched == combo &&
            (combo->objectName() == QStringLiteral("组合框3") || combo->objectName() == QStringLiteral("组合框6"))) {
            Wheel(combo, static_cast<QWheelEvent*>(event)->angleDelta().y());
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (hint != nullptr)
            hint->hide();
        break;
    case QEvent::FocusOut:
        // The hint comes back only over an empty box.
        if (hint != nullptr && combo->currentText().isEmpty())
            hint->show();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
