/*
 * Runs the real counter program for a benchmark inside a fresh temporary folder and exposes its
 * database, window, state and lists. The constructor gives the folder a database with the schema
 * and one staff member, makes it the working directory, and replaces message boxes, process exit
 * and login with seams so start-up needs no person. A failure at any step leaves port at zero,
 * which IsRunning reports.
 */
#include "bench/RunningCounter.h"

#include <optional>
#include <utility>

#include <QDir>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUuid>

#include "bench/BenchPaths.h"
#include "common/Clock.h"
#include "common/records/UserRecord.h"
#include "common/security/PasswordHash.h"
#include "counter/CounterProgram.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "counter/shop/login/ShiftLogin.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"

namespace {

constexpr char StaffName[] = "bench";
constexpr char StaffPassword[] = "bench-counter";

// data/data.db with the schema and one counter user, as the setup makes it.
bool PrepareProgramFolder(const QString& folder)
{
    QDir(folder).mkpath(QStringLiteral("data"));
    auto database = SqlCipherDatabase::Create(folder + QStringLiteral("/data/data.db"), DatabaseKey::Read(folder));
    // The insert runs only when the database opened and the schema was made, and the password is
    // stored as its hash.
    return database && CreateSchema(*database) &&
           database->Execute(QStringLiteral("INSERT INTO \"user\" (nam, pas, qx) VALUES (?, ?, ?)"),
                             {QString::fromLatin1(StaffName),
                              PasswordHash(QString::fromLatin1(StaffPassword)),
                              static_cast<int>(UserRights::BothPrograms)});
}

} // namespace

RunningCounter::RunningCounter(int page, Scheduling scheduling, std::function<void(Database&)> atLogin)
{
    // Saved before anything can fail, so the destructor can always restore it.
    m_previous = QDir::currentPath();
    if (!m_folder.isValid() || !PrepareProgramFolder(m_folder.path()))
        return;
    QDir::setCurrent(m_folder.path());
    m_program = std::make_unique<CounterProgram>(m_folder.path());
    StartupSeams seams;
    seams.showMessage = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Ok; };
    // The caller's atLogin runs first, so its rows are stored before the shift starts under the
    // bench staff member.
    seams.runLogin = [this, atLogin = std::move(atLogin)](Database& database) {
        if (atLogin)
            atLogin(database);
        SystemClock clock;
        ShiftLogin login(database, m_program->State(), clock);
        login.StartShift(QString::fromLatin1(StaffName), QString::fromLatin1(StaffPassword), 0);
    };
    seams.endProcess = [](int) {};
    // A fresh UUID makes the instance name differ on every construction.
    seams.instanceName = QStringLiteral("bench-counter-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    seams.seatServer.address = QStringLiteral("127.0.0.1");
    seams.seatServer.port = 0;
    m_program->SetSeams(std::move(seams));
    // A nonzero result from Run, or no user logged in after it, returns with port still 0.
    if (m_program->Run() || m_program->State().currentUserId == 0)
        return;
    if (scheduling == Scheduling::Off)
        m_program->Window().SchedulerTimer().stop();
    m_program->Window().Pages().setCurrentIndex(page);
    port = m_program->Startup().Seats().Port();
}

RunningCounter::~RunningCounter()
{
    // The program ends while the working directory is still its folder.
    m_program.reset();
    QDir::setCurrent(m_previous);
}

Database& RunningCounter::Data()
{
    return *m_program->Startup().OpenedDatabase();
}

CounterMainWindow& RunningCounter::Window()
{
    return m_program->Window();
}

const CounterState& RunningCounter::State()
{
    return m_program->State();
}

QTreeWidget* RunningCounter::List(const char* name)
{
    // Null when no tree widget has that object name.
    return m_program->Window().findChild<QTreeWidget*>(QString::fromUtf8(name));
}

qint64 RunningCounter::Count(const QString& sql)
{
    const std::optional<RecordSet> rows = Data().Query(sql);
    return rows ? rows->Integer(0) : -1;
}
