#include "counter/CounterProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QRegularExpression>

#include "common/protocol/MessageCatalogue.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "counter/core/startup/CounterStartup.h"
#include "platform/database/Database.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/database/QueuedWrites.h"
#include "platform/database/Transaction.h"
#include "tests/counter/program/ProgramTestSeams.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackSocket.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

// How many seat requests the log says were lost: one for each line naming a request, and the counts of those
// left unnamed, added to such a line or on the last line at the end.
int LostRequestsLogged(const QStringList& warnings)
{
    static const QRegularExpression added(QStringLiteral("\\(and (\\d+) more lost since the last report\\)$"));
    static const QRegularExpression last(QStringLiteral("^Seat requests lost since the last report.*: (\\d+)$"));
    int lost = 0;
    for (const QString& line : warnings) {
        if (line.startsWith(QStringLiteral("A seat's ")))
            ++lost;
        for (const QRegularExpression* count : {&added, &last}) {
            const QRegularExpressionMatch match = count->match(line);
            if (match.hasMatch())
                lost += match.captured(1).toInt();
        }
    }
    return lost;
}

// The counter as main builds it, ended by SIGTERM while the seats' requests wait for another program's write
// lock (the back office in a long export, an sqlite shell): they cannot be stored, and the log must say so.
TEST(CounterExitProgramTest, RequestsWaitingForAnotherProgramsLockAreLoggedAsLostAtTheEnd)
{
    TempProgramFolder folder;
    {
        TestDatabase database;
    }
    const LogCapture logged;
    bool ended = false;
    auto program = std::make_unique<CounterProgram>(folder.Path());
    StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-exit-test-"));
    seams.showMessage = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Ok; };
    seams.runLogin = [&program](Database&) { program->State().currentUserId = 1; };
    seams.endProcess = [&ended](int) { ended = true; };
    program->SetSeams(std::move(seams));
    ASSERT_EQ(program->Run(), std::nullopt);
    program->Window().SchedulerTimer().stop();
    Database& database = *program->Startup().OpenedDatabase();

    const std::unique_ptr<Database> other = OpenProgramDatabase(folder.Path());
    ASSERT_TRUE(other);
    auto outside = std::make_unique<Transaction>(*other); // BEGIN IMMEDIATE, held to the end
    ASSERT_TRUE(outside->IsOpen());

    // Six PCs each call a waiter once.
    constexpr int Seats = 6;
    std::vector<LoopbackSocket> seats;
    for (int seat = 0; seat < Seats; ++seat) {
        seats.push_back(LoopbackSocket::ConnectFrom(program->Startup().Seats().Port(), 11 + seat));
        ASSERT_TRUE(seats.back().IsValid());
        ASSERT_TRUE(seats.back().Write(Frame(MsgCallWaiter, "help")));
    }
    // Each seat's connection and its call wait in the queue.
    ASSERT_TRUE(WaitUntil([&] { return database.Queued().Waiting() >= 2 * Seats; }, 10s))
        << database.Queued().Waiting();

    const auto started = std::chrono::steady_clock::now();
    ::kill(::getpid(), SIGTERM);
    ASSERT_TRUE(WaitUntil([&] { return ended; }, 5s)) << "the exit ran";
    program.reset();
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, 10s) << "the end waited on the lock for too long";

    EXPECT_EQ(LostRequestsLogged(logged.Warnings()), Seats) << logged.All().toStdString();
    outside.reset();
    const std::optional<RecordSet> calls = other->Query(QStringLiteral("SELECT count(*) FROM [call]"));
    ASSERT_TRUE(calls);
    EXPECT_EQ(calls->Integer(0), 0);
}

} // namespace
