#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "common/Clock.h"
#include "manager/login/ManagerState.h"

class Database;
class ExitSignals;
class GoodsPage;
class ManagerMainWindow;
class OrderReportPage;
class ShiftReportPage;
class StockInReportPage;

// The back office from start to end: opens the database, admits a user from the command line or the login
// window, and builds and shows the main window with its pages. Only this class wires the areas together.
class ManagerProgram final
{
public:
    explicit ManagerProgram(QString programFolder);
    ~ManagerProgram();
    ManagerProgram(const ManagerProgram&) = delete;
    ManagerProgram& operator=(const ManagerProgram&) = delete;

    // `arguments` without the program name. Nothing when the main window is up and the event loop should
    // run; otherwise the exit code (1 without a database, 0 when nobody logged in). From here on SIGTERM,
    // SIGINT and SIGHUP end the program through its event loop (exit code 0), never in the middle of a write.
    std::optional<int> ManagerStartup(const QStringList& arguments);

    const ManagerState& State() const { return m_state; }
    ManagerMainWindow* MainWindow() const { return m_window.get(); }
    GoodsPage* Goods() const { return m_goodsPage; }
    OrderReportPage* Orders() const { return m_orders; }

private:
    void BuildMainWindow();
    // 导出Excel of the goods page: the goods list as a workbook.
    void ExportGoodsListToExcel();

    QString m_programFolder;
    std::unique_ptr<ExitSignals> m_exitSignals;
    ManagerState m_state;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<ManagerMainWindow> m_window;
    SystemClock m_clock;
    GoodsPage* m_goodsPage = nullptr;
    OrderReportPage* m_orders = nullptr;
    StockInReportPage* m_stockInLog = nullptr;
    ShiftReportPage* m_shifts = nullptr;
};
