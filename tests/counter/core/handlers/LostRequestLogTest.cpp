#include "counter/core/handlers/LostRequestLog.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/counter/support/HandlerFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"

namespace {

// Requests lost within a second of a line are counted, and the count is never dropped: the next line or,
// when the program ends first, a last line of its own carries it.
TEST(LostRequestLogTest, LostRequestsBetweenLinesAreCountedUpToTheEnd)
{
    FakeClock clock;
    const LogCapture logged;
    std::optional<LostRequestLog> log(std::in_place, clock);
    for (const char* ip : {"10.0.0.1", "10.0.0.2", "10.0.0.3"})
        log->Report(QStringLiteral("call"), QString::fromLatin1(ip), QStringLiteral("database or disk is full"));
    ASSERT_EQ(logged.Warnings().size(), 1);
    EXPECT_TRUE(logged.Warnings()[0].contains(QStringLiteral("10.0.0.1")));
    EXPECT_TRUE(logged.Warnings()[0].contains(QStringLiteral("database or disk is full")));

    clock.Advance(1);
    log->Report(QStringLiteral("song request"), QStringLiteral("10.0.0.4"), QString());
    log->Report(QStringLiteral("call"), QStringLiteral("10.0.0.5"), QString());
    ASSERT_EQ(logged.Warnings().size(), 2);
    EXPECT_TRUE(logged.Warnings()[1].contains(QStringLiteral("and 2 more lost")));

    log.reset();
    ASSERT_EQ(logged.Warnings().size(), 3);
    EXPECT_TRUE(logged.Warnings()[2].contains(QStringLiteral("lost since the last report")) &&
                logged.Warnings()[2].endsWith(QStringLiteral(": 1")))
        << logged.Warnings()[2].toStdString();

    // Nothing left uncounted: the end adds no line.
    log.emplace(clock);
    log->Report(QStringLiteral("call"), QStringLiteral("10.0.0.6"), QString());
    log.reset();
    EXPECT_EQ(logged.Warnings().size(), 4);
}

} // namespace
