#include <gtest/gtest.h>

#include <csignal>

#include <QDir>
#include <QDirIterator>
#include <QTcpServer>

#include "tests/support/ProgramProcess.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

// The built seat program, connected to a listener of the test's, ends on SIGTERM through its event loop:
// exit status 0 and its single-instance lock let go.
TEST(SeatSignalTest, TheBuiltProgramEndsCleanlyOnSigterm)
{
    TempProgramFolder folder;
    QTcpServer counter;
    ASSERT_TRUE(counter.listen(QHostAddress::LocalHost, 0));
    folder.WriteFile(QStringLiteral("set.ini"),
                     "[set]\r\nserver=127.0.0.1\r\nport=" + QByteArray::number(counter.serverPort()) + "\r\n");
    ProgramProcess seat(QStringLiteral(SEAT_PROGRAM), folder.Path());
    ASSERT_TRUE(seat.Start());
    ASSERT_TRUE(
        WaitUntil([&] { return counter.hasPendingConnections() || !seat.IsRunning(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(seat.IsRunning()) << seat.ErrorOutput().toStdString();

    EXPECT_TRUE(seat.EndsCleanlyOn(SIGTERM, 30000)) << seat.ErrorOutput().toStdString();
    // Killed by the signal, the seat would leave its lock file behind.
    QStringList locks;
    for (QDirIterator found(
             folder.Path(), {QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         found.hasNext();)
        locks << found.next();
    EXPECT_TRUE(locks.isEmpty()) << locks.join(u' ').toStdString();
}

} // namespace
