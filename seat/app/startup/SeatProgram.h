#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "seat/app/connection/SeatConnection.h"
#include "seat/app/pages/SeatWindowOptions.h"
#include "seat/app/skin/WindowSkin.h"
#include "seat/graphics/windows/BrowserControl.h"

class CallPage;
class MainWindowFrame;
class Clock;
class PageNavigator;
class Power;
class ServerMessageDispatcher;
class SeatMainWindow;
class SeatNotices;
class ShopPage;
class SingleInstance;
class SongPage;

// Where the seat program runs and what it is built with. Everything left empty takes the real value.
struct SeatProgramOptions final
{
    QString programFolder;   // empty: the folder of the executable
    QString programFile;     // empty: the executable's file name (the desktop launchers start it)
    QString desktopFolder;   // empty: DesktopFolder()
    QString seatName;        // empty: the host name
    QString instanceCaption; // empty: the window caption (the single-instance names are made from it)
    SeatConnectionTimings timings;
    int cooldownTickMs = 1000;
    int orderResultMs = 3000;
    bool browserMarquee = true;
    bool trayIcon = true;
    Power* power = nullptr;              // null: the system's power control
    const Clock* clock = nullptr;        // null: the system clock
    SeatMessageSink messages;            // empty: real message boxes
    std::function<bool()> trayAvailable; // empty: whether the desktop has a tray host
    std::function<bool()> compositing;   // empty: DesktopComposites(), whether a shadow can be shown
};

// The seat program: desktop launchers, single instance, the connection, the pages, the dispatcher and the
// main window, wired together. Window thread only.
class SeatProgram final
{
public:
    explicit SeatProgram(SeatProgramOptions options = {});
    ~SeatProgram();
    SeatProgram(const SeatProgram&) = delete;
    SeatProgram& operator=(const SeatProgram&) = delete;

    // The seat's start-up with the command line's page number (0: none). False in a second instance: the
    // page went to the first one, and this one should end.
    bool Start(int page);

    // Built by Start in the first instance only.
    SeatConnection& Connection() const { return *m_connection; }
    CallPage& Calls() const { return *m_calls; }
    SongPage& Songs() const { return *m_songs; }
    ShopPage& Shop() const { return *m_shop; }
    SeatNotices& Notices() const { return *m_notices; }
    PageNavigator& Navigator() const { return *m_navigator; }
    SeatMainWindow& Window() const { return *m_window; }
    // The winners' marquee, when the program shows it in a browser.
    BrowserControl& MarqueeBrowser() { return m_marqueeBrowser; }
    MainSkin& Skin() { return m_skin; }

private:
    // The desktop launchers that are missing, then the claim of the single instance: false when another
    // instance runs (it got the page).
    bool EnsureShortcutsAndSingleInstance(int page);
    void OnHandOver(const QByteArray& request);

    SeatProgramOptions m_options;
    BrowserControl m_marqueeBrowser;
    MainSkin m_skin;
    std::unique_ptr<MainWindowFrame> m_frame;
    std::unique_ptr<Power> m_ownPower;
    std::unique_ptr<Clock> m_ownClock;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<SeatConnection> m_connection;
    std::unique_ptr<CallPage> m_calls;
    std::unique_ptr<SongPage> m_songs;
    std::unique_ptr<ShopPage> m_shop;
    std::unique_ptr<SeatNotices> m_notices;
    std::unique_ptr<PageNavigator> m_navigator;
    std::unique_ptr<ServerMessageDispatcher> m_dispatcher;
    std::unique_ptr<SeatMainWindow> m_window;
};

// Ends the seat (a logout, a shutdown, the administrator): nothing is sent to the counter.
void ExitClient();
// The whole program for main(): an application object must exist.
int RunSeat();
