#include "counter/CounterProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTreeWidget>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "counter/core/startup/CounterStartup.h"
#include "platform/database/Database.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/database/QueuedWrites.h"
#include "platform/database/Transaction.h"
#include "tests/counter/program/ProgramTestSeams.h"
#include "tests/counter/support/LoopbackSeat.h"
#include "tests/counter/support/ProgramWatch.h"
#include "tests/support/FindChild.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackSocket.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSounds.h"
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

// The counter as main builds it over one program folder, started twice: a seat calls a waiter, and SIGTERM
// comes while the call's long prompt sound plays. Nobody heard the call, so it stays unannounced (`sond` 0)
// and the exit is as quick as ever; the next start announces it, and marks it only then.
TEST(CounterExitProgramTest, ACallWhoseAnnouncementTheExitCutShortIsAnnouncedAfterTheNextStart)
{
    constexpr int PromptMs = 30000;
    TempProgramFolder folder;
    {
        TestDatabase database;
    }
    const QString prompt = WriteToneWav(folder.FilePath(QStringLiteral("prompt.wav")), PromptMs);
    const QString cache = folder.FilePath(QStringLiteral("cache"));
    auto spokenFiles = [&cache] { return QDir(cache).entryList(QDir::Files).size(); };

    bool ended = false;
    std::unique_ptr<CounterProgram> program;
    // Started with its timers stopped, the call prompt as `withPrompt` says and one announcement per call.
    auto start = [&](bool withPrompt) {
        program = std::make_unique<CounterProgram>(folder.Path());
        StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-exit-test-"));
        seams.showMessage = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        };
        seams.runLogin = [&program](Database&) { program->State().currentUserId = 1; };
        seams.endProcess = [&ended](int) { ended = true; };
        program->SetSeams(std::move(seams));
        ended = false;
        ASSERT_EQ(program->Run(), std::nullopt);
        CounterMainWindow& window = program->Window();
        window.SchedulerTimer().stop();
        window.TrayTimer().stop();
        FindChild<QCheckBox>(window, "选择框1")->setChecked(withPrompt);
        FindChild<QLineEdit>(window, "设置呼叫提示音")->setText(prompt);
        FindChild<QComboBox>(window, "设置呼叫播报次数")->setEditText(QStringLiteral("1"));
        FindChild<QSlider>(window, "设置语速")->setValue(20);
        FindChild<QLineEdit>(window, "设置缓存路径")->setText(cache);
    };
    auto sond = [&program] {
        const std::optional<RecordSet> rows =
            program->Startup().OpenedDatabase()->Query(QStringLiteral("SELECT sond FROM \"call\""));
        return rows && !rows->IsEmpty() ? static_cast<int>(rows->Integer(0)) : -1;
    };

    ASSERT_NO_FATAL_FAILURE(start(true));
    {
        LoopbackSeat seat(program->Startup().Seats().Port());
        ASSERT_TRUE(seat.IsValid());
        ASSERT_TRUE(seat.Next()); // the call buttons
        ASSERT_TRUE(seat.Send(MsgSeatHello, Gbk::Encode(QStringLiteral("PC-07"))));
        for (int frame = 0; frame < 3; ++frame)
            ASSERT_TRUE(seat.Next()) << "welcome frame " << frame;
        ASSERT_TRUE(seat.Send(MsgCallWaiter, QByteArray()));
        auto* calls = FindChild<QTreeWidget>(program->Window(), "呼叫列表");
        ASSERT_TRUE(WaitUntil([&] { return calls->topLevelItemCount() == 1; }, std::chrono::seconds(60)));
    }

    // Two seconds into the announcement nothing has been spoken yet: the prompt plays.
    qint64 busySince = -1;
    QElapsedTimer sinceSignal;
    bool speechBeforeSignal = false;
    {
        const ProgramWatch watch([&](qint64 now) {
            if (sinceSignal.isValid() || !program->State().announcementBusy)
                return;
            if (busySince < 0)
                busySince = now;
            if (now - busySince >= 2000) {
                speechBeforeSignal = spokenFiles() > 0;
                sinceSignal.start();
                ::kill(::getpid(), SIGTERM);
            }
        });
        program->Window().SchedulerTimer().start(1000);
        ASSERT_TRUE(WaitUntil([&] { return ended; }, 60s));
    }
    ASSERT_TRUE(sinceSignal.isValid());
    EXPECT_LT(sinceSignal.elapsed(), 5000) << "the exit waited for the prompt";
    EXPECT_FALSE(speechBeforeSignal) << "the signal came after the prompt";
    EXPECT_EQ(sond(), 0) << "nobody heard the call";
    EXPECT_EQ(spokenFiles(), 0) << "a program that ends makes no speech";
    program.reset();

    // The next start: the call is announced at the first tick, and marked once its announcement has ended.
    ASSERT_NO_FATAL_FAILURE(start(false));
    bool announcing = false;
    int sondWhileAnnounced = -1;
    {
        const ProgramWatch watch([&](qint64) {
            if (program->State().announcementBusy && !std::exchange(announcing, true))
                sondWhileAnnounced = sond();
        });
        program->Window().SchedulerTimer().start(1000);
        ASSERT_TRUE(WaitUntil([&] { return sond() == 1; }, 60s));
    }
    EXPECT_TRUE(announcing);
    EXPECT_EQ(sondWhileAnnounced, 0);
    EXPECT_EQ(spokenFiles(), 1) << "its text was spoken";
    program.reset();
}

} // namespace
