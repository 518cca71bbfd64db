#include "manager/shell/ManagerProgram.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "manager/goods/GoodsPage.h"
#include "manager/shell/ManagerMainWindow.h"
#include "tests/manager/support/ManagerFixture.h"
#include "tests/manager/support/ModalAnswerer.h"

namespace {

class ManagerProgramTest : public ManagerFixture
{
protected:
    ModalAnswerer m_answerer;
};

TEST_F(ManagerProgramTest, TheCounterUsersTokenOpensTheMainWindowWithoutALogin)
{
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [user] (ID,nam,qx,log) VALUES (7,'店长',1,'T')"_qs));
    AddGoods(u"可乐"_qs, u"6901"_qs, u"[number]=5"_qs);
    bool loginShown = false;
    m_answerer.QueueWindow([&loginShown](QWidget* window) {
        loginShown = true;
        window->close();
    });
    ManagerProgram program(m_folder.Path());
    EXPECT_EQ(program.Run({u"7"_qs, u"T"_qs}), std::nullopt);
    EXPECT_FALSE(loginShown);
    ManagerMainWindow* window = program.MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "管理客户端-Morlet网吧Brannik");
    EXPECT_EQ(window->size(), QSize(880, 680));
    EXPECT_EQ(program.State().userId, 7);
    EXPECT_EQ(program.Goods()->List().topLevelItemCount(), 1);

    QTabWidget& pages = window->Pages();
    ASSERT_EQ(pages.count(), 4);
    const std::pair<const char16_t*, int> entries[] = {
        {u"进货记录", 2}, {u"销售统计", 1}, {u"交班管理", 3}, {u"商品管理", 0}};
    for (const auto& [entry, page] : entries) {
        window->findChild<QAction*>(QString::fromUtf16(entry))->trigger();
        EXPECT_EQ(pages.currentIndex(), page);
    }
    // Wider than 859: the search bar stays at the right edge.
    window->resize(1200, 700);
    QWidget* searchBar = window->findChild<QWidget*>(u"外形框1"_qs);
    QWidget* list = window->findChild<QWidget*>(u"商品管理列表"_qs);
    EXPECT_EQ(searchBar->geometry().right() + 3, list->geometry().right() + 1);
}

TEST_F(ManagerProgramTest, ReportFiltersGetTheClassesAndUsers)
{
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [user] (ID,nam,qx,log) VALUES (7,'店长',1,'T'),(8,'收银',3,'C')"_qs));
    AddClass(u"饮料"_qs);
    ManagerProgram program(m_folder.Path());
    ASSERT_EQ(program.Run({u"7"_qs, u"T"_qs}), std::nullopt);
    const auto entries = [window = program.MainWindow()](const char16_t* name) {
        QStringList texts;
        if (const auto* combo = window->findChild<QComboBox*>(QString::fromUtf16(name))) {
            for (int index = 0; index < combo->count(); ++index)
                texts.append(combo->itemText(index));
            EXPECT_EQ(combo->currentIndex(), 0);
        }
        return texts;
    };
    EXPECT_EQ(entries(u"商品统计类别"), (QStringList{u"不限"_qs, u"在线点歌"_qs, u"饮料"_qs}));
    EXPECT_EQ(entries(u"商品进货类别"), (QStringList{u"不限"_qs, u"饮料"_qs}));
    for (const char16_t* users : {u"销售操作人员", u"进货操作人员", u"值班人员", u"接班人员"})
        EXPECT_EQ(entries(users), (QStringList{u"不限"_qs, u"店长"_qs, u"收银"_qs}));

    // A report's summary takes the status bar's one line.
    program.MainWindow()->findChild<QPushButton*>(u"交班查询"_qs)->click();
    EXPECT_EQ(program.MainWindow()->StatusText().toStdString(), "总共: 0 条交班记录.");
}

TEST_F(ManagerProgramTest, AnythingElseShowsTheLoginWindowAndClosingItEnds)
{
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [user] (ID,nam,qx,log) VALUES (7,'店长',1,'T'),(8,'收银',3,'C')"_qs));
    const QStringList arguments[] = {{}, {u"7"_qs}, {u"7"_qs, u"stale"_qs}, {u"8"_qs, u"C"_qs}, {u"7"_qs, u""_qs}};
    for (const QStringList& given : arguments) {
        bool loginShown = false;
        m_answerer.QueueWindow([&loginShown](QWidget* window) {
            auto* dialog = qobject_cast<QDialog*>(window);
            loginShown = dialog != nullptr;
            if (dialog != nullptr)
                dialog->reject();
        });
        ManagerProgram program(m_folder.Path());
        EXPECT_EQ(program.Run(given), 0);
        EXPECT_TRUE(loginShown) << given.join(u' ').toStdString();
        EXPECT_EQ(program.MainWindow(), nullptr);
    }
}

TEST_F(ManagerProgramTest, AMissingDatabaseEndsWithItsMessage)
{
    m_database.Close();
    ASSERT_TRUE(QFile::remove(m_database.Path()));
    ManagerProgram program(m_folder.Path());
    EXPECT_EQ(program.Run({}), 1);
    EXPECT_EQ(m_answerer.Texts(), QStringList{u"数据文件丢失!请重新安装程序!"_qs});
}

TEST_F(ManagerProgramTest, AnUnusableDatabaseEndsWithItsMessageAndStaysAsItWas)
{
    m_database.Close();
    for (const UnusableDatabase kind :
         {UnusableDatabase::Empty, UnusableDatabase::ForeignTables, UnusableDatabase::DamagedPage}) {
        ASSERT_TRUE(QFile::remove(m_database.Path()));
        MakeUnusableDatabase(kind);
        const QByteArray before = m_folder.ReadFile(u"data/data.db"_qs);
        ManagerProgram program(m_folder.Path());
        EXPECT_EQ(program.Run({}), 1);
        EXPECT_EQ(m_answerer.Texts().value(m_answerer.Texts().size() - 1), u"数据文件丢失!请重新安装程序!"_qs);
        EXPECT_EQ(m_folder.ReadFile(u"data/data.db"_qs), before) << int(kind);
        EXPECT_FALSE(QFile::exists(m_database.Path() + u"-wal"_qs)) << int(kind);
    }
}

} // namespace
