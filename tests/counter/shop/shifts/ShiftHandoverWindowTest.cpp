/*
 * Drives the shift handover window through its named widgets. The database holds two users, one
 * open shift, one paid line of 2 × 25 and one claimed win of 2 × 5. The window works on the
 * database, the shared state, a fake clock, a settings file and a PDF printer. Tests type into its
 * boxes, click its buttons and catch its message boxes. They then check the shared state, the work
 * rows, the printed jobs and the settings the window wrote back.
 */
#include "counter/shop/shifts/ShiftHandoverWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/security/PasswordHash.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "platform/printer/QtPrinterUnit.h"
#include "tests/counter/shop/login/MessageBoxCatcher.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FindChild.h"
#include "tests/support/PaintedCells.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class ShiftHandoverWindowTest : public ::testing::Test
{
protected:
    ShiftHandoverWindowTest()
    {
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx) VALUES (?,?,1)"),
                                        {QStringLiteral("张三"), PasswordHash(QStringLiteral("123"))}));
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx) VALUES (?,?,3)"),
                                        {QStringLiteral("李四"), PasswordHash(QStringLiteral("abc"))}));
        EXPECT_TRUE(m_database->Execute(
            QStringLiteral("INSERT INTO work (sbr,sbje,sbsj) VALUES ('张三',100,'2024-03-09 08:00:00')")));
        m_state.currentShiftId = static_cast<int>(m_database->LastInsertId());
        const QVariantList shift = {m_state.currentShiftId};
        EXPECT_TRUE(m_database->Execute(
            QStringLiteral("INSERT INTO [order] (spm,sl,price,dw,sty,bc) VALUES ('可乐',2,25,'瓶',1,?)"), shift));
        EXPECT_TRUE(m_database->Execute(
            QStringLiteral("INSERT INTO gift (jp,jg,sl,dw,yl,bc) VALUES ('雪碧',5,2,'瓶',1,?)"), shift));
        // One print option is seeded in the settings file before any window reads it.
        m_settings.WriteSetting(Setting::Dycjxq, QStringLiteral("1"));
    }

    std::unique_ptr<ShiftHandoverWindow> Open()
    {
        // Each call builds a fresh window, which reads the figures and settings as they are at
        // that moment.
        auto window = std::make_unique<ShiftHandoverWindow>(*m_database, m_state, m_clock, m_settings, m_printer);
        window->show();
        return window;
    }

    static QLineEdit* Box(const QWidget& window, const QString& name) { return FindChild<QLineEdit>(window, name); }
    static QString Row(const QWidget& window, int row)
    {
        // Column 1 of the list holds the values.
        return FindChild<QTreeWidget>(window, QStringLiteral("列表"))->topLevelItem(row)->text(1);
    }

    TempProgramFolder m_folder;
    TestDatabase m_database;
    SettingsStore m_settings{m_folder.FilePath(QStringLiteral("set.ini"))};
    FakeClock m_clock{QDateTime(QDate(2024, 3, 9), QTime(18, 30, 0))};
    CounterState m_state;
    QtPrinterUnit m_printer{m_folder.FilePath(QStringLiteral("sheet.pdf"))};
};

TEST_F(ShiftHandoverWindowTest, FiguresCountingAndTheAmountHandedIn)
{
    auto window = Open();
    // The titles, times and amounts of the figures are painted whole: dates with their times.
    QCoreApplication::processEvents();
    // An empty result means no cell in columns 0 and 1 was painted cut off.
    EXPECT_EQ(
        CutCellsOfColumns(*FindChild<QTreeWidget>(*window, QStringLiteral("列表")), {0, 1}).join(u'\n').toStdString(),
        "");
    // Rows 4 to 6 show the start cash of 100, sales of 2 × 25 = 50 and prizes of 2 × 5 = 10.
    EXPECT_EQ(Row(*window, 4), QStringLiteral("100元"));
    EXPECT_EQ(Row(*window, 5), QStringLiteral("50元"));
    EXPECT_EQ(Row(*window, 6), QStringLiteral("10元"));
    // Shift cash is 100 + 50 = 150.
    EXPECT_EQ(Box(*window, QStringLiteral("编辑框本班现金"))->text(), QStringLiteral("150"));
    EXPECT_EQ(Box(*window, QStringLiteral("编辑框抽奖开支"))->text(), QStringLiteral("10"));
    Box(*window, QStringLiteral("编辑框留给下班"))->setText(QStringLiteral("100"));
    // The handed-in amount follows the amount left as soon as it changes: 150 − 10 − 100 = 40.
    EXPECT_EQ(Box(*window, QStringLiteral("编辑框上缴金额"))->text(), QStringLiteral("40"));

    auto* total = FindChild<QLabel>(*window, QStringLiteral("标签21"));
    Box(*window, QStringLiteral("编辑框13"))->setText(QStringLiteral("3"));
    // 3 × 0.1.
    EXPECT_EQ(total->text(), QStringLiteral("总共￥0.3元"));
    {
        MessageBoxCatcher catcher;
        // A negative count is refused with an information box.
        Box(*window, QStringLiteral("编辑框8"))->setText(QStringLiteral("-2"));
        ASSERT_EQ(catcher.Boxes().size(), 1);
        EXPECT_EQ(catcher.Boxes()[0].text, QStringLiteral("数值不能小于0哦!"));
        EXPECT_EQ(catcher.Boxes()[0].icon, QMessageBox::Information);
    }
    Box(*window, QStringLiteral("编辑框13"))->setText(QStringLiteral("4"));
    // The total leaves out the −2 still in 编辑框8, so 4 gives 0.4.
    EXPECT_EQ(total->text(), QStringLiteral("总共￥0.4元"));
}

TEST_F(ShiftHandoverWindowTest, ConfirmHandsOverAndPrintsTheClosedShift)
{
    const int old = m_state.currentShiftId;
    auto window = Open();
    Box(*window, QStringLiteral("编辑框留给下班"))->setText(QStringLiteral("100"));
    // The next cashier is typed as edit text, not picked from the list.
    FindChild<QComboBox>(*window, QStringLiteral("组合框1"))->setEditText(QStringLiteral("李四"));
    Box(*window, QStringLiteral("编辑框14"))->setText(QStringLiteral("n1"));
    {
        MessageBoxCatcher catcher;
        Box(*window, QStringLiteral("编辑框1"))->setText(QStringLiteral("wrong"));
        FindChild<QPushButton>(*window, QStringLiteral("按钮2"))->click();
        ASSERT_EQ(catcher.Boxes().size(), 1);
        EXPECT_EQ(catcher.Boxes()[0].text, QStringLiteral("登录错误!请填写正确的账号或密码!"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(m_state.currentShiftId, old);
        // A refused handover prints no job.
        EXPECT_EQ(m_printer.JobsPrinted(), 0);
    }
    Box(*window, QStringLiteral("编辑框1"))->setText(QStringLiteral("abc"));
    FindChild<QPushButton>(*window, QStringLiteral("按钮2"))->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(m_state.currentShiftId, old);
    EXPECT_EQ(m_state.currentUserName, QStringLiteral("李四"));
    const auto rows = m_database->Query(QStringLiteral("select lgxb,sjje,jbr,cjkz,[not] from work where ID=?"), {old});
    ASSERT_TRUE(rows);
    EXPECT_EQ(QStringList({rows->Text(0), rows->Text(1), rows->Text(2), rows->Text(3), rows->Text(4)}),
              QStringList({"100", "40", "李四", "10", "n1"}));
    ASSERT_EQ(m_printer.JobsPrinted(), 1);
    // 490 is also the height of a sheet with no detail sections in HandoverSheetTest.
    EXPECT_EQ(m_printer.PageHeight(), 490);
}

TEST_F(ShiftHandoverWindowTest, AFailedStoreKeepsTheWindowOpenAndPrintsNothing)
{
    const int old = m_state.currentShiftId;
    // Inserting the new shift fails, so the handover fails after the password has passed.
    ASSERT_TRUE(m_database->ExecuteScript(
        QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON work BEGIN SELECT RAISE(ABORT,'full'); END;")));
    auto window = Open();
    FindChild<QComboBox>(*window, QStringLiteral("组合框1"))->setEditText(QStringLiteral("李四"));
    Box(*window, QStringLiteral("编辑框1"))->setText(QStringLiteral("abc"));
    MessageBoxCatcher catcher;
    FindChild<QPushButton>(*window, QStringLiteral("按钮2"))->click();
    ASSERT_EQ(catcher.Boxes().size(), 1);
    EXPECT_EQ(catcher.Boxes()[0].text, QStringLiteral("数据库操作出错!本次操作失败了!"));
    EXPECT_TRUE(window->isVisible());
    // The state still points at the old shift.
    EXPECT_EQ(m_state.currentShiftId, old);
    EXPECT_EQ(m_printer.JobsPrinted(), 0);
    // The old shift is still open: the handover changed none of its row.
    const auto rows = m_database->Query(QStringLiteral("select jbr from work where ID=?"), {old});
    ASSERT_TRUE(rows && !rows->IsEmpty());
    EXPECT_TRUE(rows->Text(0).isEmpty());
}

TEST_F(ShiftHandoverWindowTest, PrintOptionsAreRememberedAlsoOnCancel)
{
    auto window = Open();
    auto* sheet = FindChild<QCheckBox>(*window, QStringLiteral("选择框1"));
    auto* goods = FindChild<QCheckBox>(*window, QStringLiteral("选择框2"));
    auto* prizes = FindChild<QCheckBox>(*window, QStringLiteral("选择框3"));
    EXPECT_TRUE(sheet->isChecked());
    EXPECT_TRUE(goods->isEnabled());
    goods->setChecked(true);
    sheet->click(); // off: the details go grey but keep their ticks
    EXPECT_FALSE(goods->isEnabled());
    EXPECT_FALSE(prizes->isEnabled());
    EXPECT_TRUE(goods->isChecked());
    // 按钮3 closes the window without a handover, and the options are saved anyway.
    FindChild<QPushButton>(*window, QStringLiteral("按钮3"))->click();
    // Dycjxq was seeded as 1 and comes back as 0.
    EXPECT_EQ(m_settings.ReadSetting(Setting::Dycjxq), QStringLiteral("0"));
    EXPECT_EQ(m_settings.ReadSetting(Setting::Dyjbb), QStringLiteral("1"));
    EXPECT_EQ(m_settings.ReadSetting(Setting::Dyxsxq), QStringLiteral("0"));
}

} // namespace
