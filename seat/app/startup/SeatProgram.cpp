#include "seat/app/startup/SeatProgram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "common/Clock.h"
#include "common/text/NumberText.h"
#include "platform/compositing/DesktopCompositing.h"
#include "platform/instance/SingleInstance.h"
#include "platform/power/SystemPower.h"
#include "platform/signals/ExitSignals.h"
#include "seat/app/connection/SeatNotices.h"
#include "seat/app/connection/ServerMessageDispatcher.h"
#include "seat/app/pages/CallPage.h"
#include "seat/app/pages/PageNavigator.h"
#include "seat/app/pages/ShopPage.h"
#include "seat/app/pages/SongPage.h"
#include "seat/app/skin/MainWindowFrame.h"
#include "seat/app/skin/NoticePopupFrame.h"
#include "seat/app/startup/DesktopShortcuts.h"
#include "seat/app/startup/SeatSettings.h"
#include "seat/app/startup/SeatStartupArguments.h"
#include "seat/app/window/SeatMainWindow.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/browser/BrowserHost.h"
#include "seat/graphics/browser/BrowserModule.h"
#include "seat/graphics/shadow/ShadowWindow.h"
#include "seat/graphics/windows/ControlMaps.h"
#include "seat/graphics/windows/WindowProcedures.h"

namespace {

// The class library's globals: made by the first program of the process and freed by the last (tests
// run several programs, a second instance among them).
int g_programs = 0;

void EnterSeatGlobals()
{
    if (g_programs++ == 0) {
        CreateControlMaps();
        InitGdiPlusClasses();
        InitBrowserModule();
    }
}

void LeaveSeatGlobals()
{
    if (--g_programs == 0) {
        FreeBrowserModule();
        FreeControlMaps();
    }
}

} // namespace

SeatProgram::SeatProgram(SeatProgramOptions options) : m_options(std::move(options))
{
    EnterSeatGlobals();
    if (m_options.programFolder.isEmpty())
        m_options.programFolder = QCoreApplication::applicationDirPath();
    if (m_options.programFile.isEmpty())
        m_options.programFile = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (m_options.desktopFolder.isEmpty())
        m_options.desktopFolder = DesktopFolder();
    if (m_options.seatName.isEmpty())
        m_options.seatName = SeatHostName();
    if (m_options.instanceCaption.isEmpty())
        m_options.instanceCaption = SeatMainWindow::Caption();
    if (!m_options.power) {
        m_ownPower = CreateSystemPower();
        m_options.power = m_ownPower.get();
    }
    if (!m_options.compositing)
        m_options.compositing = &DesktopComposites;
    if (!m_options.clock) {
        m_ownClock = std::make_unique<SystemClock>();
        m_options.clock = m_ownClock.get();
    }
}

SeatProgram::~SeatProgram()
{
    // The window refers to everything else; the connection then ends while the pages still exist.
    m_frame.reset();
    m_window.reset();
    m_connection.reset();
    m_marqueeBrowser.DetachWindow();
    LeaveSeatGlobals();
}

bool SeatProgram::EnsureShortcutsAndSingleInstance(int page)
{
    EnsureSeatShortcuts(m_options.desktopFolder, m_options.programFolder, m_options.programFile);

    auto instance = std::make_unique<SingleInstance>(m_options.instanceCaption);
    if (!instance->Claim()) {
        // Another instance runs: it gets the page and comes to the front; this one ends, having made
        // nothing but its launchers.
        instance->Pass(QByteArray::number(page));
        return false;
    }
    m_instance = std::move(instance);
    QObject::connect(m_instance.get(), &SingleInstance::RequestReceived, m_instance.get(), [this](const QByteArray& r) {
        OnHandOver(r);
    });
    return true;
}

bool SeatProgram::Start(int page)
{
    if (!EnsureShortcutsAndSingleInstance(page))
        return false;

    const QString& folder = m_options.programFolder;
    m_connection = std::make_unique<SeatConnection>(m_options.seatName, m_options.timings);
    m_calls = std::make_unique<CallPage>(*m_connection, *m_options.clock, folder);
    m_calls->SetTickInterval(m_options.cooldownTickMs);
    m_songs = std::make_unique<SongPage>(*m_connection);
    m_songs->SetTickInterval(m_options.cooldownTickMs);
    m_shop = std::make_unique<ShopPage>(*m_connection, folder);
    m_shop->SetResultInterval(m_options.orderResultMs);
    m_notices = std::make_unique<SeatNotices>();
    m_navigator = std::make_unique<PageNavigator>(*m_connection, *m_songs, *m_shop);
    m_dispatcher = std::make_unique<ServerMessageDispatcher>(*m_options.power, *m_calls, *m_songs, *m_shop, *m_notices);

    QObject::connect(
        m_connection.get(),
        &SeatConnection::InboundServerFrame,
        m_connection.get(),
        [this](qint32 command, const QByteArray& body) { m_dispatcher->DispatchServerMessage(command, body); });
    QObject::connect(m_connection.get(), &SeatConnection::ConnectedChanged, m_calls.get(), [this](bool connected) {
        if (connected)
            m_calls->OnConnected();
    });
    QObject::connect(m_songs.get(), &SongPage::StatusTextRequested, m_navigator.get(), &PageNavigator::SetStatusText);

    SeatMainWindowOptions windowOptions;
    windowOptions.messages = m_options.messages;
    windowOptions.browserMarquee = m_options.browserMarquee;
    windowOptions.trayIcon = m_options.trayIcon;
    windowOptions.trayAvailable = m_options.trayAvailable;
    windowOptions.decoratePopup = [this](QWidget* popup) {
        NoticePopupFrame::Attach(popup, m_skin, m_options.programFolder, m_options.compositing());
    };
    m_window = std::make_unique<SeatMainWindow>(
        *m_connection, *m_navigator, *m_calls, *m_songs, *m_shop, *m_notices, windowOptions);

    if (m_options.browserMarquee && BrowserHost::Available()) {
        // The winners' marquee on the tab control, where the call and song pages leave it room.
        auto* tabs = m_window->findChild<QWidget*>(QStringLiteral("选择夹1"));
        if (m_marqueeBrowser.CreateBrowser(tabs, QByteArrayLiteral("about:blank"), 467, 196, 148, 188, 0, 392)) {
            m_marqueeBrowser.GetControlHandle()->setObjectName(QStringLiteral("MarqueeBrowser"));
            m_window->SetMarqueeBrowser(&m_marqueeBrowser);
        }
    }

    // The skin the window paints with; the page buttons take its colours.
    ApplyMainSkin(m_skin, folder, m_window->findChild<QWidget*>(QStringLiteral("选择夹1")));
    m_frame = std::make_unique<MainWindowFrame>(m_skin, *m_navigator);
    m_window->UsePaintedFrame();
    m_frame->Attach(m_window.get());

    const SeatSettings settings = SeatSettings::Read(folder);
    m_connection->StartNetwork(settings.server, settings.port);
    // No page means the first; a number that is no page selects nothing (the window shows the first).
    if (page == 0)
        page = 1;
    if (PageNavigator::IsPage(page))
        m_navigator->SelectPage(page);
    m_songs->LoadBlessingPhrases(folder + QStringLiteral("/点歌祝福语.txt"));
    m_window->show();
    // Without a compositing manager a shadow would be a solid black band around the window.
    if (m_options.compositing())
        AttachShadow(m_window.get());
    m_window->FocusInput();
    return true;
}

void SeatProgram::OnHandOver(const QByteArray& request)
{
    // A start without a page only brings the window forward.
    // As the first instance's window procedure takes it: a page outside 1 to 3 only brings it forward.
    const int page = LeadingInt(QString::fromLatin1(request));
    SendMessage(m_window.get(), Wm::User + 5, static_cast<WParam>(page < 0 ? 0 : page), 0);
}

void ExitClient()
{
    // The event loop returns and the program's end lets go of the connection and the single-instance lock.
    QCoreApplication::exit(0);
}

int RunSeat()
{
    // A logout or shutdown ends the seat through its event loop, so that the connection and the
    // single-instance lock are let go as on any other end.
    ExitSignals exitSignals;
    QObject::connect(&exitSignals, &ExitSignals::ExitRequested, qApp, &ExitClient);
    QApplication::setQuitOnLastWindowClosed(false);
    // Relative paths of the seat (set.ini, the phrase lists, img/, skin/) resolve against its own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    SeatProgram program;
    if (!program.Start(PageFromArguments(QCoreApplication::arguments())))
        return 0;
    return QApplication::exec();
}
