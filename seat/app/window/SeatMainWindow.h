#pragma once

#include <array>
#include <functional>

#include <QPointer>
#include <QWidget>

#include "seat/app/pages/SeatWindowOptions.h"

class BrowserControl;
class CallPage;
class CallPageWidget;
class MarqueeView;
class NoticePopup;
class PageNavigator;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class SeatConnection;
class SeatNotices;
class ShopPage;
class SongPage;

// What the window is built with besides the seat's logic.
struct SeatMainWindowOptions final
{
    SeatMessageSink messages;   // empty: real message boxes
    bool browserMarquee = true; // the program shows the marquee in its browser (SetMarqueeBrowser)
    bool trayIcon = true;
    std::function<bool()> trayAvailable;               // empty: whether the desktop has a tray host
    std::function<void(QWidget* popup)> decoratePopup; // called before a new prize pop-up is shown
};

// The seat's main window (caption "Morlet网吧Taverno-客户端", 620 × 522): the navigation tabs, the tab
// control 选择夹1 with the three pages, the disconnected panel 外形框1 over it, the winners' marquee, the
// status line and the tray icon. Closing hides it to the tray; where the desktop has no tray, closing
// minimises it: nothing the customer does ends the seat.
class SeatMainWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeatMainWindow)

public:
    SeatMainWindow(SeatConnection& connection,
                   PageNavigator& navigator,
                   CallPage& calls,
                   SongPage& songs,
                   ShopPage& shop,
                   SeatNotices& notices,
                   SeatMainWindowOptions options = {},
                   QWidget* parent = nullptr);
    ~SeatMainWindow() override;

    static QString Caption();

    // Restores, shows and raises the window (the tray icon, a second start).
    void BringToFront();
    void FocusInput();
    // The marquee without a browser; null when the program's browser shows it.
    MarqueeView* Marquee() const { return m_marquee; }
    // The marquee in the program's browser, made on 选择夹1 at the marquee's place.
    void SetMarqueeBrowser(BrowserControl* browser);
    // The window paints its own frame, tabs and status band (no system frame, no plain tab buttons).
    void UsePaintedFrame();
    NoticePopup* Popup() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowWindowTitle(const QString& caption);
    void BuildPanel();
    void BuildNavigation();
    void SyncPanel();
    void ShowPage(int page);
    void OpenPopup();
    void ClosePopup();

    SeatConnection& m_connection;
    PageNavigator& m_navigator;
    SeatNotices& m_notices;
    SeatMainWindowOptions m_options;
    QTabWidget* m_tabs = nullptr;
    CallPageWidget* m_callPage = nullptr;
    QFrame* m_panel = nullptr;
    QLineEdit* m_address = nullptr;
    QLabel* m_panelStatus = nullptr;
    QPushButton* m_reconnect = nullptr;
    std::array<QPushButton*, 3> m_navTabs{};
    QLabel* m_statusLine = nullptr;
    MarqueeView* m_marquee = nullptr;
    BrowserControl* m_marqueeBrowser = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QPointer<NoticePopup> m_popup;
};
