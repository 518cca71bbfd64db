/*
 * Turns process signals into a Qt signal through a pipe. The handler writes the signal number as
 * one byte into a non-blocking pipe. A QSocketNotifier on the read end wakes the object's thread,
 * and ReadPipe emits one ExitRequested per byte. The pipe ends and the saved handlers live at
 * namespace scope, and ReadEnd >= 0 marks that an object holds them.
 */
#include "platform/signals/ExitSignals.h"

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QtGlobal>

namespace {

constexpr std::array<int, 3> HandledSignals{SIGTERM, SIGINT, SIGHUP};

// Read by the handler, which may only touch lock-free values and make async-signal-safe calls.
volatile sig_atomic_t WriteEnd = -1;
int ReadEnd = -1;
std::array<struct sigaction, HandledSignals.size()> Previous{};

extern "C" void OnExitSignal(int number)
{
    // write may change errno, so restoring it keeps the interrupted code's errno intact.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a request to end; losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(WriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

ExitSignals::ExitSignals(QObject* parent) : QObject(parent)
{
    if (ReadEnd >= 0) {
        qWarning("Exit signals: another listener holds the handlers");
        return;
    }
    int ends[2];
    // Non-blocking ends keep the handler from stalling on a full pipe and let ReadPipe's loop stop
    // once the pipe is empty.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("Exit signals: no pipe, SIGTERM ends the program without its exit");
        return;
    }
    ReadEnd = ends[0];
    WriteEnd = ends[1];
    m_notifier = new QSocketNotifier(ReadEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ExitSignals::ReadPipe);

    struct sigaction action = {};
    action.sa_handler = OnExitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        sigaction(HandledSignals[i], &action, &Previous[i]);
}

ExitSignals::~ExitSignals()
{
    if (m_notifier == nullptr)
        return;
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        sigaction(HandledSignals[i], &Previous[i], nullptr);
    delete m_notifier;
    const int writeEnd = WriteEnd;
    WriteEnd = -1;
    ::close(writeEnd);
    ::close(ReadEnd);
    ReadEnd = -1;
}

void ExitSignals::ReadPipe()
{
    unsigned char byte = 0;
    while (::read(ReadEnd, &byte, 1) == 1)
        emit ExitRequested(byte);
}
