/*
 * Drives the quick-announcement group box through its buttons, keys, wheel and focus events, and
 * checks what is spoken, played or asked. The fixture builds a QGroupBox and a QuickAnnouncements
 * on it. The play callback forwards the text or file path, and whether it is a file, to the
 * fixture's m_lists. Dialogs come from m_dialogs.Seams(). Widgets are reached by object name, so
 * every helper depends on QuickAnnouncements creating children with these exact names. m_box is
 * declared before m_quick, so the box already exists when m_quick is constructed from it.
 */
#include "counter/services/broadcasts/QuickAnnouncements.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>

#include "tests/counter/services/broadcasts/BroadcastFixture.h"
#include "tests/counter/shop/login/MessageBoxCatcher.h"
#include "tests/support/DatabaseFileProbe.h"

namespace {

class QuickAnnouncementsTest : public BroadcastFixture
{
protected:
    // The name is set in the constructor body, which runs only after m_quick has been built on the
    // box, so QuickAnnouncements cannot see this name while it is being constructed.
    QuickAnnouncementsTest() { m_box.setObjectName(QStringLiteral("快捷框")); }

    // Takes UTF-8 literals so the Chinese object names can be written as plain char strings.
    QComboBox& Combo(const char* name) { return m_quick.Combo(QString::fromUtf8(name)); }
    // click() emits clicked synchronously, so the announcement has already happened when Press
    // returns.
    void Press(const char* button) { m_box.findChild<QPushButton*>(QString::fromUtf8(button))->click(); }

    void SendKey(QComboBox& combo, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Delivers only a press, with no release, straight to the combo rather than to the focused
        // widget.
        QCoreApplication::sendEvent(&combo, &press);
    }

    void Roll(QComboBox& combo, int angle)
    {
        // Sends angleDelta (0, angle) at point (5,5). In Qt 120 is one full notch, so 60 is half a
        // notch.
        QWheelEvent wheel(QPointF(5, 5),
                          QPointF(5, 5),
                          QPoint(),
                          QPoint(0, angle),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(&combo, &wheel);
    }

    QGroupBox m_box;
    QuickAnnouncements m_quick{
        m_box,
        [this](const QString& value, bool isFile) { m_lists.PlayCommonAnnouncement(value, isFile); },
        m_dialogs.Seams()};
};

TEST_F(QuickAnnouncementsTest, RowsSpeakTheirTextsThroughTheCache)
{
    // The blanks are dropped both at the ends and inside, so " 张 三" is spoken as 张三 in 请张三到12号机!.
    Combo("组合框2").setEditText(QStringLiteral(" 张 三"));
    Combo("组合框3").setEditText(QStringLiteral("12"));
    Press("快捷机号");
    EXPECT_EQ(m_local.texts, QStringList{QStringLiteral("请张三到12号机!")});
    EXPECT_TRUE(QDir(m_controls.cacheFolder).exists(QStringLiteral("86872184BA71FEEFC1225B3B1519AE8.WAV")));
    EXPECT_EQ(Count(QStringLiteral("sound play 常用提示音.mp3")), 1);

    Combo("组合框6").setEditText(QStringLiteral("3,5"));
    // Return in 组合框6 announces the free machines with no button press, giving 3,5号机空闲!.
    SendKey(Combo("组合框6"), Qt::Key_Return);
    Combo("组合框9").setEditText(QStringLiteral("李四"));
    Press("快捷机号2");
    Combo("组合框1").setEditText(QStringLiteral("请保持安静"));
    Press("快捷文字");
    Combo("组合框4").setEditText(m_soundFile);
    // A sound-file play adds nothing to the spoken texts, which is why the list ends at four
    // entries.
    Press("快捷语音");
    EXPECT_EQ(m_local.texts,
              QStringList({QStringLiteral("请张三到12号机!"),
                           QStringLiteral("3,5号机空闲!"),
                           QStringLiteral("请李四到服务台!"),
                           QStringLiteral("请保持安静")}));
    EXPECT_EQ(Count(QStringLiteral("sound play close.mp3")), 1);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(QuickAnnouncementsTest, EnterInThePersonBoxMovesOnToTheMachine)
{
    // A widget only reports hasFocus inside a shown, active window, so these three steps must come
    // before setFocus.
    m_box.show();
    m_box.activateWindow();
    QApplication::setActiveWindow(&m_box);
    Combo("组合框2").setFocus();
    Combo("组合框2").setEditText(QStringLiteral("张三"));
    SendKey(Combo("组合框2"), Qt::Key_Return);
    EXPECT_TRUE(Combo("组合框3").hasFocus());
    // Return here only moves the focus, so nothing is announced.
    EXPECT_EQ(m_player.plays, 0);
}

TEST_F(QuickAnnouncementsTest, MissingInputIsAskedForAndNothingPlays)
{
    struct Case
    {
        const char* combo;
        QString text;
        const char* button;
        QString message;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"组合框2", QStringLiteral("\u3000\u3000"), "快捷机号", QStringLiteral("你要呼叫谁?"), QMessageBox::Question},
        {"组合框9", QStringLiteral(" \u3000"), "快捷机号2", QStringLiteral("你要呼叫谁?"), QMessageBox::Question},
        {"组合框1", QString(), "快捷文字", QStringLiteral("请输入要播报的文字消息!"), QMessageBox::Information},
        {"组合框4",
         QStringLiteral("/nowhere/x.mp3"),
         "快捷语音",
         QStringLiteral("声音文件不存在!"),
         QMessageBox::Information},
        {"组合框6", QStringLiteral(" "), "快捷空闲", QStringLiteral("几号机?"), QMessageBox::Question},
    };
    // The machine box is filled first, so the first case fails on the blank name rather than on a
    // missing machine.
    Combo("组合框3").setEditText(QStringLiteral("12"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        m_dialogs.messages.clear();
        Combo(c.combo).setEditText(c.text);
        Press(c.button);
        EXPECT_EQ(m_dialogs.messages, QStringList{c.message});
        // icons is never cleared, so last() is the icon of this case's message.
        EXPECT_EQ(m_dialogs.icons.last(), c.icon);
    }
    Combo("组合框2").setEditText(QStringLiteral("张三"));
    // With a name present but a blank machine, the question names the person.
    Combo("组合框3").setEditText(QStringLiteral(" "));
    m_dialogs.messages.clear();
    Press("快捷机号");
    EXPECT_EQ(m_dialogs.messages, QStringList{QStringLiteral("你要呼叫张三到几号机?")});
    EXPECT_EQ(m_player.plays, 0);
}

TEST_F(QuickAnnouncementsTest, HistoryKeepsEachTextOnce)
{
    QComboBox& text = Combo("组合框1");
    for (const QString& typed : {QStringLiteral("Hello"), QStringLiteral("Hello"), QStringLiteral("hello")}) {
        text.setEditText(typed);
        // Qt::Key_Enter, the keypad key, adds the typed text to the history. Matching is
        // case-sensitive, so Hello is kept once and hello becomes a second item after it.
        SendKey(text, Qt::Key_Enter);
    }
    ASSERT_EQ(text.count(), 2);
    EXPECT_EQ(text.itemText(0), QStringLiteral("Hello"));
    EXPECT_EQ(text.itemText(1), QStringLiteral("hello"));
}

TEST_F(QuickAnnouncementsTest, WheelStepsTheMachineNumbers)
{
    QComboBox& machine = Combo("组合框3");
    machine.setEditText(QStringLiteral("0"));
    // From 0, one notch toward the user steps 组合框3 up to 1.
    Roll(machine, -120); // toward the user
    EXPECT_EQ(machine.currentText(), QStringLiteral("1"));
    Roll(machine, 60); // half a notch: nothing yet
    EXPECT_EQ(machine.currentText(), QStringLiteral("1"));
    // Half notches add up: two 60s make one step.
    Roll(machine, 60);
    EXPECT_EQ(machine.currentText(), QStringLiteral("2"));

    QComboBox& free = Combo("组合框6");
    free.setEditText(QStringLiteral("1"));
    // At 1, a notch away from the user leaves 组合框6 at 1, while a notch toward the user raises it
    // to 2.
    Roll(free, 120); // away from the user
    EXPECT_EQ(free.currentText(), QStringLiteral("1"));
    Roll(free, -120);
    EXPECT_EQ(free.currentText(), QStringLiteral("2"));
}

TEST_F(QuickAnnouncementsTest, HintsHideWhileTheBoxHasTheFocusAndBrowseFillsTheFile)
{
    auto* hint = m_box.findChild<QLabel*>(QStringLiteral("标签3"));
    ASSERT_NE(hint, nullptr);
    QFocusEvent in(QEvent::FocusIn);
    QFocusEvent out(QEvent::FocusOut);
    // Focus events are sent directly, so the window does not need to be shown for the hint to
    // react.
    QCoreApplication::sendEvent(&Combo("组合框1"), &in);
    EXPECT_TRUE(hint->isHidden());
    QCoreApplication::sendEvent(&Combo("组合框1"), &out);
    EXPECT_FALSE(hint->isHidden());

    m_dialogs.chosenFiles = {m_soundFile};
    // Browsing through 按钮1 takes the first chosen file, puts it in 组合框4 and hides the 标签4 hint.
    Press("按钮1");
    EXPECT_EQ(Combo("组合框4").currentText(), m_soundFile);
    EXPECT_TRUE(m_box.findChild<QLabel*>(QStringLiteral("标签4"))->isHidden());
}

TEST_F(QuickAnnouncementsTest, BrowsingToAFileOfTheOpenDatabaseIsRefused)
{
    // Each spelling is a different way of writing the open database's path, and every one of them
    // must be refused.
    for (const DatabaseSpelling& spelling : DatabaseSpellings(m_db.Path(), m_folder.FilePath("sounds/ring.mp3"))) {
        m_dialogs.chosenFiles = {spelling.path};
        // A new catcher for each spelling, so Boxes() holds only this press's boxes.
        const MessageBoxCatcher boxes;
        Press("按钮1");
        ASSERT_EQ(boxes.Boxes().size(), 1) << spelling.what;
        EXPECT_EQ(boxes.Boxes().constFirst().text,
                  u'[' + QFileInfo(spelling.path).fileName() +
                      QStringLiteral("]是程序的数据文件,不能选择!请选择其他文件!"));
        // After the refusal the box stays empty and its hint stays visible.
        EXPECT_TRUE(Combo("组合框4").currentText().isEmpty()) << spelling.what;
        EXPECT_FALSE(m_box.findChild<QLabel*>(QStringLiteral("标签4"))->isHidden()) << spelling.what;
    }
}

} // namespace
