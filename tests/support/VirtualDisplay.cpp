/*
 * Runs Xvfb as a child process, takes the display number it prints, and ends the server with the
 * object: terminate first, then kill if that does not finish it.
 */
#include "tests/support/VirtualDisplay.h"

#include "tests/support/WaitUntil.h"

VirtualDisplay::~VirtualDisplay()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000)) {
            m_server.kill();
            m_server.waitForFinished(3000);
        }
    }
}

bool VirtualDisplay::Start(std::chrono::milliseconds wait)
{
    // The server picks a free display itself and writes its number on its output once it listens.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"),
                    QStringLiteral("1"),
                    QStringLiteral("-screen"),
                    QStringLiteral("0"),
                    QStringLiteral("1280x1024x24"),
                    QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(5000)) {
        m_error = QStringLiteral("Xvfb did not start");
        return false;
    }
    QByteArray number;
    // WaitUntil runs the event loop, which lets QProcess read the pipe. Output is collected across
    // polls because the number may arrive in pieces, and a server that exits ends the wait.
    WaitUntil(
        [&] {
            number += m_server.readAllStandardOutput();
            return number.contains('\n') || m_server.state() == QProcess::NotRunning;
        },
        wait);
    if (!number.contains('\n')) {
        m_error = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return false;
    }
    // For example, output "99\n" becomes ":99".
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}
