#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QTemporaryDir>

class CounterMainWindow;
class CounterProgram;
class Database;
class QTreeWidget;
struct CounterState;

// The real counter as main builds it, over a temporary program folder whose database has the schema and one
// staff member (WAL, synchronous=FULL, as the setup makes it), logged in through the shift login, its windows
// offscreen and its seat server on 127.0.0.1 with a port the system chooses. The page `page` is shown.
// `atLogin` runs while the staff member logs in, before the start-up fills the lists: what the counter should
// find stored goes in there. The tray timer runs as the start-up left it, and so does the scheduler's
// one-second timer with `Scheduling::On`; `Off` stops it, when its announcements would only hold the window
// thread up. Window thread only.
enum class Scheduling { On, Off };

class RunningCounter final
{
public:
    RunningCounter(int page, Scheduling scheduling, std::function<void(Database&)> atLogin = {});
    ~RunningCounter();
    RunningCounter(const RunningCounter&) = delete;
    RunningCounter& operator=(const RunningCounter&) = delete;

    bool IsRunning() const { return port != 0; }
    Database& Data();
    CounterMainWindow& Window();
    const CounterState& State();
    QTreeWidget* List(const char* name);
    // The single number `sql` gives; -1 when it fails.
    qint64 Count(const QString& sql);

    quint16 port = 0;

private:
    QTemporaryDir m_folder;
    QString m_previous;
    std::unique_ptr<CounterProgram> m_program;
};
