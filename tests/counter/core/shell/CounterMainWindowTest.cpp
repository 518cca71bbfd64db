/*
 * Tests the counter's main window on its own: its frame, pages, tool bar, menus, status bar parts,
 * tray icon, close behaviour and layout. The fixture builds the window over a settings store and a
 * FakeToolLauncher. It connects each refresh and request signal to a lambda that appends a short
 * tag to `events`, so a test can check which requests an action raised and in what order. Programs
 * and addresses the window would start land in the launcher's `tools` and `opened` lists. Tests
 * trigger actions by object name or tool bar index, and some run short event loops so timers and
 * relayouts can fire.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "common/settings/SettingsStore.h"
#include "counter/core/settings/SettingsPage.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "platform/iconbutton/IconButtons.h"
#include "tests/counter/core/shell/FakeToolLauncher.h"
#include "tests/counter/core/shell/QtPrinters.h"
#include "tests/support/FindChild.h"

namespace {

// A list of texts from UTF-16 literals.
QStringList Texts(std::initializer_list<const char16_t*> items)
{
    QStringList texts;
    for (const char16_t* item : items)
        texts << QString::fromUtf16(item);
    return texts;
}

class CounterMainWindowTest : public ::testing::Test
{
protected:
    CounterMainWindowTest()
    {
        QObject::connect(&window, &CounterMainWindow::MusicListRefreshRequested, [this] { events << "music"; });
        QObject::connect(&window, &CounterMainWindow::SeatListRefreshRequested, [this] { events << "seats"; });
        // The tag records the page index at the moment of the request, so a test can tell whether
        // the page switch came before the refresh, as in "winners on 5".
        QObject::connect(&window, &CounterMainWindow::WinnersListRefreshRequested, [this] {
            events << QStringLiteral("winners on %1").arg(window.Pages().currentIndex());
        });
        QObject::connect(
            &window, &CounterMainWindow::ParticipantsRefreshRequested, [this] { events << "participants"; });
        QObject::connect(&window, &CounterMainWindow::ShiftHandoverRequested, [this] { events << "handover"; });
        QObject::connect(&window, &CounterMainWindow::ExitRequested, [this] { events << "exit"; });
    }

    // Indexes count the separators too. With the list checked in the first test, index 4 is 点歌平台,
    // 8 is 工作交班 and 9 is 系统设置.
    QAction* ToolBarAction(int index)
    {
        return window.findChild<QToolBar*>(QStringLiteral("工具条1"))->actions().at(index);
    }

    // Looks up a child of the window by object name; tests that go on to use the result assert
    // first that it is not null.
    template <typename T> T* Find(const QString& name) { return FindChild<T>(window, name); }

    SettingsStore settings;
    FakeToolLauncher tools;
    // Members are built in declaration order and destroyed in reverse, so settings and tools exist
    // before the window is built from them and are still there while it is destroyed.
    CounterMainWindow window{settings, tools};
    // Filled in signal order by the connections in the constructor; tests clear it between steps
    // to check one step at a time.
    QStringList events;
};

} // namespace

TEST_F(CounterMainWindowTest, FrameHasItsCaptionPagesToolBarAndStatusBar)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Morlet网吧语音Selvane"));
    EXPECT_EQ(window.geometry().topLeft(), QPoint(50, 50));
    EXPECT_EQ(window.size(), QSize(880, 635));

    QTabWidget& pages = window.Pages();
    EXPECT_EQ(pages.objectName(), QStringLiteral("选择夹1"));
    // Asserted rather than expected, because the checks after it address pages by index.
    ASSERT_EQ(pages.count(), 8);
    EXPECT_EQ(pages.widget(MainPage::Settings), &window.Settings());
    // Tab 6 exists but is hidden, so the count stays 8 while the user sees seven tabs.
    EXPECT_FALSE(pages.isTabVisible(6));
    EXPECT_EQ(pages.currentIndex(), MainPage::Calls);

    QToolBar* toolBar = Find<QToolBar>(QStringLiteral("工具条1"));
    ASSERT_NE(toolBar, nullptr);
    // Empty entries mark separators: the loop expects exactly these entries to be separators with
    // no text and no icon, and every other entry to have both.
    const QStringList texts = Texts({u"语音呼叫",
                                     u"客户购物",
                                     u"商品销售",
                                     u"",
                                     u"点歌平台",
                                     u"网吧抽奖",
                                     u"",
                                     u"机器管理",
                                     u"工作交班",
                                     u"系统设置",
                                     u"",
                                     u"使用帮助",
                                     u"软件官网"});
    ASSERT_EQ(toolBar->actions().size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QAction* action = toolBar->actions().at(i);
        EXPECT_EQ(action->isSeparator(), texts[i].isEmpty()) << i;
        EXPECT_EQ(action->text(), texts[i]) << i;
        EXPECT_TRUE(action->isEnabled()) << i;
        EXPECT_EQ(action->icon().isNull(), texts[i].isEmpty()) << i;
    }
    // The arrow of 系统设置 opens 设置(&B) under the button.
    auto* settingsButton = qobject_cast<QToolButton*>(toolBar->widgetForAction(ToolBarAction(9)));
    ASSERT_NE(settingsButton, nullptr);
    EXPECT_EQ(settingsButton->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(settingsButton->menu(), Find<QMenu>(QStringLiteral("设置菜单")));

    QStringList menus;
    for (QAction* menu : window.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (Texts({u"操作(&C)", u"设置(&B)", u"报表(&W)", u"工具(&T)", u"关于(&G)"})));

    const QStringList statusTexts = Texts({u"", u"当前值班人", u"", u"当前班次", u""});
    const int widths[] = {500, 80, 60, 60, 40};
    // Part 0's width is not checked here because it follows the window's width; the layout test
    // covers it.
    for (int part = 0; part < 5; ++part) {
        EXPECT_EQ(window.StatusText(part), statusTexts[part]) << part;
        if (part > 0) {
            EXPECT_EQ(window.StatusPartWidth(part), widths[part]) << part;
        }
    }
    // Part 4 holds the shift number once a shift is started, as the start-up tests show.
    window.SetStatusText(4, QStringLiteral("12"));
    EXPECT_EQ(window.StatusText(4), QStringLiteral("12"));
    // Part 0 shows a message with the bar's warning (1) or tick (2) in front, or none.
    auto* icon = Find<QLabel>(QStringLiteral("状态条1_图标"));
    ASSERT_NE(icon, nullptr);
    // The third argument picks the icon: 2 shows the tick.
    window.SetStatusText(0, QStringLiteral("已发送"), 2);
    EXPECT_EQ(window.StatusText(0), QStringLiteral("已发送"));
    EXPECT_EQ(window.StatusIcon(), 2);
    EXPECT_FALSE(icon->isHidden());
    EXPECT_FALSE(icon->pixmap().isNull());
    // Without the third argument the icon goes back to 0 and the label is hidden, not just left
    // blank.
    window.SetStatusText(0, QStringLiteral("共3台"));
    EXPECT_EQ(window.StatusIcon(), 0);
    EXPECT_TRUE(icon->isHidden());
}

TEST_F(CounterMainWindowTest, PagesBuiltElsewhereTakeThePlaceOfTheEmptyOnes)
{
    QTabWidget& pages = window.Pages();
    pages.setCurrentIndex(MainPage::Seats);
    // A QPointer becomes null when its widget is deleted, which lets the last check see that the
    // placeholder was destroyed rather than merely removed.
    const QPointer<QWidget> empty = pages.widget(MainPage::Seats);
    auto* seats = new QWidget;
    window.ReplacePage(MainPage::Seats, seats);
    EXPECT_EQ(pages.widget(MainPage::Seats), seats);
    // The new page keeps the old tab's text and stays current, and the count stays 8, so the
    // indexes in MainPage still match the tabs.
    EXPECT_EQ(pages.tabText(MainPage::Seats), QStringLiteral("机器管理"));
    EXPECT_EQ(pages.currentIndex(), MainPage::Seats);
    EXPECT_EQ(pages.count(), 8);
    EXPECT_TRUE(empty.isNull());
}

TEST_F(CounterMainWindowTest, ToolBarSwitchesPagesByItsRules)
{
    QTabWidget& pages = window.Pages();
    const struct
    {
        int button;
        int page;
    } plainSwitches[] = {{1, MainPage::Purchases}, {2, MainPage::Sales}, {9, MainPage::Settings}, {0, MainPage::Calls}};
    for (const auto& c : plainSwitches) {
        ToolBarAction(c.button)->trigger();
        EXPECT_EQ(pages.currentIndex(), c.page) << c.button;
    }
    EXPECT_TRUE(events.isEmpty());

    // 点歌平台 refills the song library only when it comes from another page.
    ToolBarAction(4)->trigger();
    EXPECT_EQ(pages.currentIndex(), MainPage::Songs);
    // This second press, already on the song page, adds nothing, so the single tag comes from the
    // first press.
    ToolBarAction(4)->trigger();
    EXPECT_EQ(events, QStringList{"music"});

    // 机器管理 likewise with the seat list.
    events.clear();
    ToolBarAction(7)->trigger();
    EXPECT_EQ(pages.currentIndex(), MainPage::Seats);
    // As with songs, only the press made from another page asks for the seat list.
    ToolBarAction(7)->trigger();
    EXPECT_EQ(events, QStringList{"seats"});

    // 网吧抽奖 shows its page first and refills winners and participants every time.
    events.clear();
    ToolBarAction(5)->trigger();
    ToolBarAction(5)->trigger();
    // Each press raises both requests, winners before participants, and "on 5" shows the page had
    // already switched to index 5 when the winners request came.
    EXPECT_EQ(events, (QStringList{"winners on 5", "participants", "winners on 5", "participants"}));

    events.clear();
    ToolBarAction(8)->trigger();
    EXPECT_EQ(events, QStringList{"handover"});
    EXPECT_EQ(pages.currentIndex(), MainPage::Lottery) << "the handover window changes no page";

    // Buttons 11 and 12 hand their addresses to OpenWithShell, which the launcher records in
    // `opened` in call order.
    ToolBarAction(11)->trigger();
    ToolBarAction(12)->trigger();
    EXPECT_EQ(tools.opened, (QStringList{CounterMainWindow::HelpPageAddress(), CounterMainWindow::HomePageAddress()}));
}

TEST_F(CounterMainWindowTest, MenusSwitchPagesStartToolsAndAskForWindows)
{
    QTabWidget& pages = window.Pages();
    // Starting from the settings page makes each switch below visible as a change of the current
    // index.
    pages.setCurrentIndex(MainPage::Settings);
    // The menu's 点歌平台 only shows the page: no refill, unlike the tool bar's button.
    Find<QAction>(QStringLiteral("点歌平台"))->trigger();
    EXPECT_EQ(pages.currentIndex(), MainPage::Songs);
    EXPECT_TRUE(events.isEmpty());
    const struct
    {
        const char16_t* item;
        int page;
    } items[] = {{u"语音呼叫", 0}, {u"客户购买", 2}, {u"商品销售", 1}, {u"网吧抽奖", 5}};
    for (const auto& c : items) {
        Find<QAction>(QString::fromUtf16(c.item))->trigger();
        EXPECT_EQ(pages.currentIndex(), c.page);
    }
    EXPECT_TRUE(events.isEmpty()) << "the menu's 网吧抽奖 refills nothing either";

    Find<QAction>(QStringLiteral("计算器"))->trigger();
    Find<QAction>(QStringLiteral("记事本"))->trigger();
    Find<QAction>(QStringLiteral("CMD"))->trigger();
    // The launcher appends each started tool, so the list also checks the order of the three menu
    // items.
    EXPECT_EQ(tools.tools,
              (QList<DesktopTool>{DesktopTool::Calculator, DesktopTool::Notepad, DesktopTool::CommandPrompt}));

    int asked = 0;
    // All five signals feed one counter, so a total of five shows that the five items raised five
    // of these signals between them, though not which item raised which.
    for (auto signal : {&CounterMainWindow::CallAnnounceSettingsRequested,
                        &CounterMainWindow::SongSettingsRequested,
                        &CounterMainWindow::LotterySettingsRequested,
                        &CounterMainWindow::SeatSettingsRequested,
                        &CounterMainWindow::ShiftSalesReportRequested})
        QObject::connect(&window, signal, [&asked] { ++asked; });
    for (const char16_t* item : {u"呼叫设置", u"点歌设置", u"抽奖设置", u"机器设置", u"查看本班销售报表"})
        Find<QAction>(QString::fromUtf16(item))->trigger();
    EXPECT_EQ(asked, 5);
}

TEST_F(CounterMainWindowTest, TrayMenuShowsTheWindowOpensPagesAndAsksToExit)
{
    QStringList items;
    for (QAction* action : window.TrayMenu().actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, (Texts({u"显示主界面", u"在线帮助", u"访问主页", u"-", u"退出"})));
    EXPECT_EQ(window.TrayIcon().contextMenu(), &window.TrayMenu());
    EXPECT_EQ(window.TrayIcon().toolTip(), QStringLiteral("Morlet网吧Ostrel"));

    // The window is minimised first, so 显示主界面 must both show it and restore it from the minimised
    // state.
    window.showMinimized();
    window.TrayMenu().findChild<QAction*>(QStringLiteral("显示主界面"))->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());

    window.TrayMenu().findChild<QAction*>(QStringLiteral("在线帮助"))->trigger();
    window.TrayMenu().findChild<QAction*>(QStringLiteral("访问主页"))->trigger();
    EXPECT_EQ(tools.opened, (QStringList{CounterMainWindow::HelpPageAddress(), CounterMainWindow::HomePageAddress()}));

    window.TrayMenu().findChild<QAction*>(QStringLiteral("退出"))->trigger();
    // 退出 only raises ExitRequested; the window itself does not close here.
    EXPECT_EQ(events, QStringList{"exit"});

    // A click on the icon brings the minimised window back.
    window.showMinimized();
    // Emitting the tray icon's activated signal directly reproduces a click without a real tray.
    emit window.TrayIcon().activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window.isMinimized());
}

TEST_F(CounterMainWindowTest, FirstTrayTickPutsTheIconIntoTheTray)
{
    // The icon joins the tray only on the tray timer's first tick.
    EXPECT_FALSE(window.TrayIcon().isVisible()) << "no tray icon before the login";
    QEventLoop loop;
    // Queued, so the loop quits only after the timeout emission, including the window's own
    // handling of it, has finished.
    QObject::connect(&window.TrayTimer(), &QTimer::timeout, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // A 1 ms interval gives the first tick at once; the 5 s single shot ends the loop if the tick
    // never comes, so the test fails instead of hanging.
    window.TrayTimer().start(1);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(window.TrayIcon().isVisible());
    window.RemoveTrayIcon();
    EXPECT_FALSE(window.TrayIcon().isVisible());
}

TEST_F(CounterMainWindowTest, CloseMinimisesOrAsksToExitWithoutATray)
{
    window.show();
    // The probe decides whether a system tray counts as available, so both branches of closing can
    // be tested on any machine.
    window.SetTrayAvailableProbe([] { return true; });
    // close() returns false because the close event is ignored; with a tray the window is
    // minimised instead.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(events.isEmpty());

    window.ShowMainWindow();
    window.SetTrayAvailableProbe([] { return false; });
    // Without a tray, closing raises ExitRequested instead, and the window is neither hidden nor
    // minimised.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(events, QStringList{"exit"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized()) << "nothing hides the only way out";
}

TEST_F(CounterMainWindowTest, LayoutStretchesStatusPartAndAsksPagesToFollow)
{
    QList<QPair<int, int>> layouts;
    // Every layout request is kept; only the last one, after the resize has settled, is checked.
    QObject::connect(&window, &CounterMainWindow::PagesLayoutRequested, [&](int width, int height) {
        layouts.append({width, height});
    });
    window.show();
    window.resize(1000, 700);
    // Let every relayout run: the window must settle at the size it was given, not grow by itself.
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(window.size(), QSize(1000, 700));
    ASSERT_FALSE(layouts.isEmpty());
    // The pages are asked to lay out at the full window width and at the tab widget's own height.
    EXPECT_EQ(layouts.last().first, 1000);
    EXPECT_EQ(layouts.last().second, window.Pages().height());
    // Part 0 takes the width less the 280 pixels of the other parts, or what the bar's own spacing leaves.
    const int wide = window.StatusPartWidth(0);
    // At 1000 pixels this allows part 0 any width from 680 to 720 pixels.
    EXPECT_LE(wide, 1000 - 280);
    EXPECT_GE(wide, 1000 - 320);

    window.resize(900, 700);
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(window.size(), QSize(900, 700));
    // A window 100 pixels narrower gives a part 0 exactly 100 pixels narrower, so whatever the
    // other parts and spacing take stays the same.
    EXPECT_EQ(window.StatusPartWidth(0), wide - 100) << "it follows the window's width";
}

TEST_F(CounterMainWindowTest, IconButtonsOfThePagesGetTheirIconsAndDrawing)
{
    // The call is made before the checks because the page buttons get their icons and drawing only
    // through it.
    window.ApplyMainWindowIcons();
    for (const char16_t* name : {u"设置预听按钮", u"设置预听按钮3", u"浏览1", u"浏览4"}) {
        auto* button = Find<QPushButton>(QString::fromUtf16(name));
        ASSERT_NE(button, nullptr) << QString::fromUtf16(name).toStdString();
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_TRUE(IsIconButtonAttached(button));
    }
    auto* browse5 = Find<QPushButton>(QStringLiteral("浏览5"));
    ASSERT_NE(browse5, nullptr);
    EXPECT_FALSE(browse5->icon().isNull()) << "浏览5 carries its file icon";
    EXPECT_FALSE(IsIconButtonAttached(browse5)) << "but keeps the style's drawing";

    // Edits of pages not built here get their margins as soon as they exist.
    auto* barcode = new QLineEdit(window.Pages().widget(MainPage::Sales));
    barcode->setObjectName(QStringLiteral("销售商品条码"));
    window.ApplyMainWindowIcons();
    EXPECT_EQ(barcode->textMargins(), QMargins(3, 0, 3, 0));
}
