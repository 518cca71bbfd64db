#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "counter/core/startup/CounterStartup.h"

class BroadcastLists;
class CallListActions;
class CallsPage;
class ClientRequestHandler;
class Conversation;
class CounterMainWindow;
class CounterSalePage;
class SeatOrdersPage;
struct CashDeskSeams;
class CounterServicesImpl;
class Database;
class EspeakSpeechEngine;
class ExitSignals;
class GoodsSearchBox;
class LotteryPage;
class NeighbourTable;
class NoticePush;
class PrizeDraws;
class ProgramShopServices;
class QtPrinterUnit;
class TimedDrawRunner;
class ProgramServices;
class ProgramSettingsServices;
class QuickAnnouncements;
class QtWindowEvents;
class SdlSongPlayer;
class SdlSoundPlayer;
class SeatListPage;
class SettingsStore;
struct ShiftReportMemory;
class SettingsWriteReport;
class ShopServices;
class SongLibrary;
class SongPlayback;
class SongRequestPanel;
class SongRequests;
class SongsPage;
class SystemClock;
class SystemTrayIconView;
class ToolLauncher;
class WindowAnnouncementControls;
struct CounterState;

// The counter program in one piece: it owns the main window, the start-up, the players, the speech
// engine, the services, the pages and the seats' handlers, and wires them together. The pages that need
// the database are built by the start-up's buildPages step, before the settings are loaded and long before
// the seat server listens. Window thread only.
class CounterProgram final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CounterProgram)

public:
    // `programFolder` holds data/ and server.ini (the current directory of the running program).
    explicit CounterProgram(QString programFolder, QObject* parent = nullptr);
    ~CounterProgram() override;

    // Tests stand in for the login, the message boxes, the single-instance name and where the seat server
    // listens. buildPages stays the program's own. A message seam also takes the chat's warning and the
    // speech-cache message.
    void SetSeams(StartupSeams seams);

    // The start-up: nothing when the program runs on (enter the event loop), else its exit code.
    std::optional<int> Run();

    CounterMainWindow& Window();
    CounterStartup& Startup();
    CounterState& State();

private:
    void RunLogin(Database& database);
    void WireCallsPage();
    void BuildPages(Database& database);
    void BuildSeatListPage(Database& database);
    void BuildSeatHandlers(Database& database);
    void BuildCallListMenu(Database& database);
    void ShowSeatDetails(const QString& ip);
    void BuildBroadcasts(Database& database);
    void BuildSongsPage(Database& database);
    void BuildLottery(Database& database);
    void BuildGoodsSearch(Database& database);
    void BuildSeatOrders(Database& database);
    CashDeskSeams CashDeskSeamsOf();
    void OpenLotterySettings();
    void WireSettingWindows(Database& database);
    void WireShiftWindows(Database& database);
    void OpenShiftSalesReport(Database& database, int shiftId, int userId, QWidget* parent);

    QString m_programFolder;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<CounterState> m_state;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<ToolLauncher> m_tools;
    std::unique_ptr<CounterMainWindow> m_window;
    std::unique_ptr<EspeakSpeechEngine> m_speechEngine;
    std::unique_ptr<SdlSongPlayer> m_songs;
    std::unique_ptr<SdlSoundPlayer> m_announcements;
    std::unique_ptr<QtWindowEvents> m_events;
    CallsPage* m_callsPage = nullptr; // page 0, owned by the window
    std::unique_ptr<WindowAnnouncementControls> m_controls;
    std::unique_ptr<SystemTrayIconView> m_tray;
    std::unique_ptr<CounterServicesImpl> m_services;
    std::unique_ptr<ProgramServices> m_programServices;
    std::unique_ptr<ProgramShopServices> m_shop;
    std::unique_ptr<ProgramSettingsServices> m_settingsServices;
    std::unique_ptr<NeighbourTable> m_neighbours;
    // What the seat server's hand-overs reach lives longer than the start-up, which ends the connections
    // (and may still hand over their last frames) as it goes.
    std::unique_ptr<Conversation> m_conversation;
    std::unique_ptr<ClientRequestHandler> m_requests;
    std::unique_ptr<NoticePush> m_noticePush;
    CallListActions* m_callActions = nullptr; // owned by 呼叫列表
    SeatListPage* m_seatList = nullptr;       // page 3, owned by the window
    // The broadcast editor's player 媒体播放1 and the song library's analysis player 歌曲分析.
    std::unique_ptr<SdlSoundPlayer> m_editorPreview;
    std::unique_ptr<SdlSongPlayer> m_songAnalysis;
    std::unique_ptr<BroadcastLists> m_broadcasts;
    std::unique_ptr<QuickAnnouncements> m_quickAnnouncements;
    std::unique_ptr<SongLibrary> m_songLibrary;
    SongsPage* m_songsPage = nullptr;     // page 4, owned by the window
    LotteryPage* m_lotteryPage = nullptr; // page 5, owned by the window
    std::unique_ptr<SdlSoundPlayer> m_drawSounds;
    std::unique_ptr<QtPrinterUnit> m_printer; // 打印机1
    std::unique_ptr<ShiftReportMemory> m_reportMemory;
    std::unique_ptr<PrizeDraws> m_draws;
    std::unique_ptr<TimedDrawRunner> m_timedDraws;
    std::unique_ptr<SdlSoundPlayer> m_previewSounds;       // the lottery settings' sound previews
    decltype(StartupSeams::showMessage) m_showMessageSeam; // the tests' message boxes
    GoodsSearchBox* m_goodsSearch = nullptr;               // on page 1, owned by the window
    CounterSalePage* m_salePage = nullptr;                 // page 1, owned by the window
    SeatOrdersPage* m_seatOrders = nullptr;                // page 2, owned by the window
    std::unique_ptr<SongRequests> m_songRequests;
    SongRequestPanel* m_requestPanel = nullptr; // on page 4
    std::unique_ptr<SongPlayback> m_playback;
    std::unique_ptr<CounterStartup> m_startup;
    // SIGTERM, SIGINT and SIGHUP end the program through the start-up's exit, without its question.
    std::unique_ptr<ExitSignals> m_exitSignals;
    // Every failed write of the settings store shows here.
    std::unique_ptr<SettingsWriteReport> m_settingsWriteReport;
};
