/*
 * Collects Qt log messages into one process-wide list for as long as a LogCapture lives. The
 * constructor empties the list and installs Catch, Catch appends each message with its type, and
 * All and Warnings read the list back. The destructor puts back the handler that was installed
 * before. Every access to the list goes through one mutex.
 */
#include "tests/support/LogCapture.h"

#include <QList>
#include <QMutex>
#include <QStringList>

#include <utility>

namespace {

// The handler is a plain function and may be called from any thread the program logs on.
QMutex g_mutex;
QList<std::pair<QtMsgType, QString>> g_messages;

void Catch(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const QMutexLocker lock(&g_mutex);
    g_messages.append({type, message});
}

} // namespace

LogCapture::LogCapture()
{
    {
        const QMutexLocker lock(&g_mutex);
        g_messages.clear();
    }
    // The handler in place before is kept so that the destructor can restore it.
    m_previous = qInstallMessageHandler(Catch);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
}

QString LogCapture::All() const
{
    const QMutexLocker lock(&g_mutex);
    QStringList lines;
    for (const auto& [type, message] : std::as_const(g_messages))
        lines.append(message);
    return lines.join(u'\n');
}

QStringList LogCapture::Warnings() const
{
    const QMutexLocker lock(&g_mutex);
    QStringList warnings;
    for (const auto& [type, message] : std::as_const(g_messages)) {
        if (type == QtWarningMsg)
            warnings.append(message);
    }
    return warnings;
}
