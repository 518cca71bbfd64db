#include "manager/shell/ManagerMainWindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "manager/shell/ManagerProgram.h"
#include "tests/manager/support/ManagerFixture.h"

namespace {

class ManagerMainWindowTest : public ManagerFixture
{
};

// Each page shows its own line in the status bar when it is shown: the catalogue's totals, a report's last
// summary, or nothing before its first query; never the line of the page shown before.
TEST_F(ManagerMainWindowTest, EachPageShowsItsOwnStatusLineWhenItIsShown)
{
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [user] (ID,nam,qx,log) VALUES (7,'店长',1,'T')"_qs));
    AddGoods(u"可乐"_qs, u"6901"_qs, u"[number]=5"_qs);
    ManagerProgram program(m_folder.Path());
    ASSERT_EQ(program.ManagerStartup({u"7"_qs, u"T"_qs}), std::nullopt);
    ManagerMainWindow* window = program.MainWindow();
    ASSERT_NE(window, nullptr);
    const QString goodsLine = window->StatusText();
    ASSERT_TRUE(goodsLine.startsWith(u"商品品种总量: 1 种"_qs)) << goodsLine.toStdString();
    const auto open = [window](const char16_t* entry) {
        window->findChild<QAction*>(QString::fromUtf16(entry))->trigger();
        return window->findChild<QLabel*>(u"状态条1文本"_qs)->text();
    };

    EXPECT_EQ(open(u"销售统计"), QString());
    window->findChild<QPushButton*>(u"按钮销售查询"_qs)->click();
    const QString ordersLine = window->StatusText();
    EXPECT_FALSE(ordersLine.isEmpty());
    EXPECT_EQ(open(u"交班管理"), QString());
    window->findChild<QPushButton*>(u"交班查询"_qs)->click();
    const QString shiftsLine = window->StatusText();
    EXPECT_NE(shiftsLine, ordersLine);
    EXPECT_EQ(open(u"进货记录"), QString());
    EXPECT_EQ(open(u"销售统计"), ordersLine);
    EXPECT_EQ(open(u"交班管理"), shiftsLine);
    EXPECT_EQ(open(u"商品管理"), goodsLine);
}

} // namespace
