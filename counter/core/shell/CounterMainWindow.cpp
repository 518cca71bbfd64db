/*
 * Builds the counter's main window: the page tabs with the settings page inserted, the tool bar,
 * menus, status bar, tray icon with its menu, and two named timers. Clicks on the tool bar, menus
 * and tray do one of three things. They switch pages directly, start desktop tools or open web
 * pages through ToolLauncher, or are passed on as signals for other code to handle. Other code
 * reaches the pages, timers and tray through accessors and swaps placeholder pages with
 * ReplacePage. A resize re-lays the status bar and asks, by signal, for the pages to be laid out.
 * Closing minimises or asks to exit instead of ending the program.
 */
#include "counter/core/shell/CounterMainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "counter/core/settings/SettingsPage.h"
#include "counter/core/shell/ToolLauncher.h"
#include "platform/iconbutton/IconButtons.h"

#include "ui_CounterMainWindow.h"

// Outside any namespace, as Q_INIT_RESOURCE requires: the icons live in this static library, whose
// resource initialiser the linker would drop otherwise.
static void InitCounterIcons()
{
    // Must run before setupUi and before any QIcon below, or the ":/counter/..." paths would not
    // resolve.
    Q_INIT_RESOURCE(CounterIcons);
}

namespace {

constexpr char16_t TrayTip[] = u"Morlet网吧Ostrel";

// The tool bar's image list, by picture index.
constexpr const char16_t* ToolBarPictures[] = {
    u":/counter/icons/toolbar/00-calls.png",
    u":/counter/icons/toolbar/01-seats.png",
    u":/counter/icons/toolbar/02-songs.png",
    u":/counter/icons/toolbar/03-draws.png",
    u":/counter/icons/toolbar/04-sales.png",
    u":/counter/icons/toolbar/05-messages.png",
    u":/counter/icons/toolbar/06-orders.png",
    u":/counter/icons/toolbar/07-settings.png",
    u":/counter/icons/toolbar/08-shifts.png",
    u":/counter/icons/toolbar/09-help.png",
    u":/counter/icons/toolbar/10-website.png",
};

// The picture of each tool bar button, by button index; -1 for the separators.
constexpr int ToolBarPictureOf[] = {0, 6, 4, -1, 2, 3, -1, 1, 8, 7, -1, 9, 10};

// Both the button that gets the settings menu and the OnToolBarClick case that shows the settings
// page.
constexpr int ToolBarSettingsIndex = 9;

struct StatusPart
{
    int width;
    const char16_t* text;
};
// Widths are in pixels. Part 0's 500 is only its starting upper bound; LayoutMainWindow resets it
// on each resize.
constexpr StatusPart StatusParts[] = {{500, u""}, {80, u"当前值班人"}, {60, u""}, {60, u"当前班次"}, {40, u""}};
// The status bar's images 1 and 2.
constexpr const char16_t* StatusIcons[] = {u":/counter/icons/warning.png", u":/counter/icons/done.png"};
// What the fixed parts 1 to 4 and the grip take of the width; part 0 gets the rest.
constexpr int StatusFixedWidth = 280;

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

CounterMainWindow::CounterMainWindow(SettingsStore& settings, ToolLauncher& tools, QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::CounterMainWindow>())
    , m_tools(tools)
    , m_trayAvailable(&QSystemTrayIcon::isSystemTrayAvailable)
{
    InitCounterIcons();
    m_ui->setupUi(this);
    move(50, 50);
    resize(880, 635);
    setWindowIcon(QIcon(QStringLiteral(":/counter/icons/program.png")));

    // The page is a child of the tab widget and sits at MainPage::Settings; insertTab shifts any
    // later tabs up by one.
    m_settingsPage = new SettingsPage(settings, m_ui->选择夹1);
    m_ui->选择夹1->insertTab(MainPage::Settings, m_settingsPage, QStringLiteral("系统设置"));
    m_ui->选择夹1->setTabVisible(6, false);
    m_ui->选择夹1->setCurrentIndex(MainPage::Calls);

    m_schedulerTimer = new QTimer(this);
    // Named so that other code can find the timers under the window by object name. Neither timer
    // is started here.
    m_schedulerTimer->setObjectName(QStringLiteral("时钟1"));
    m_trayTimer = new QTimer(this);
    m_trayTimer->setObjectName(QStringLiteral("时钟2"));
    // The first tick after the login puts the icon into the tray; the tray notice takes the ticks over.
    connect(m_trayTimer, &QTimer::timeout, this, [this] {
        // Only a hidden icon is shown, so later ticks while it is visible do nothing.
        if (!m_tray->isVisible())
            ShowTrayIcon();
    });

    SetUpToolBar();
    SetUpMenus();
    SetUpStatusBar();
    SetUpTray();
}

CounterMainWindow::~CounterMainWindow() = default;

QString CounterMainWindow::HelpPageAddress()
{
    return QStringLiteral("https://www.example.com/cafe-voice/help/");
}

QString CounterMainWindow::HomePageAddress()
{
    return QStringLiteral("https://www.example.com/cafe-voice/");
}

QTabWidget& CounterMainWindow::Pages()
{
    return *m_ui->选择夹1;
}

SettingsPage& CounterMainWindow::Settings()
{
    return *m_settingsPage;
}

void CounterMainWindow::ReplacePage(int index, QWidget* page)
{
    QTabWidget* pages = m_ui->选择夹1;
    QWidget* empty = pages->widget(index);
    // Nothing happens when either widget is null or the page is already there.
    if (!page || !empty || page == empty)
        return;
    const QString title = pages->tabText(index);
    const bool current = pages->currentIndex() == index;
    // removeTab does not delete the widget, so the placeholder is deleted only after the new page
    // has taken its place, title and, if it was current, the selection.
    pages->removeTab(index);
    pages->insertTab(index, page, title);
    if (current)
        pages->setCurrentIndex(index);
    delete empty;
}

QMenu& CounterMainWindow::TrayMenu()
{
    return *m_trayMenu;
}

QSystemTrayIcon& CounterMainWindow::TrayIcon()
{
    return *m_tray;
}

QTimer& CounterMainWindow::SchedulerTimer()
{
    return *m_schedulerTimer;
}

QTimer& CounterMainWindow::TrayTimer()
{
    return *m_trayTimer;
}

void CounterMainWindow::SetUpToolBar()
{
    const QList<QAction*> actions = m_ui->工具条1->actions();
    // `index` counts separators too, so it lines up with ToolBarPictureOf and with the cases in
    // OnToolBarClick.
    for (int index = 0; index < actions.size(); ++index) {
        QAction* action = actions[index];
        if (action->isSeparator())
            continue;
        // Actions past the end of the table get no icon but still get a click handler.
        if (index < int(std::size(ToolBarPictureOf)) && ToolBarPictureOf[index] >= 0)
            action->setIcon(QIcon(Text(ToolBarPictures[ToolBarPictureOf[index]])));
        connect(action, &QAction::triggered, this, [this, index] { OnToolBarClick(index); });
    }
    // 系统设置 shows its page; its arrow opens 设置(&B) right under the button.
    if (auto* button =
            qobject_cast<QToolButton*>(m_ui->工具条1->widgetForAction(actions.value(ToolBarSettingsIndex)))) {
        button->setMenu(m_ui->设置菜单);
        // MenuButtonPopup splits the button: its main part fires the action, its arrow opens the
        // menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void CounterMainWindow::ShowCallsPage()
{
    m_ui->选择夹1->setCurrentIndex(MainPage::Calls);
}

void CounterMainWindow::ShowSalesPage()
{
    m_ui->选择夹1->setCurrentIndex(MainPage::Sales);
}

void CounterMainWindow::ShowPurchasesPage()
{
    m_ui->选择夹1->setCurrentIndex(MainPage::Purchases);
}

void CounterMainWindow::ShowSongsPage()
{
    m_ui->选择夹1->setCurrentIndex(MainPage::Songs);
}

void CounterMainWindow::ShowLotteryPage()
{
    m_ui->选择夹1->setCurrentIndex(MainPage::Lottery);
}

void CounterMainWindow::SetUpMenus()
{
    connect(m_ui->语音呼叫, &QAction::triggered, this, &CounterMainWindow::ShowCallsPage);
    connect(m_ui->客户购买, &QAction::triggered, this, &CounterMainWindow::ShowPurchasesPage);
    connect(m_ui->商品销售, &QAction::triggered, this, &CounterMainWindow::ShowSalesPage);
    connect(m_ui->点歌平台, &QAction::triggered, this, &CounterMainWindow::ShowSongsPage);
    connect(m_ui->网吧抽奖, &QAction::triggered, this, &CounterMainWindow::ShowLotteryPage);

    // These entries are only forwarded as signals; the window itself handles none of them.
    connect(m_ui->呼叫设置, &QAction::triggered, this, &CounterMainWindow::CallAnnounceSettingsRequested);
    connect(m_ui->点歌设置, &QAction::triggered, this, &CounterMainWindow::SongSettingsRequested);
    connect(m_ui->抽奖设置, &QAction::triggered, this, &CounterMainWindow::LotterySettingsRequested);
    connect(m_ui->机器设置, &QAction::triggered, this, &CounterMainWindow::SeatSettingsRequested);
    connect(m_ui->查看本班销售报表, &QAction::triggered, this, &CounterMainWindow::ShiftSalesReportRequested);

    connect(m_ui->计算器, &QAction::triggered, this, &CounterMainWindow::RunCalculator);
    connect(m_ui->记事本, &QAction::triggered, this, &CounterMainWindow::RunNotepad);
    connect(m_ui->CMD, &QAction::triggered, this, &CounterMainWindow::RunCommandPrompt);
    connect(m_ui->使用帮助, &QAction::triggered, this, &CounterMainWindow::OpenHelpPage);
    connect(m_ui->软件官网, &QAction::triggered, this, &CounterMainWindow::OpenHomePage);
}

void CounterMainWindow::SetUpStatusBar()
{
    // The icon of part 0's message sits in front of it.
    m_statusIcon = new QLabel(m_ui->状态条1);
    m_statusIcon->setObjectName(QStringLiteral("状态条1_图标"));
    m_statusIcon->setFixedSize(16, 16);
    m_statusIcon->hide();
    m_ui->状态条1->addWidget(m_statusIcon);
    for (int part = 0; part < int(m_statusParts.size()); ++part) {
        auto* label = new QLabel(Text(StatusParts[part].text), m_ui->状态条1);
        // The labels are named 状态条1_0 to 状态条1_4, so code elsewhere can find them by name.
        label->setObjectName(QStringLiteral("状态条1_%1").arg(part));
        if (part == 0) {
            // Part 0 follows the window's width. Only its upper bound is set: a fixed width would raise the
            // window's minimum width with every resize and make the window grow without end.
            label->setMinimumWidth(0);
            label->setMaximumWidth(StatusParts[part].width);
            m_ui->状态条1->addWidget(label, 1);
        } else {
            label->setFixedWidth(StatusParts[part].width);
            m_ui->状态条1->addWidget(label);
        }
        m_statusParts[part] = label;
    }
}

void CounterMainWindow::SetUpTray()
{
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("托盘右键"));
    // Each tray item's object name equals its text, so it can be found with findChild.
    const auto item = [this](const QString& text) {
        QAction* action = m_trayMenu->addAction(text);
        action->setObjectName(text);
        return action;
    };
    connect(item(QStringLiteral("显示主界面")), &QAction::triggered, this, &CounterMainWindow::ShowMainWindow);
    connect(item(QStringLiteral("在线帮助")), &QAction::triggered, this, &CounterMainWindow::OpenHelpPage);
    connect(item(QStringLiteral("访问主页")), &QAction::triggered, this, &CounterMainWindow::OpenHomePage);
    m_trayMenu->addSeparator();
    // The tray's 退出 only emits ExitRequested; whatever ends the program connects to it.
    connect(item(QStringLiteral("退出")), &QAction::triggered, this, &CounterMainWindow::ExitRequested);

    m_tray = new QSystemTrayIcon(QIcon(QStringLiteral(":/counter/icons/tray.png")), this);
    m_tray->setObjectName(QStringLiteral("托盘图标"));
    m_tray->setToolTip(Text(TrayTip));
    m_tray->setContextMenu(m_trayMenu);
    connect(m_tray, &QSystemTrayIcon::activated, this, &CounterMainWindow::OnTrayActivated);
}

void CounterMainWindow::SetStatusText(int part, const QString& text, int icon)
{
    // Part numbers outside the status parts are ignored.
    if (part < 0 || part >= int(m_statusParts.size()))
        return;
    m_statusParts[part]->setText(text);
    if (part != 0)
        return;
    // Only part 0 has an icon; texts for the other parts leave it as it is. An icon of 1 or 2 is
    // shown, and any other number hides it. For example, (0, text, 2) shows the second image, and
    // (0, text, 5) hides it.
    m_statusIconIndex = icon >= 1 && icon <= int(std::size(StatusIcons)) ? icon : 0;
    if (m_statusIconIndex == 0) {
        m_statusIcon->hide();
        return;
    }
    m_statusIcon->setPixmap(QIcon(Text(StatusIcons[m_statusIconIndex - 1])).pixmap(16, 16));
    m_statusIcon->show();
}

int CounterMainWindow::StatusIcon() const
{
    return m_statusIconIndex;
}

QString CounterMainWindow::StatusText(int part) const
{
    if (part < 0 || part >= int(m_statusParts.size()))
        return {};
    return m_statusParts[part]->text();
}

int CounterMainWindow::StatusPartWidth(int part) const
{
    if (part < 0 || part >= int(m_statusParts.size()))
        return 0;
    return m_statusParts[part]->width();
}

void CounterMainWindow::ApplyMainWindowIcons()
{
    const QIcon headphones(QStringLiteral(":/counter/icons/headphones.png"));
    const QIcon file(QStringLiteral(":/counter/icons/file.png"));
    // Buttons are found anywhere under the window, so this must run after the pages are built;
    // names not found are skipped.
    const auto giveIcon = [this](const QString& name, const QIcon& icon) {
        if (auto* button = findChild<QPushButton*>(name)) {
            button->setIcon(icon);
            button->setIconSize(QSize(16, 16));
        }
    };
    for (const char16_t* name :
         {u"设置预听按钮", u"设置预听按钮1", u"设置预听按钮2", u"设置预听按钮3", u"设置预听按钮4", u"设置预听按钮5"})
        giveIcon(Text(name), headphones);
    for (const char16_t* name : {u"浏览1", u"浏览2", u"浏览3", u"浏览4", u"浏览5", u"按钮1"})
        giveIcon(Text(name), file);

    // 浏览5 is left out on purpose: it keeps the style's own drawing of its icon.
    for (const char16_t* name :
         {u"按钮1",         u"销售购物车", u"销售购买",      u"销售取消",      u"客户购买1",     u"客户取消1",
          u"设置预听按钮",  u"按钮8",      u"按钮9",         u"按钮20",        u"浏览1",         u"浏览2",
          u"浏览3",         u"浏览4",      u"设置预听按钮1", u"设置预听按钮2", u"设置预听按钮3", u"设置预听按钮4",
          u"设置预听按钮5", u"点歌通过",   u"抽奖开始",      u"点歌拒绝",      u"购买查找单号",  u"设置公告"}) {
        if (auto* button = findChild<QPushButton*>(Text(name)))
            SkinIconButtons(button);
    }

    for (const char16_t* name : {u"销售商品条码",
                                 u"销售商品名",
                                 u"销售商品单价",
                                 u"销售商品单位",
                                 u"购买商品名称",
                                 u"购买商品单价",
                                 u"购买商品单位",
                                 u"购买商品条码",
                                 u"购买商品单号"}) {
        if (auto* edit = findChild<QLineEdit*>(Text(name)))
            edit->setTextMargins(3, 0, 3, 0);
    }
}

void CounterMainWindow::OnToolBarClick(int index)
{
    QTabWidget* pages = m_ui->选择夹1;
    switch (index) {
    // The cases are action positions; 3, 6 and 10 are separators and fall to default.
    case 0:
        pages->setCurrentIndex(MainPage::Calls);
        break;
    case 1:
        pages->setCurrentIndex(MainPage::Purchases);
        break;
    case 2:
        pages->setCurrentIndex(MainPage::Sales);
        break;
    case 4:
        // Already on the songs page: no refresh and no switch. Otherwise the refresh is requested
        // before the page switches.
        if (pages->currentIndex() == MainPage::Songs)
            break;
        emit MusicListRefreshRequested();
        pages->setCurrentIndex(MainPage::Songs);
        break;
    case 5:
        // The lottery lists are refreshed on every click, even when the page is already shown.
        pages->setCurrentIndex(MainPage::Lottery);
        emit WinnersListRefreshRequested();
        emit ParticipantsRefreshRequested();
        break;
    case 7:
        // Works like the songs button: a refresh only when switching to the page.
        if (pages->currentIndex() == MainPage::Seats)
            break;
        emit SeatListRefreshRequested();
        pages->setCurrentIndex(MainPage::Seats);
        break;
    case 8:
        emit ShiftHandoverRequested();
        break;
    case ToolBarSettingsIndex:
        pages->setCurrentIndex(MainPage::Settings);
        break;
    case 11:
        OpenHelpPage();
        break;
    case 12:
        OpenHomePage();
        break;
    default:
        break;
    }
}

void CounterMainWindow::OnTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    // Single click, double click and context request become kinds 1, 2 and 3.
    case QSystemTrayIcon::Trigger:
        OnMainWindowTrayEvent(1);
        break;
    case QSystemTrayIcon::DoubleClick:
        OnMainWindowTrayEvent(2);
        break;
    case QSystemTrayIcon::Context:
        OnMainWindowTrayEvent(3);
        break;
    default:
        break;
    }
}

void CounterMainWindow::OnMainWindowTrayEvent(int kind)
{
    // Kind 3 needs nothing here: the tray opens its context menu 托盘右键 itself, also while this window
    // is minimised, and closes it on a click elsewhere.
    if (kind == 1 || kind == 2)
        ShowMainWindow();
}

void CounterMainWindow::ShowMainWindow()
{
    show();
    // show() alone does not restore a minimised window; showNormal does. raise and activateWindow
    // then bring it to the front.
    showNormal();
    raise();
    activateWindow();
}

void CounterMainWindow::OpenHelpPage()
{
    m_tools.OpenWithShell(HelpPageAddress());
}

void CounterMainWindow::OpenHomePage()
{
    m_tools.OpenWithShell(HomePageAddress());
}

void CounterMainWindow::RunNotepad()
{
    m_tools.StartTool(DesktopTool::Notepad);
}

void CounterMainWindow::RunCalculator()
{
    m_tools.StartTool(DesktopTool::Calculator);
}

void CounterMainWindow::RunCommandPrompt()
{
    m_tools.StartTool(DesktopTool::CommandPrompt);
}

void CounterMainWindow::ShowTrayIcon()
{
    m_tray->show();
}

void CounterMainWindow::RemoveTrayIcon()
{
    m_tray->hide();
}

void CounterMainWindow::SetTrayAvailableProbe(std::function<bool()> probe)
{
    // An empty probe counts as no tray in closeEvent, which then asks to exit.
    m_trayAvailable = std::move(probe);
}

void CounterMainWindow::LayoutMainWindow()
{
    QTabWidget* pages = m_ui->选择夹1;
    // Updates are off while the status bar and, through the signal, the pages are laid out, so no
    // in-between sizes are painted. Receivers in this thread run before updates are turned back
    // on.
    pages->setUpdatesEnabled(false);
    const int clientWidth = width();
    // Part 0 gets whatever the fixed parts leave. At the starting width of 880 that is 880 - 280 =
    // 600; at or below 280 it is 0.
    m_statusParts[0]->setMaximumWidth(qMax(0, clientWidth - StatusFixedWidth));
    emit PagesLayoutRequested(clientWidth, pages->height());
    pages->setUpdatesEnabled(true);
}

void CounterMainWindow::closeEvent(QCloseEvent* event)
{
    // The caption's close button never ends the program: it minimises. Where no tray exists the tray's
    // 退出 cannot be reached, so closing asks the exit question instead.
    event->ignore();
    if (m_trayAvailable && m_trayAvailable())
        showMinimized();
    else
        emit ExitRequested();
}

void CounterMainWindow::resizeEvent(QResizeEvent* event)
{
    // The base handling runs first, then the status bar and pages are laid out for the new width.
    QMainWindow::resizeEvent(event);
    LayoutMainWindow();
}
