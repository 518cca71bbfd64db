/*
 * Runs the back office's startup in a fixed order. It installs the exit-signal handling, opens the
 * program database, and reports a refusal both to the log and in a message box. It then admits a
 * user from the command-line arguments or, failing that, from the modal login window; both paths
 * fill the shared m_state. Only after a login with a token does it build the main window. The
 * goods page and three report pages share the database and state, and the report pages also share
 * one clock. The goods page fills the filter combos that the report pages expose.
 */
#include "manager/shell/ManagerProgram.h"

#include <QCoreApplication>
#include <QDebug>

#include "common/settings/SettingsStore.h"
#include "manager/goods/GoodsPage.h"
#include "manager/login/ManagerLogin.h"
#include "manager/login/ManagerLoginWindow.h"
#include "manager/reports/ListExport.h"
#include "manager/reports/ReportPage.h"
#include "manager/shell/ManagerMainWindow.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/signals/ExitSignals.h"
#include "platform/widgets/MessageBox.h"

ManagerProgram::ManagerProgram(QString programFolder) : m_programFolder(std::move(programFolder)) {}

ManagerProgram::~ManagerProgram() = default;

std::optional<int> ManagerProgram::ManagerStartup(const QStringList& arguments)
{
    // A logout or shutdown ends every event loop, the login window's and the main window's, as closing
    // would: what is being written is finished first, and the database is closed on the way out.
    m_exitSignals = std::make_unique<ExitSignals>();
    QObject::connect(m_exitSignals.get(), &ExitSignals::ExitRequested, qApp, [] { QCoreApplication::exit(0); });
    DatabaseRefusal refusal;
    m_database = OpenProgramDatabase(m_programFolder, refusal);
    if (!m_database) {
        qWarning().noquote() << refusal.LogLine(ProgramDatabasePath(m_programFolder));
        ShowMessageBox(nullptr, QMessageBox::Critical, refusal.Message());
        // Exit code 1 with no window built, so the caller never enters the event loop.
        return 1;
    }
    ManagerLogin login(*m_database, m_state);
    // When the arguments do not admit anyone, the login window's exec() blocks here until it
    // closes, filling m_state on success.
    if (!login.AdmitCommandLine(arguments)) {
        ManagerLoginWindow window(*m_database, m_state);
        window.exec();
    }
    // An empty token after both paths means nobody logged in, so the program ends with 0 and
    // nothing is built.
    if (m_state.token.isEmpty())
        return 0;
    BuildMainWindow();
    m_window->show();
    // Nothing returned tells the caller to run the event loop; the shown window lives as long as
    // m_window.
    return std::nullopt;
}

void ManagerProgram::BuildMainWindow()
{
    // The settings file is read once here; its Gfwz value is handed to the main window as read.
    const SettingsStore settings(SettingsStore::FilePathIn(m_programFolder));
    m_window = std::make_unique<ManagerMainWindow>(m_programFolder + QStringLiteral("/README.md"),
                                                   settings.ReadSetting(Setting::Gfwz));
    m_goodsPage = new GoodsPage(*m_database, m_state, m_programFolder);
    m_window->SetGoodsPage(m_goodsPage);
    // The main window is the connection's context object, so the connection, and with it the use
    // of `this`, ends when m_window is destroyed.
    QObject::connect(m_goodsPage, &GoodsPage::ExportRequested, m_window.get(), [this] { ExportGoodsListToExcel(); });

    m_orders = new OrderReportPage(*m_database, m_clock);
    m_stockInLog = new StockInReportPage(*m_database, m_clock);
    m_shifts = new ShiftReportPage(*m_database, m_clock);
    m_window->SetPage(ManagerMainWindow::OrdersPageIndex, m_orders);
    m_window->SetPage(ManagerMainWindow::StockPageIndex, m_stockInLog);
    m_window->SetPage(ManagerMainWindow::ShiftsPageIndex, m_shifts);
    // Each report page pushes its summary to the window's status line, and lays itself out again
    // whenever the window signals LaidOut.
    for (ReportPage* page : std::initializer_list<ReportPage*>{m_orders, m_stockInLog, m_shifts}) {
        QObject::connect(page, &ReportPage::SummaryChanged, m_window.get(), &ManagerMainWindow::ShowStatus);
        QObject::connect(m_window.get(), &ManagerMainWindow::LaidOut, page, &ReportPage::LayOut);
    }
    // Every combo is registered before the fills below, so each fill reaches all of them.
    m_goodsPage->AddClassFilterCombo(&m_orders->ClassFilter(), true);
    m_goodsPage->AddClassFilterCombo(&m_stockInLog->ClassFilter());
    m_goodsPage->AddUserFilterCombo(&m_orders->UserFilter());
    m_goodsPage->AddUserFilterCombo(&m_stockInLog->UserFilter());
    m_goodsPage->AddUserFilterCombo(&m_shifts->OnDutyFilter());
    m_goodsPage->AddUserFilterCombo(&m_shifts->SuccessorFilter());
    m_window->resize(m_window->size());
    // Filling happens last, once every page is in the window and every combo is registered.
    m_goodsPage->FillGoodsList();
    m_goodsPage->FillClassFilterCombos();
    m_goodsPage->FillUserFilterCombos();
}

void ManagerProgram::ExportGoodsListToExcel()
{
    ExportListToExcel(m_window.get(), m_goodsPage->List(), GoodsPage::TagRole);
}
