/*
 * Starts a built program from a copy placed in its program folder. Its environment runs Qt
 * offscreen and points the temporary, runtime and home folders into that folder. Overrides from
 * SetEnvironment are applied last, so they win over those defaults. The QProcess member tracks the
 * run: EndsCleanlyOn sends a raw signal and checks for a normal exit with code 0, and the
 * destructor kills a program still running.
 */
#include "tests/support/ProgramProcess.h"

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

ProgramProcess::ProgramProcess(const QString& executable, const QString& programFolder)
    : m_executable(executable), m_folder(programFolder)
{
}

ProgramProcess::~ProgramProcess()
{
    if (IsRunning()) {
        // The wait after kill lets the process be reaped before the QProcess is destroyed.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ProgramProcess::Start(const QStringList& arguments)
{
    const QString copy = QDir(m_folder).filePath(QFileInfo(m_executable).fileName());
    // QFile::copy does not overwrite an existing file, so a copy left from an earlier start is
    // removed first.
    QFile::remove(copy);
    if (!QFile::copy(m_executable, copy))
        return false;
    const QString runtime = QDir(m_folder).filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    // The XDG runtime folder must belong to its user alone, mode 0700.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TMPDIR"), m_folder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("HOME"), m_folder);
    // Without this variable, the desktop folder falls back to one under HOME, which is the program
    // folder here.
    environment.remove(QStringLiteral("XDG_DESKTOP_DIR"));
    // These are inserted after the defaults, so an override of the same name replaces a default.
    for (const QString& name : m_overrides.keys())
        environment.insert(name, m_overrides.value(name));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_folder);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(copy, arguments);
    // This only waits for the process to start, up to 10 s, and not for the program to be ready.
    return m_process.waitForStarted(10000);
}

void ProgramProcess::SetEnvironment(const QString& name, const QString& value)
{
    m_overrides.insert(name, value);
}

bool ProgramProcess::IsRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

qint64 ProgramProcess::ProcessId() const
{
    return m_process.processId();
}

bool ProgramProcess::EndsCleanlyOn(int signalNumber, int timeoutMs)
{
    if (!IsRunning())
        return false;
    ::kill(static_cast<pid_t>(m_process.processId()), signalNumber);
    if (!m_process.waitForFinished(timeoutMs))
        return false;
    // NormalExit rules out dying from the signal itself. The program must catch the signal and
    // exit with code 0.
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

QString ProgramProcess::ErrorOutput()
{
    return QString::fromLocal8Bit(m_process.readAllStandardError());
}
