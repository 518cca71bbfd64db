#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QMainWindow>
#include <QString>
#include <QSystemTrayIcon>

class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class SettingsPage;
class SettingsStore;
class ToolLauncher;

namespace Ui {
class CounterMainWindow;
}

// The pages of 选择夹1 by index (6 is kept free, as in the window's design).
namespace MainPage {
inline constexpr int Calls = 0;     // calls and broadcasts
inline constexpr int Sales = 1;     // counter sales
inline constexpr int Purchases = 2; // the seats' orders
inline constexpr int Seats = 3;
inline constexpr int Songs = 4;
inline constexpr int Lottery = 5;
inline constexpr int Settings = 7;
} // namespace MainPage

// The counter's main window: the frame that carries every page, with the menu bar, the tool bar 工具条1
// that switches the pages of the tab control 选择夹1, the status bar 状态条1 of five parts, the tray icon with
// its menu 托盘右键, the tools menu and the timers 时钟1 and 时钟2. The pages' contents and the windows the
// menus open belong to others, who connect to the signals below. Window thread only.
class CounterMainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CounterMainWindow)

public:
    CounterMainWindow(SettingsStore& settings, ToolLauncher& tools, QWidget* parent = nullptr);
    ~CounterMainWindow() override;

    static QString HelpPageAddress();
    static QString HomePageAddress();

    QTabWidget& Pages();
    SettingsPage& Settings();
    // Puts a page built elsewhere in the place of the empty page at `index`, keeping its tab; the window
    // takes the page and deletes the empty one.
    void ReplacePage(int index, QWidget* page);
    // The tray menu: 显示主界面, 在线帮助, 访问主页, 退出.
    QMenu& TrayMenu();
    QSystemTrayIcon& TrayIcon();
    QTimer& SchedulerTimer(); // 时钟1
    QTimer& TrayTimer();      // 时钟2

    // Part 0 takes the messages of all pages, with an icon of the bar's images in front (0 none, 1 a
    // warning, 2 a tick); parts 2 and 4 show the cashier and the shift.
    void SetStatusText(int part, const QString& text, int icon = 0);
    QString StatusText(int part) const;
    int StatusIcon() const;
    int StatusPartWidth(int part) const;

    // Icons, the icon-button drawing and edit margins of the buttons and edits on the pages.
    void ApplyMainWindowIcons();

    // A click on the tool bar button at `index` (separators count).
    void OnToolBarClick(int index);
    // 1 left click, 2 double click: to the front; 3 (right click) opens 托盘右键, which the tray does itself.
    void OnMainWindowTrayEvent(int kind);
    // 显示主界面: visible, restored, active and above the other windows.
    void ShowMainWindow();
    void OpenHelpPage();
    void OpenHomePage();
    void RunNotepad();
    void RunCalculator();
    void RunCommandPrompt();

    // The page items of 操作(&C): each selects its page of 选择夹1 and does nothing else.
    void ShowCallsPage();
    void ShowSalesPage();
    void ShowPurchasesPage();
    void ShowSongsPage();
    void ShowLotteryPage();

    // Puts the tray icon into the notification area (the first tick of 时钟2 does) and takes it out again.
    void ShowTrayIcon();
    void RemoveTrayIcon();

    // Whether a tray host exists; tests replace the probe. Without one, closing the window asks to exit.
    void SetTrayAvailableProbe(std::function<bool()> probe);

    // Stretches the pages to the window; runs at every resize.
    void LayoutMainWindow();

signals:
    void ExitRequested();                 // 退出 of the tray menu, or closing where no tray exists
    void MusicListRefreshRequested();     // before the songs page is shown from another page
    void WinnersListRefreshRequested();   // after the lottery page is shown
    void ParticipantsRefreshRequested();  // after the winners
    void SeatListRefreshRequested();      // before the seats page is shown from another page
    void ShiftHandoverRequested();        // 工作交班: the handover window, modal over this one
    void CallAnnounceSettingsRequested(); // 呼叫设置
    void SongSettingsRequested();         // 点歌设置
    void LotterySettingsRequested();      // 抽奖设置
    void SeatSettingsRequested();         // 机器设置
    void ShiftSalesReportRequested();     // 查看本班销售报表
    // While the layout runs, with the window's client width and the height of 选择夹1: the pages fit their
    // controls to it, and the song player moves its position marker.
    void PagesLayoutRequested(int clientWidth, int pagesHeight);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUpToolBar();
    void SetUpMenus();
    void SetUpStatusBar();
    void SetUpTray();
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);

    std::unique_ptr<Ui::CounterMainWindow> m_ui;
    ToolLauncher& m_tools;
    SettingsPage* m_settingsPage = nullptr;
    QMenu* m_trayMenu = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QTimer* m_schedulerTimer = nullptr;
    QTimer* m_trayTimer = nullptr;
    std::array<QLabel*, 5> m_statusParts{};
    QLabel* m_statusIcon = nullptr;
    int m_statusIconIndex = 0;
    std::function<bool()> m_trayAvailable;
};
