#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QMessageBox>
#include <QObject>
#include <QString>

#include "counter/core/seatserver/SeatServer.h"

class CounterMainWindow;
class CounterServices;
class Database;
class SeatCloseHandler;
class SeatDispatcher;
class SettingsStore;
class ShopServices;
class SingleInstance;
struct CounterState;
struct SettingKey;

// What the start-up does through others, so that tests can stand in for the parts that must not really
// happen there. An empty member keeps its default.
struct StartupSeams
{
    // A message box without owner (caption "信息："); returns the button pressed.
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons)>
        showMessage;
    // Makes the pages that need the database and puts them into the window: right after the database is
    // open, before the settings are loaded into the pages.
    std::function<void(Database& database)> buildPages;
    // Shows the login window modally over the main window and returns when it is gone; a login sets the
    // current user id of the program-wide state. The default logs nobody in.
    std::function<void(Database& database)> runLogin;
    // How the seat server listens: the address and a port instead of the one in server.ini. Its failure is
    // shown through showMessage.
    SeatServerStartOptions seatServer;
    // Ends the running program with an exit code; the default leaves the event loop.
    std::function<void(int exitCode)> endProcess;
    // The name the single-instance check goes by; the default is the main window's caption.
    QString instanceName;
};

// One key written by the exit sequence with the value its control shows.
struct ExitSetting
{
    const SettingKey* key;
    QString value;
};

// The exit sequence's fourteen keys in their order, from the controls of `window` found by object name:
// the five prompt sounds and repeat counts, giftsxtj, giftsotpt, giftdyxp and khwb. A control that is not
// on the window leaves its key as it is stored.
std::vector<ExitSetting> CollectExitSettings(const QObject& window);

// The counter program from start to end: the single-instance check, the database, the settings, the
// login gate, then the services in their fixed order; and the exit confirmation with the settings save.
// It owns the program's database connection and the seat server. Window thread only.
class CounterStartup final : public QObject, private SeatCloseSink
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CounterStartup)

public:
    // Exit code of a start-up that could not open the seat server.
    static constexpr int SeatServerFailedExitCode = 1;

    CounterStartup(QString programFolder,
                   CounterState& state,
                   SettingsStore& settings,
                   CounterMainWindow& window,
                   QObject* parent = nullptr);
    ~CounterStartup() override;

    void SetSeams(StartupSeams seams);
    // The services the start-up opens after the login, and the timers' ticks; until set, none (each call
    // does nothing). They outlive this object.
    void SetServices(CounterServices& services, ShopServices& shop);

    // The start-up sequence. Nothing when the program runs on (the caller enters the event loop); the
    // exit code when it has ended already: 0 for a second instance, a missing database or a closed login
    // window (each after the exit sequence), SeatServerFailedExitCode when the seat server could not listen.
    std::optional<int> Run();

    // The database opened by Run; null before, or when it could not be opened.
    Database* OpenedDatabase() const;
    // The seat side: the server (the SeatLink every sender uses) and the dispatcher whose handlers are set
    // before Run; the close handler exists once the database is open.
    SeatServer& Seats();
    SeatDispatcher& Dispatcher();
    SeatCloseHandler* CloseHandler() const;

    // 退出: asks whether to end; on OK the waits end and the exit sequence runs once control is back in the
    // event loop with no wait left on the stack.
    void ConfirmExit();
    // A request to end from outside (SIGTERM at a logout or shutdown): the exit sequence without the
    // question, then the program ends with 0. The waits end first (a roll ends with no win); the exit runs
    // at once when none was running, else as soon as they have unwound. During the start-up, Run returns 0
    // after the step under way. Nothing more after the first time.
    void EndWithoutAsking();
    // The exit sequence: the fourteen keys (only when the settings were loaded in this run), the speech
    // service's log-out, the tray icon removed. Does not end the process.
    void SaveSettingsOnExit();

    // UPDATE computer SET online=0 where online=1; the result is not reported.
    static void MarkAllSeatsOffline(Database& database);

private:
    enum class StepOutcome {
        Continue,
        EndProgram,   // the exit sequence runs, then the program ends with 0
        AbortProgram, // the program ends at once, non-zero, nothing saved
    };
    using Step = std::function<StepOutcome()>;

    std::vector<Step> Steps();
    StepOutcome EnsureSingleInstance();
    StepOutcome OpenDatabase();
    StepOutcome ShowLoginWindow();
    StepOutcome StartSeatServer();
    void EndProgram();
    // The exit sequence once per run, whoever asks for it.
    void RunExitSequence();
    // The seat server's closes go to the close handler while the program runs. The connections that end
    // with the program change nothing: the seats' flags are left to the next start.
    void OnSeatClose(qint32 connectionId, const QString& ip) override;

    QString m_programFolder;
    CounterState& m_state;
    SettingsStore& m_settings;
    CounterMainWindow& m_window;
    StartupSeams m_seams;
    std::unique_ptr<CounterServices> m_noServices;
    std::unique_ptr<ShopServices> m_noShop;
    CounterServices* m_services;
    ShopServices* m_shop;
    std::unique_ptr<SingleInstance> m_instance;
    // Destroyed in reverse order: the server ends its connections while their sinks and the database live.
    std::unique_ptr<Database> m_database;
    std::unique_ptr<SeatCloseHandler> m_closeHandler;
    std::unique_ptr<SeatDispatcher> m_dispatcher;
    std::unique_ptr<SeatServer> m_seatServer;
    bool m_asking = false;
    bool m_ending = false;
    bool m_exitSequenceDone = false;
};
