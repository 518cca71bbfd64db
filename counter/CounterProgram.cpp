/*
 * Builds the counter program's parts and connects them through callbacks and Qt signals. The
 * constructor makes the window, players, speech engine and services, and hands the start-up a
 * buildPages seam; when that runs with an open database, BuildPages creates the database pages,
 * the seat handlers and the lottery, each step storing its parts in members that later lambdas
 * read when they fire. Most parts share the one CounterState, SettingsStore and clock by
 * reference, and the lambdas capture this, so they rely on this object outliving them. Steps that
 * read a member another step sets, such as m_callActions or m_seatList, depend on BuildPages'
 * order.
 */
#include "counter/CounterProgram.h"

#include <utility>

#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "counter/ProgramServices.h"
#include "counter/ProgramSettingsServices.h"
#include "counter/ProgramShopServices.h"
#include "counter/core/chat/CallListActions.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/contracts/ShopServices.h"
#include "counter/core/handlers/ClientRequestHandler.h"
#include "counter/core/notices/NoticePush.h"
#include "counter/core/notices/NoticePushButton.h"
#include "counter/core/seatlist/SeatListPage.h"
#include "counter/core/seatserver/SeatCloseHandler.h"
#include "counter/core/settings/SettingsPage.h"
#include "counter/core/settings/SettingsWriteReport.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "counter/core/shell/ToolLauncher.h"
#include "counter/services/CounterServicesImpl.h"
#include "counter/services/broadcasts/BroadcastLists.h"
#include "counter/services/broadcasts/DialogSeams.h"
#include "counter/services/broadcasts/QuickAnnouncements.h"
#include "counter/services/calls/CallsPage.h"
#include "counter/services/conversations/Conversation.h"
#include "counter/services/lottery/LotteryPage.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "counter/services/settingwindows/CallAnnounceSettingsWindow.h"
#include "counter/services/settingwindows/SongSettingsWindow.h"
#include "counter/services/songs/SongLibrary.h"
#include "counter/services/songs/SongPlayback.h"
#include "counter/services/songs/SongPlayerBar.h"
#include "counter/services/songs/SongRequestPanel.h"
#include "counter/services/songs/SongRequests.h"
#include "counter/services/songs/SongsPage.h"
#include "counter/services/speech/AnnouncementSequence.h"
#include "counter/services/speech/SpeechOutput.h"
#include "counter/services/speech/WindowAnnouncementControls.h"
#include "counter/services/timeddraws/LotterySettingsWindow.h"
#include "counter/services/timeddraws/TimedDrawRunner.h"
#include "counter/services/tray/SystemTrayIconView.h"
#include "counter/services/waiting/QtWindowEvents.h"
#include "counter/shop/goods/GoodsSearchBox.h"
#include "counter/shop/login/ShiftLoginWindow.h"
#include "counter/shop/orders/SeatOrdersPage.h"
#include "counter/shop/sales/CounterSalePage.h"
#include "counter/shop/shifts/ChangePasswordWindow.h"
#include "counter/shop/shifts/ShiftHandoverWindow.h"
#include "counter/shop/reports/ShiftSalesReportWindow.h"
#include "platform/media/SdlSongPlayer.h"
#include "platform/media/SdlSoundPlayer.h"
#include "platform/neighbours/NeighbourTable.h"
#include "platform/printer/QtPrinterUnit.h"
#include "platform/signals/ExitSignals.h"
#include "platform/speech/EspeakSpeechEngine.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/RefuseDatabaseFile.h"
#include "platform/widgets/ShowDbError.h"

namespace {

// A row of 呼叫列表 as the list's menu sees it.
CallMenuRow CallMenuRowOf(const QTreeWidgetItem& item)
{
    // The seat's IP is read from the third column's text, while the call id and class come from
    // column 0's item data roles.
    constexpr int IpColumn = 2;
    return {item.data(0, CallsPage::CallIdRole).toInt(),
            item.data(0, CallsPage::CallClassRole).toInt(),
            item.text(IpColumn)};
}

// The current row and the selected rows of 呼叫列表, in list order.
CallMenuSelection CallMenuSelectionOf(const QTreeWidget& list)
{
    CallMenuSelection selection;
    // With no current item, selection.current stays empty and only the selected rows are filled.
    if (const QTreeWidgetItem* current = list.currentItem())
        selection.current = CallMenuRowOf(*current);
    // Walking the top-level rows, instead of asking for the selected items, gives the selected
    // rows in list order.
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        if (item->isSelected())
            selection.selected.append(CallMenuRowOf(*item));
    }
    return selection;
}

} // namespace

// Members are built in declaration order, which puts the settings and tools before the window that
// takes them and the start-up last, so each reference passed here points at a finished object.
CounterProgram::CounterProgram(QString programFolder, QObject* parent)
    : QObject(parent)
    , m_programFolder(std::move(programFolder))
    , m_clock(std::make_unique<SystemClock>())
    , m_state(std::make_unique<CounterState>())
    , m_settings(std::make_unique<SettingsStore>())
    , m_tools(std::make_unique<ToolLauncher>())
    , m_window(std::make_unique<CounterMainWindow>(*m_settings, *m_tools))
    , m_speechEngine(std::make_unique<EspeakSpeechEngine>())
    , m_songs(std::make_unique<SdlSongPlayer>())
    , m_announcements(std::make_unique<SdlSoundPlayer>())
    , m_events(std::make_unique<QtWindowEvents>())
    , m_callsPage(new CallsPage)
    , m_controls(std::make_unique<WindowAnnouncementControls>(*m_window))
    , m_tray(std::make_unique<SystemTrayIconView>(m_window->TrayIcon(),
                                                  QIcon(QStringLiteral(":/counter/icons/tray.png")),
                                                  QIcon(QStringLiteral(":/counter/icons/tray-message.png"))))
    , m_shop(std::make_unique<ProgramShopServices>())
    , m_neighbours(std::make_unique<NeighbourTable>())
    , m_editorPreview(std::make_unique<SdlSoundPlayer>())
    , m_songAnalysis(std::make_unique<SdlSongPlayer>())
    , m_lotteryPage(new LotteryPage)
    , m_drawSounds(std::make_unique<SdlSoundPlayer>())
    , m_printer(std::make_unique<QtPrinterUnit>())
    , m_reportMemory(std::make_unique<ShiftReportMemory>())
    , m_previewSounds(std::make_unique<SdlSoundPlayer>())
    , m_startup(std::make_unique<CounterStartup>(m_programFolder, *m_state, *m_settings, *m_window))
{
    // The calls and lottery pages exist from construction, so the services below and the lottery
    // wiring can hold them before any database is open.
    m_window->ReplacePage(MainPage::Calls, m_callsPage);
    m_window->ReplacePage(MainPage::Lottery, m_lotteryPage);
    // The scheduler counts whole seconds and minutes: a coarse timer would drift across them.
    m_window->SchedulerTimer().setTimerType(Qt::PreciseTimer);

    // Every part named here is declared before m_services, so it is destroyed after it and
    // outlives the services' references; the calls page belongs to the window, which is declared
    // earlier too.
    m_services = std::make_unique<CounterServicesImpl>(CounterServicesParts{
        .state = *m_state,
        .settings = *m_settings,
        .clock = *m_clock,
        .localEngine = m_speechEngine.get(),
        .songs = *m_songs,
        .announcements = *m_announcements,
        .controls = *m_controls,
        .tray = *m_tray,
        .callsPage = *m_callsPage,
        .events = *m_events,
    });
    m_programServices = std::make_unique<ProgramServices>(*m_services);
    // The conversation takes the program services and the program services take the conversation
    // back, so the pointer is set once both exist.
    m_conversation =
        std::make_unique<Conversation>(*m_state, m_startup->Seats(), *m_clock, *m_programServices, m_window.get());
    m_programServices->SetConversation(m_conversation.get());

    // The settings page calls on its services from LoadSettings on.
    m_settingsServices = std::make_unique<ProgramSettingsServices>(
        m_window->Settings(), *m_settings, *m_speechEngine, *m_songs, *m_announcements, *m_services, *m_events);
    m_window->Settings().SetServices(m_settingsServices.get());

    // The calls page is wired now, before any database: ShowSeatDetails does nothing until
    // BuildSeatListPage has set m_seatList.
    WireCallsPage();

    // An empty set installs the program's own buildPages and shift login, so Run works when no
    // test calls SetSeams.
    SetSeams({});
    m_startup->SetServices(*m_programServices, *m_shop);

    m_exitSignals = std::make_unique<ExitSignals>();
    // m_exitSignals is declared after m_startup, so it is destroyed first and cannot signal a
    // start-up that is gone.
    connect(m_exitSignals.get(), &ExitSignals::ExitRequested, m_startup.get(), &CounterStartup::EndWithoutAsking);

    m_settingsWriteReport = std::make_unique<SettingsWriteReport>(m_window.get());
    // A failed write reports the key together with the settings file's path.
    m_settings->SetWriteFailedNotice(
        [this](const SettingKey& key) { m_settingsWriteReport->Report(key, m_settings->FilePath()); });
}

CounterProgram::~CounterProgram()
{
    // Cleared first: m_settingsWriteReport, declared last, is destroyed before m_settings, and a
    // write failing during teardown would otherwise call into it.
    m_settings->SetWriteFailedNotice({});
    // The page's handlers would reach the services while the window goes.
    m_window->Settings().SetServices(nullptr);
}

void CounterProgram::SetSeams(StartupSeams seams)
{
    // Stored even when empty: the lottery and cash desk callbacks read m_showMessageSeam at each
    // call, so they follow the seam set last.
    m_showMessageSeam = seams.showMessage;
    if (const auto show = seams.showMessage) {
        // The three-argument seam is narrowed to the services' two-argument and the chat's
        // one-argument forms, both always offering only Ok.
        m_services->SetShowMessage(
            [show](QMessageBox::Icon icon, const QString& text) { show(icon, text, QMessageBox::Ok); });
        m_conversation->SetShowWarning(
            [show](const QString& text) { show(QMessageBox::Warning, text, QMessageBox::Ok); });
    }
    seams.buildPages = [this](Database& database) { BuildPages(database); };
    // A test's runLogin is kept; otherwise the shift login dialog below runs.
    if (!seams.runLogin)
        seams.runLogin = [this](Database& database) { RunLogin(database); };
    m_startup->SetSeams(std::move(seams));
}

void CounterProgram::RunLogin(Database& database)
{
    ShiftLoginWindow login(database, *m_state, *m_clock, m_window.get());
    // Both connections use the dialog as their context, so these by-reference captures of login
    // and database end with this call.
    connect(&login, &ShiftLoginWindow::ChangePasswordRequested, &login, [&database, &login] {
        // The password window opens modally over the login dialog and is gone once it closes.
        ChangePasswordWindow(database, &login).exec();
    });
    // Nobody is logged in yet: no shift counts as current.
    connect(&login, &ShiftLoginWindow::StockReportRequested, &login, [this, &database, &login] {
        OpenShiftSalesReport(database, 0, 0, &login);
    });
    login.exec();
}

std::optional<int> CounterProgram::Run()
{
    return m_startup->Run();
}

CounterMainWindow& CounterProgram::Window()
{
    return *m_window;
}

CounterStartup& CounterProgram::Startup()
{
    return *m_startup;
}

CounterState& CounterProgram::State()
{
    return *m_state;
}

void CounterProgram::WireCallsPage()
{
    // The page index is passed straight to the window's page stack.
    connect(m_callsPage, &CallsPage::PageRequested, m_window.get(), [this](int page) {
        m_window->Pages().setCurrentIndex(page);
    });
    connect(m_callsPage, &CallsPage::ChatRequested, this, [this](const QString& ip) {
        m_programServices->StartSeatChat(ip);
    });
    connect(m_callsPage, &CallsPage::SeatDetailsRequested, this, &CounterProgram::ShowSeatDetails);
}

// Order matters: the database reaches the services and conversation first, the seat list exists
// before the handlers whose hooks refresh it, and the call list menu exists before
// WireSettingWindows looks for its 设置 item.
void CounterProgram::BuildPages(Database& database)
{
    m_services->SetDatabase(&database);
    m_conversation->SetDatabase(&database);
    BuildSeatListPage(database);
    BuildSeatHandlers(database);
    BuildCallListMenu(database);
    BuildBroadcasts(database);
    BuildSongsPage(database);
    BuildLottery(database);
    BuildGoodsSearch(database);
    WireSettingWindows(database);
    WireShiftWindows(database);
}

void CounterProgram::BuildSeatListPage(Database& database)
{
    // The page is handed to the window as its seats page; the refresh and settings connections use
    // it as context and end with it.
    m_seatList = new SeatListPage(database, *m_settings, m_startup->Seats(), *m_programServices);
    m_window->ReplacePage(MainPage::Seats, m_seatList);
    connect(m_window.get(), &CounterMainWindow::SeatListRefreshRequested, m_seatList, [this] {
        m_seatList->RefreshSeatList();
    });
    connect(m_window.get(), &CounterMainWindow::SeatSettingsRequested, m_seatList, &SeatListPage::OpenSeatSettings);

    // With no close handler from the start-up, closed seats reach neither the chat nor the seat
    // list through these hooks.
    if (SeatCloseHandler* closes = m_startup->CloseHandler()) {
        closes->SetHooks({
            .chatWindowSeatClosed = [this](qint32 connectionId) { m_conversation->ChatConnectionClosed(connectionId); },
            .chatSeatOffline =
                [this](qint32 connectionId, const QString& ip) {
                    m_programServices->UpdateChatSeatState(connectionId, ip, false);
                },
            .seatListChanged = [this](const QString& ip) { m_seatList->RefreshIfShowing(ip); },
        });
    }
}

void CounterProgram::BuildSeatHandlers(Database& database)
{
    const RequestHandlerContext context{
        database, *m_settings, *m_clock, m_startup->Seats(), *m_state, *m_programServices, *m_shop};
    // The MAC lookup is a function, so each request asks the neighbour table afresh for the seat's
    // IP.
    m_requests = std::make_unique<ClientRequestHandler>(
        context,
        [this](const QString& ip) { return m_neighbours->MacOf(ip); },
        m_programFolder,
        PageNoticeTexts(*m_window, *m_settings));
    // These hooks dereference m_seatList and m_conversation when they fire; BuildSeatListPage has
    // set the former by now.
    m_requests->Registration().SetSeatListChanged([this](const QString& ip) { m_seatList->RefreshIfShowing(ip); });
    m_requests->Registration().SetSeatConnected(
        [this](qint32 connectionId, const QString& ip) { m_conversation->SeatConnected(connectionId, ip); });
    // Only after registration do requests from the start-up's dispatcher reach these handlers.
    m_requests->Register(m_startup->Dispatcher());

    m_noticePush = std::make_unique<NoticePush>(database, *m_settings, m_startup->Seats());
    ConnectNoticePushButton(*m_window, *m_noticePush, *m_settings);
}

void CounterProgram::BuildCallListMenu(Database& database)
{
    QTreeWidget& list = m_callsPage->CallList();
    m_callActions = new CallListActions(database, *m_programServices, &list);
    // The menu position comes in viewport coordinates, hence the mapping from the viewport; the
    // selection is taken as the menu opens.
    connect(&list, &QWidget::customContextMenuRequested, m_callActions, [this, &list](const QPoint& position) {
        m_callActions->ShowCallMenu(CallMenuSelectionOf(list), list.viewport()->mapToGlobal(position));
    });
    connect(m_callActions->Item(QStringLiteral("刷新")), &QAction::triggered, this, [this] {
        m_programServices->RefreshCallList();
    });
    connect(m_callActions->Item(QStringLiteral("资料")), &QAction::triggered, m_callsPage, &CallsPage::ShowCallDetails);
    connect(m_callActions->Item(QStringLiteral("发信息")), &QAction::triggered, this, [this] {
        // The chat goes to the current row as captured when the menu opened, not the one current
        // now; with no current row nothing happens.
        if (const std::optional<CallMenuRow>& current = m_callActions->MenuSelection().current)
            m_programServices->StartSeatChat(current->ip);
    });
}

void CounterProgram::ShowSeatDetails(const QString& ip)
{
    // Before BuildPages there is no seat list, and the request is dropped.
    if (m_seatList == nullptr)
        return;
    // Refreshing first puts the seat in the list before it is selected, and the page switches
    // before the selection.
    m_seatList->RefreshSeatList();
    m_window->Pages().setCurrentIndex(MainPage::Seats);
    m_seatList->SelectSeat(ip);
}

void CounterProgram::BuildBroadcasts(Database& database)
{
    auto* timed = m_callsPage->findChild<QTreeWidget*>(QStringLiteral("定时列表"));
    auto* common = m_callsPage->findChild<QTreeWidget*>(QStringLiteral("常用列表"));
    // Without either list no broadcasts are built: the program services get none, no minute step
    // is set and no quick announcements exist.
    if (timed == nullptr || common == nullptr)
        return;
    m_broadcasts = std::make_unique<BroadcastLists>(database,
                                                    *timed,
                                                    *common,
                                                    m_services->Announcements(),
                                                    *m_controls,
                                                    *m_editorPreview,
                                                    DialogSeams{},
                                                    m_window.get());
    m_programServices->SetBroadcasts(m_broadcasts.get());
    // The services hand each minute step here, and the broadcasts play what is due at that minute.
    m_services->SetMinuteStep([this](const QDateTime& minute) { m_broadcasts->PlayDueTimedBroadcast(minute); });
    // Quick announcements only exist when the calls page has its 快捷框 group box.
    if (auto* quick = m_callsPage->findChild<QGroupBox*>(QStringLiteral("快捷框")))
        m_quickAnnouncements = std::make_unique<QuickAnnouncements>(
            *quick,
            [this](const QString& value, bool isFile) { m_broadcasts->PlayCommonAnnouncement(value, isFile); },
            DialogSeams{});
}

void CounterProgram::BuildSongsPage(Database& database)
{
    // The library is given the analysis player, not m_songs, which the playback uses.
    m_songLibrary = std::make_unique<SongLibrary>(database, *m_songAnalysis, *m_events);
    m_songsPage = new SongsPage(*m_songLibrary, DialogSeams{});
    m_window->ReplacePage(MainPage::Songs, m_songsPage);
    m_programServices->SetSongsPage(m_songsPage);

    m_songRequests = std::make_unique<SongRequests>(database, *m_settings, *m_clock, *m_state);
    m_requestPanel = new SongRequestPanel(*m_songRequests, *m_settings, DialogSeams{});
    auto* bar = new SongPlayerBar;
    // The request panel and player bar are placed on the songs page before SongPlayback is given
    // both.
    m_songsPage->PlaceParts(m_requestPanel, bar);
    m_playback = std::make_unique<SongPlayback>(SongPlaybackParts{
        .player = *m_songs,
        .library = *m_songsPage,
        .songs = *m_songLibrary,
        .requests = *m_requestPanel,
        .requestStore = *m_songRequests,
        .bar = *bar,
        .settings = *m_settings,
        .schedulerTimer = m_window->SchedulerTimer(),
        .events = *m_events,
        .speak = [this](const QString& text) { m_services->Speech().Speak(text, 1); },
        .seams = {},
    });
    // After a request changes, the call list is refreshed and playback starts if it was idle.
    m_requestPanel->SetAfterChange([this] { m_programServices->RefreshCallList(); },
                                   [this] { m_playback->StartIfIdle(); });
    // Re-emitting the window's signal opens the same song settings window that WireSettingWindows
    // connects.
    connect(m_requestPanel, &SongRequestPanel::SettingsRequested, m_window.get(), [this] {
        emit m_window->SongSettingsRequested();
    });
    m_programServices->SetSongPlayback(m_requestPanel, m_playback.get());
    // From here the services' scheduler steps reach the playback.
    m_services->SetSongStep([this] { m_playback->SongStep(); });
    m_services->SetPlayNextSong([this] { m_playback->PlayNextSong(); });
}

void CounterProgram::WireSettingWindows(Database& database)
{
    // A preview ends when its window closes: the announcement player loses the file it plays.
    const auto openCallSettings = [this, &database] {
        // Built afresh on the stack for each opening and shown modally.
        CallAnnounceSettingsWindow window(
            database,
            m_startup->Seats(),
            *m_settings,
            [this](const QString& text) { m_services->Announcements().AnnounceCallText(text); },
            [this] { m_announcements->Close(); },
            m_window.get());
        window.exec();
    };
    connect(m_window.get(), &CounterMainWindow::CallAnnounceSettingsRequested, this, openCallSettings);
    // The call list menu's 设置 item opens the same window, but only when BuildCallListMenu has run.
    if (QAction* callSettings = m_callActions != nullptr ? m_callActions->Item(QStringLiteral("设置")) : nullptr)
        connect(callSettings, &QAction::triggered, this, openCallSettings);
    connect(m_window.get(), &CounterMainWindow::SongSettingsRequested, this, [this] {
        SongSettingsWindow window(
            *m_settings,
            [this](const QString& text) { m_services->Speech().Speak(text, 1); },
            [this] { m_announcements->Close(); },
            [this](const QString& text) { ShowMessageBox(m_window.get(), QMessageBox::Information, text); },
            m_window.get());
        window.exec();
    });
}

void CounterProgram::BuildLottery(Database& database)
{
    m_draws = std::make_unique<PrizeDraws>(
        *m_lotteryPage,
        DrawServices{
            .database = database,
            .settings = *m_settings,
            .clock = *m_clock,
            .state = *m_state,
            .seats = m_startup->Seats(),
            .events = *m_events,
            .drawSounds = *m_drawSounds,
            .printer = *m_printer,
            .speak = [this](const QString& text) { m_services->Speech().Speak(text, 1); },
            .duckSongs = [this] { m_services->Announcements().DuckSongVolume(); },
            .restoreSongs = [this] { m_services->Announcements().RestoreSongVolume(); },
            .cafeName = [this] { return NoticeTextsOf(*m_window, *m_settings).cafeName; },
            .staffName = [this] { return m_window->StatusText(2); },
            .showMessage =
                [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
                    // The seam is checked at each call, so a test seam set after this build still
                    // applies.
                    if (m_showMessageSeam)
                        return m_showMessageSeam(icon, text, buttons);
                    return ShowMessageBox(m_window.get(), icon, text, buttons);
                },
            .showDbError = [] { ShowDbError(); },
        });
    m_draws->SetOpenLotterySettings([this] { OpenLotterySettings(); });
    m_programServices->SetPrizeDraws(m_draws.get());
    m_timedDraws = std::make_unique<TimedDrawRunner>(*m_lotteryPage, *m_draws);
    // Until this runs, the settings services have no auto-lottery hook to apply.
    m_settingsServices->SetApplyAutoLottery([this] { m_timedDraws->ApplyAutoLottery(); });
    // Each minute reaches the timed draw runner first, then the prize draws.
    m_services->SetDrawMinuteStep([this](const QDateTime& minute) {
        m_timedDraws->MinuteStep(minute);
        m_draws->MinuteStep(minute);
    });
    connect(m_window.get(), &CounterMainWindow::LotterySettingsRequested, this, &CounterProgram::OpenLotterySettings);
    // The window's menu and the lottery page both open the one settings window.
    connect(m_lotteryPage, &LotteryPage::LotterySettingsRequested, this, &CounterProgram::OpenLotterySettings);
}

void CounterProgram::BuildGoodsSearch(Database& database)
{
    // Each CashDeskSeamsOf call makes a fresh set of callbacks capturing this; the sale and seat
    // order pages get separate but equal sets.
    m_salePage =
        new CounterSalePage(database, *m_printer, *m_clock, *m_state, *m_settings, CashDeskSeamsOf(), m_programFolder);
    // The search box is the sale page's own; the shop services get a pointer to it.
    m_goodsSearch = &m_salePage->GoodsSearch();
    m_window->ReplacePage(MainPage::Sales, m_salePage);
    m_shop->SetGoodsSearch(m_goodsSearch);
    // Seat orders are built only here, after the sale page.
    BuildSeatOrders(database);
}

void CounterProgram::BuildSeatOrders(Database& database)
{
    m_seatOrders = new SeatOrdersPage(database, *m_printer, CashDeskSeamsOf(), m_programFolder);
    // A change to a seat order refreshes the call list.
    m_seatOrders->SetRefreshCallList([this] { m_programServices->RefreshCallList(); });
    m_window->ReplacePage(MainPage::Purchases, m_seatOrders);
    m_shop->SetSeatOrders(m_seatOrders);
    // A call's order request selects that order on the seat orders page.
    connect(m_callsPage, &CallsPage::OrderOfCallRequested, m_seatOrders, &SeatOrdersPage::SelectOrderOfCall);
}

CashDeskSeams CounterProgram::CashDeskSeamsOf()
{
    // The header is read when a receipt is printed: status field 2 holds the user name and 4 the
    // shift id, both set after an accepted handover, so a receipt printed after a handover carries
    // the new shift.
    return {
        .receiptHeader =
            [this] {
                ReceiptHeader header;
                header.cafeName = NoticeTextsOf(*m_window, *m_settings).cafeName;
                header.cashier = m_window->StatusText(2);
                header.shift = m_window->StatusText(4);
                header.printedAt = m_clock->Now();
                return header;
            },
        .showMessage =
            [this](QMessageBox::Icon icon, const QString& text) {
                // Without a seam the message box shows over the main window with ShowMessageBox's
                // own buttons.
                if (m_showMessageSeam)
                    m_showMessageSeam(icon, text, QMessageBox::Ok);
                else
                    ShowMessageBox(m_window.get(), icon, text);
            },
        .showDbError = [] { ShowDbError(); },
    };
}

void CounterProgram::OpenLotterySettings()
{
    // Before BuildLottery has run there are no draws and nothing opens.
    if (!m_draws)
        return;
    LotterySettingsWindow window(
        *m_draws,
        *m_announcements,
        *m_previewSounds,
        [](QWidget* owner, const QString& current) {
            // The dialog starts at the current sound file; a cancelled dialog and a refused
            // database file both give an empty path.
            const QString chosen = QFileDialog::getOpenFileName(owner, QString(), current, SoundFileFilter());
            return RefuseDatabaseFile(owner, chosen) ? QString() : chosen;
        },
        m_window.get());
    window.exec();
}

void CounterProgram::WireShiftWindows(Database& database)
{
    // The handover dialog is modal and local, so the report connection below ends with it.
    connect(m_window.get(), &CounterMainWindow::ShiftHandoverRequested, this, [this, &database] {
        ShiftHandoverWindow handover(database, *m_state, *m_clock, *m_settings, *m_printer, m_window.get());
        connect(&handover, &ShiftHandoverWindow::ReportRequested, &handover, [this, &database, &handover](int page) {
            // The requested page goes into m_reportMemory, the store every report window is given.
            m_reportMemory->reportStartPage = page;
            OpenShiftSalesReport(database, m_state->currentShiftId, m_state->currentUserId, &handover);
        });
        // A cancelled handover leaves the status bar and winners list as they were.
        if (handover.exec() != QDialog::Accepted)
            return;
        // Fields 4 and 2 are refilled from m_state once the handover is accepted.
        m_window->SetStatusText(4, QString::number(m_state->currentShiftId));
        m_window->SetStatusText(2, m_state->currentUserName);
        // The winners list shows the current shift's wins: the new shift has none yet.
        m_programServices->RefreshWinnersList();
    });
    connect(m_window.get(), &CounterMainWindow::ShiftSalesReportRequested, this, [this, &database] {
        OpenShiftSalesReport(database, m_state->currentShiftId, m_state->currentUserId, m_window.get());
    });
}

void CounterProgram::OpenShiftSalesReport(Database& database, int shiftId, int userId, QWidget* parent)
{
    // The report window is a temporary shown modally; what it shares across openings lives in
    // m_reportMemory.
    ShiftSalesReportWindow(database, shiftId, userId, *m_reportMemory, *m_printer, *m_clock, parent).exec();
}
