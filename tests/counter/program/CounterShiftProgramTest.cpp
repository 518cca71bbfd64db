#include "counter/CounterProgram.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "common/security/PasswordHash.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "tests/counter/program/ProgramTestSeams.h"
#include "tests/support/FindChild.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

namespace {

// The counter with its own login window (no stand-in): the staff open the report and the password change
// from the login window, log in, and later hand the shift over. Each modal window is answered by the step
// for its class, one step at a time, outside the timer that finds it.
class CounterShiftProgramTest : public ::testing::Test
{
protected:
    CounterShiftProgramTest()
    {
        TestDatabase database;
        const auto addUser = [&](const QString& name, const QString& password, int rights) {
            EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx) VALUES (?,?,?)"),
                                          {name, PasswordHash(password), rights}));
        };
        addUser(QStringLiteral("张三"), QStringLiteral("123"), 1);
        addUser(QStringLiteral("李四"), QStringLiteral("abc"), 3);
        // A win of the first shift, which the login opens.
        EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO gift (hjz,jx,jp,sl,dw,yl,bc,tim) VALUES "
                                                     "('PC01','一等奖','可乐',1,'瓶',0,1,'2026-12-12 14:00:00')")));
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { Poll(); });
        m_poll.start();
    }

    // Answers the modal window now up when its class has a step waiting; each window once.
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || m_busy)
            return;
        const QString className = QString::fromLatin1(modal->metaObject()->className());
        if (m_steps.isEmpty() || m_steps.constFirst().first != className)
            return;
        const std::function<void(QWidget*)> step = m_steps.takeFirst().second;
        m_seen << className;
        m_busy = true;
        // Outside this timer's slot, so that a window the step opens is found by the next poll.
        QTimer::singleShot(0, modal, [this, step, modal] {
            m_busy = false;
            step(modal);
        });
    }

    TempProgramFolder m_folder;
    QTimer m_poll;
    bool m_busy = false;
    QList<std::pair<QString, std::function<void(QWidget*)>>> m_steps;
    QStringList m_seen;
    QStringList m_messages;
};

TEST_F(CounterShiftProgramTest, TheLoginsLinksOpenTheirWindowsAndAHandoverShowsTheNewShift)
{
    const auto close = [](QWidget* window) { window->close(); };
    m_steps = {
        {QStringLiteral("ShiftLoginWindow"),
         [](QWidget* login) { emit FindChild<QLabel>(*login, "标签4")->linkActivated(QString()); }},
        {QStringLiteral("ShiftSalesReportWindow"), close},
        {QStringLiteral("ShiftLoginWindow"),
         [](QWidget* login) { emit FindChild<QLabel>(*login, "标签5")->linkActivated(QString()); }},
        {QStringLiteral("ChangePasswordWindow"), close},
        {QStringLiteral("ShiftLoginWindow"),
         [](QWidget* login) {
             FindChild<QComboBox>(*login, "组合框1")->setEditText(QStringLiteral("张三"));
             FindChild<QLineEdit>(*login, "编辑框1")->setText(QStringLiteral("123"));
             FindChild<QPushButton>(*login, "开始上班")->click();
         }},
    };
    CounterProgram program(m_folder.Path());
    StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-shift-test-"));
    seams.showMessage = [this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
        m_messages << text;
        return QMessageBox::Ok;
    };
    seams.endProcess = [](int) {};
    program.SetSeams(std::move(seams));

    ASSERT_EQ(program.Run(), std::nullopt) << m_messages.join(u',').toStdString();
    EXPECT_EQ(m_seen,
              QStringList({QStringLiteral("ShiftLoginWindow"),
                           QStringLiteral("ShiftSalesReportWindow"),
                           QStringLiteral("ShiftLoginWindow"),
                           QStringLiteral("ChangePasswordWindow"),
                           QStringLiteral("ShiftLoginWindow")}));
    CounterMainWindow& window = program.Window();
    window.SchedulerTimer().stop();
    ASSERT_EQ(program.State().currentShiftId, 1);
    EXPECT_EQ(window.StatusText(2), QStringLiteral("张三"));
    EXPECT_EQ(window.StatusText(4), QStringLiteral("1"));
    auto* winners = window.findChild<QTreeWidget*>(QStringLiteral("获奖列表"));
    ASSERT_NE(winners, nullptr);
    emit window.WinnersListRefreshRequested();
    EXPECT_EQ(winners->topLevelItemCount(), 1);

    m_steps = {{QStringLiteral("ShiftHandoverWindow"), [](QWidget* handover) {
                    FindChild<QComboBox>(*handover, "组合框1")->setEditText(QStringLiteral("李四"));
                    FindChild<QLineEdit>(*handover, "编辑框1")->setText(QStringLiteral("abc"));
                    FindChild<QPushButton>(*handover, "按钮2")->click();
                }}};
    emit window.ShiftHandoverRequested();
    ASSERT_TRUE(m_steps.isEmpty());
    EXPECT_EQ(program.State().currentShiftId, 2);
    EXPECT_EQ(window.StatusText(2), QStringLiteral("李四"));
    EXPECT_EQ(window.StatusText(4), QStringLiteral("2"));
    // The new shift has won nothing yet.
    EXPECT_EQ(winners->topLevelItemCount(), 0);
}

} // namespace
