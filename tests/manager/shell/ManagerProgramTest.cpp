/*
 * Tests ManagerProgram::ManagerStartup. It returns std::nullopt when the main window opened and
 * the program goes on running, or an exit code when it ends at once. A user id and token that
 * match a user whose qx is 1 open the main window without a login. Any other arguments show the
 * login window, and rejecting it ends with 0. An unusable database ends with 1, shows a message
 * and leaves the file byte for byte as it was. A separate fixture starts the built program as a
 * process and checks that signals end it through its event loop.
 */
#include "manager/shell/ManagerProgram.h"

#include <csignal>
#include <functional>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "manager/goods/GoodsPage.h"
#include "manager/shell/ManagerMainWindow.h"
#include "tests/manager/support/ManagerFixture.h"
#include "tests/manager/support/ModalAnswerer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PaintedCells.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/WaitUntil.h"

namespace {

class ManagerProgramTest : public ManagerFixture
{
protected:
    ModalAnswerer m_answerer;
};

TEST_F(ManagerProgramTest, TheCounterUsersTokenOpensTheMainWindowWithoutALogin)
{
    // The arguments {"7", "T"} match this user's ID and its log column.
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [user] (ID,nam,qx,log) VALUES (7,'店长',1,'T')"_qs));
    AddGoods(u"可乐"_qs, u"6901"_qs, u"[number]=5"_qs);
    bool loginShown = false;
    // Any window shown is handed to this callback. Closing it keeps the test from waiting on a
    // window nobody answers.
    m_answerer.QueueWindow([&loginShown](QWidget* window) {
        loginShown = true;
        window->close();
    });
    ManagerProgram program(m_folder.Path());
    EXPECT_EQ(program.ManagerStartup({u"7"_qs, u"T"_qs}), std::nullopt);
    EXPECT_FALSE(loginShown);
    ManagerMainWindow* window = program.MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "管理客户端-Morlet网吧Brannik");
    // This is the design size that ListsShowTheirFiguresWholeAtTheDesignSize checks its columns
    // at.
    EXPECT_EQ(window->size(), QSize(880, 680));
    EXPECT_EQ(program.State().userId, 7);
    // The goods page is filled during startup, before anything is clicked.
    EXPECT_EQ(program.Goods()->List().topLevelItemCount(), 1);

    QTabWidget& pages = window->Pages();
    ASSERT_EQ(pages.count(), 4);
    // Each menu action switches the tab widget to the index paired with it here.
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
    // right() is x + width - 1. The check therefore places the search bar's right edge 2 pixels
    // inside the list's right edge, even at 1200 wide.
    EXPECT_EQ(searchBar->geometry().right() + 3, list->geometry().right() + 1);
}

TEST_F(ManagerProgramTest, ReportFiltersGetTheClassesAndUsers)
{
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [user] (ID,nam,qx,log) VALUES (7,'店长',1,'T'),(8,'收银',3,'C')"_qs));
    AddClass(u"饮料"_qs);
    ManagerProgram program(m_folder.Path());
    ASSERT_EQ(program.ManagerStartup({u"7"_qs, u"T"_qs}), std::nullopt);
    // A combo that is not found yields an empty list, which fails the comparison instead of
    // crashing.
    const auto entries = [window = program.MainWindow()](const char16_t* name) {
        QStringList texts;
        if (const auto* combo = window->findChild<QComboBox*>(QString::fromUtf16(name))) {
            for (int index = 0; index < combo->count(); ++index)
                texts.append(combo->itemText(index));
            EXPECT_EQ(combo->currentIndex(), 0);
        }
        return texts;
    };
    // Only the sales class filter has the extra song entry.
    EXPECT_EQ(entries(u"商品统计类别"), (QStringList{u"不限"_qs, u"在线点歌"_qs, u"饮料"_qs}));
    EXPECT_EQ(entries(u"商品进货类别"), (QStringList{u"不限"_qs, u"饮料"_qs}));
    // Every user-name filter lists all users, whatever their qx.
    for (const char16_t* users : {u"销售操作人员", u"进货操作人员", u"值班人员", u"接班人员"})
        EXPECT_EQ(entries(users), (QStringList{u"不限"_qs, u"店长"_qs, u"收银"_qs}));

    // A report's summary takes the status bar's one line.
    program.MainWindow()->findChild<QPushButton*>(u"交班查询"_qs)->click();
    EXPECT_EQ(program.MainWindow()->StatusText().toStdString(), "总共: 0 条交班记录.");
}

TEST_F(ManagerProgramTest, AnythingElseShowsTheLoginWindowAndClosingItEnds)
{
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [user] (ID,nam,qx,log) VALUES (7,'店长',1,'T'),(8,'收银',3,'C')"_qs));
    // None of these opens the main window: no arguments, an id without a token, a wrong token, a
    // user whose qx is 3 with its own token, and an empty token.
    const QStringList arguments[] = {{}, {u"7"_qs}, {u"7"_qs, u"stale"_qs}, {u"8"_qs, u"C"_qs}, {u"7"_qs, u""_qs}};
    for (const QStringList& given : arguments) {
        bool loginShown = false;
        m_answerer.QueueWindow([&loginShown](QWidget* window) {
            auto* dialog = qobject_cast<QDialog*>(window);
            // Only a dialog counts as the login window.
            loginShown = dialog != nullptr;
            if (dialog != nullptr)
                dialog->reject();
        });
        ManagerProgram program(m_folder.Path());
        // Rejecting the login returns 0, and no main window is ever built.
        EXPECT_EQ(program.ManagerStartup(given), 0);
        EXPECT_TRUE(loginShown) << given.join(u' ').toStdString();
        EXPECT_EQ(program.MainWindow(), nullptr);
    }
}

TEST_F(ManagerProgramTest, AMissingDatabaseEndsWithItsMessage)
{
    // The connection is closed first so the file can be removed before the program looks for it.
    m_database.Close();
    ASSERT_TRUE(QFile::remove(m_database.Path()));
    ManagerProgram program(m_folder.Path());
    EXPECT_EQ(program.ManagerStartup({}), 1);
    EXPECT_EQ(m_answerer.Texts(), QStringList{u"数据文件丢失!请重新安装程序!"_qs});
}

// Has no ModalAnswerer because the program runs as its own process, where boxes cannot be answered
// from the test.
class ManagerProgramSignalTest : public ManagerFixture
{
};

TEST_F(ManagerProgramSignalTest, TheBuiltProgramEndsThroughItsEventLoopOnALogoutsSignals)
{
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [user] (ID,nam,qx,log) VALUES (7,'店长',1,'T')"_qs));
    m_database.Close();
    // The write-ahead log file appears once the program has the database open. Its removal later
    // shows the last connection was closed.
    const QString wal = m_folder.FilePath(u"data/data.db-wal"_qs);
    const struct
    {
        int signalNumber;
        QStringList arguments; // none: the login window waits; the counter's user and token: the main window
    } cases[] = {
        {SIGTERM, {u"7"_qs, u"T"_qs}},
        {SIGINT, {u"7"_qs, u"T"_qs}},
        {SIGHUP, {u"7"_qs, u"T"_qs}},
        {SIGTERM, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signalNumber);
        // MANAGER_PROGRAM is the path of the built executable. The program runs against the
        // fixture's folder.
        ProgramProcess manager(QStringLiteral(MANAGER_PROGRAM), m_folder.Path());
        ASSERT_TRUE(manager.Start(c.arguments));
        // The program has its database open (after its signal handlers were set up).
        ASSERT_TRUE(
            WaitUntil([&] { return QFileInfo::exists(wal) || !manager.IsRunning(); }, std::chrono::seconds(60)));
        ASSERT_TRUE(manager.IsRunning()) << manager.ErrorOutput().toStdString();
        // The signal must end the program cleanly within 30000 ms, and its error output is shown
        // when it does not.
        EXPECT_TRUE(manager.EndsCleanlyOn(c.signalNumber, 30000)) << manager.ErrorOutput().toStdString();
        // The database was closed on the way out: the last connection folds its write-ahead log back.
        EXPECT_FALSE(QFileInfo::exists(wal));
    }
}

TEST_F(ManagerProgramTest, ListsShowTheirFiguresWholeAtTheDesignSize)
{
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [user] (ID,nam,qx,log) VALUES (7,'店长',1,'T')"_qs));
    // The figures are large on purpose, to test whether their cells fit the columns.
    AddGoods(u"康师傅红烧牛肉面"_qs, u"6920152400012"_qs, u"[number]=12345,ckkc=23456,price=1234.5,jj=1000.25"_qs);
    ASSERT_TRUE(m_database->Execute(
        u"INSERT INTO [order] (spm,type,dw,sl,price,orderid,sty,czr,tm,tim) VALUES "
        "('康师傅红烧牛肉面',2,'桶',120,1234.5,'20261213090507123',1,7,'6920152400012','2026-12-13 09:05:07')"_qs));
    ASSERT_TRUE(m_database->Execute(
        u"INSERT INTO inlog (spm,tm,czr,ykc,zjs,jhze,tim) VALUES "
        "('康师傅红烧牛肉面','6920152400012',7,12345,-2000,64000.5,'2026-12-12 15:30:45')"_qs));
    ASSERT_TRUE(m_database->Execute(
        u"INSERT INTO work (sbr,sbje,lgxb,sjje,sbsj,xbsj,jbr) VALUES "
        "('店长',100000,200000,1234567,'2026-12-12 08:00:00','2026-12-12 20:00:00','店长')"_qs));
    ManagerProgram program(m_folder.Path());
    ASSERT_EQ(program.ManagerStartup({u"7"_qs, u"T"_qs}), std::nullopt);
    ManagerMainWindow* window = program.MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->size(), QSize(880, 680));
    // The boxes named 1, 3, 6 and 7 get the first day of 2026 and the rest get the last day. This
    // way every report range covers the 2026 rows.
    for (QDateEdit* box : window->findChildren<QDateEdit*>()) {
        box->setDate(box->objectName() == u"日期框1"_qs || box->objectName() == u"日期框3"_qs ||
                             box->objectName() == u"日期框6"_qs || box->objectName() == u"日期框7"_qs
                         ? QDate(2026, 1, 1)
                         : QDate(2026, 12, 31));
    }
    const struct
    {
        const char16_t* list;
        int page;
        // The catalogue page is filled at startup, so it has no query button to click.
        const char16_t* query; // none for the catalogue, filled at start
        QStringList titles;
    } lists[] = {
        {u"商品管理列表", 0, nullptr, {"商品条码", "单价", "上架数量", "仓库库存", "进价"}},
        {u"商品销售", 1, u"按钮销售查询", {"商品条码", "订单号", "单价", "数量", "总额", "销售时间"}},
        {u"商品进货", 2, u"按钮进货查询", {"商品条码", "原来总数", "增减数量", "现在总数", "进货价", "总额", "操作时间"}},
        {u"交班管理列表", 3, u"交班查询", {"班次", "上班时间", "上班金额", "下班时间", "上缴金额", "留下金额"}},
    };
    for (const auto& each : lists) {
        window->Pages().setCurrentIndex(each.page);
        if (each.query != nullptr)
            window->findChild<QPushButton*>(QString::fromUtf16(each.query))->click();
        // Lets layout and column sizing finish before the cells are measured.
        QCoreApplication::processEvents();
        auto* list = window->findChild<QTreeWidget*>(QString::fromUtf16(each.list));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->topLevelItemCount(), 1) << QString::fromUtf16(each.list).toStdString();
        // CutCells returns the titles of the columns whose figures do not show in full, so an
        // empty list means every figure fits.
        EXPECT_EQ(CutCells(*list, each.titles), QStringList()) << QString::fromUtf16(each.list).toStdString();
    }
}

// Reinstalling is the advice only for a file that is none of the programs'; a wrong key and a damaged file
// are named in the box and in the log.
TEST_F(ManagerProgramTest, AnUnusableDatabaseEndsWithItsMessageAndStaysAsItWas)
{
    // The fixture's connection is closed so that each case can replace the file on disk.
    m_database.Close();
    const QString reinstall = u"数据文件丢失!请重新安装程序!"_qs;
    const struct
    {
        std::function<void()> make;
        QString message;
        const char* logged;
    } cases[] = {
        {[] { MakeUnusableDatabase(UnusableDatabase::Empty); }, reinstall, "missing or empty"},
        {[] { MakeUnusableDatabase(UnusableDatabase::ForeignTables); }, reinstall, "not the programs' database"},
        {[] { MakeUnusableDatabase(UnusableDatabase::DamagedPage); },
         u"数据文件已损坏!请用备份恢复data/data.db!"_qs,
         "damaged"},
        {[this] {
             {
                 // Building and destroying a TestDatabase leaves a valid database file. db.ini is
                 // then given a key that does not open it.
                 TestDatabase database;
             }
             m_folder.WriteFile(u"data/db.ini"_qs, "[database]\r\nkey=not-the-key\r\n");
         },
         u"数据文件的密钥不对,无法打开!请检查data/db.ini中的密钥!"_qs,
         "key setting does not open it"},
    };
    for (const auto& c : cases) {
        // Each case starts by removing the previous case's file.
        ASSERT_TRUE(QFile::remove(m_database.Path()));
        c.make();
        // These bytes must still match after startup has failed.
        const QByteArray before = m_folder.ReadFile(u"data/data.db"_qs);
        LogCapture log;
        ManagerProgram program(m_folder.Path());
        EXPECT_EQ(program.ManagerStartup({}), 1);
        // Only the last box text is compared, since earlier cases left their texts in the
        // recorder.
        EXPECT_EQ(m_answerer.Texts().value(m_answerer.Texts().size() - 1), c.message);
        EXPECT_TRUE(log.All().contains(QLatin1String(c.logged))) << log.All().toStdString();
        // The key setting's value must never be written to the log.
        EXPECT_FALSE(log.All().contains(u"not-the-key"_qs));
        EXPECT_EQ(m_folder.ReadFile(u"data/data.db"_qs), before) << c.logged;
        // A failed open must not leave a write-ahead log behind.
        EXPECT_FALSE(QFile::exists(m_database.Path() + u"-wal"_qs)) << c.logged;
    }
}

} // namespace
