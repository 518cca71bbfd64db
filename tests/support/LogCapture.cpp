#include "tests/support/LogCapture.h"

#include <QMutex>
#include <QStringList>

namespace {

// The handler is a plain function and may be called from any thread the program logs on.
QMutex g_mutex;
QStringList g_messages;

void Catch(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const QMutexLocker lock(&g_mutex);
    g_messages.append(message);
}

} // namespace

LogCapture::LogCapture()
{
    {
        const QMutexLocker lock(&g_mutex);
        g_messages.clear();
    }
    m_previous = qInstallMessageHandler(Catch);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
}

QString LogCapture::All() const
{
    const QMutexLocker lock(&g_mutex);
    return g_messages.join(u'\n');
}
