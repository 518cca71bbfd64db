#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A built program run as its own process from a test's program folder. The programs take the folder of
// their executable as theirs, so the executable is copied there first. It runs headless, with its
// temporary, runtime and home folders inside the program folder, so that its lock, socket and desktop
// files never reach the machine's.
class ProgramProcess final
{
public:
    ProgramProcess(const QString& executable, const QString& programFolder);
    // Kills the program if it still runs.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // A variable of the program's environment, set over the headless defaults at the next start.
    void SetEnvironment(const QString& name, const QString& value);
    // False when the copy or the start failed.
    bool Start(const QStringList& arguments = {});
    bool IsRunning() const;
    // The running program's process id (0 when none).
    qint64 ProcessId() const;
    // Sends the signal and waits up to `timeoutMs` for the end. True when the program ended by itself
    // (not killed by the signal) with exit code 0.
    bool EndsCleanlyOn(int signalNumber, int timeoutMs);
    // What the program wrote on its standard error, for failure messages.
    QString ErrorOutput();

private:
    QString m_executable;
    QString m_folder;
    QProcess m_process;
    QProcessEnvironment m_overrides;
};
