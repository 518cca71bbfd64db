/*
 * Tests ExitSignals, which catches SIGTERM, SIGINT and SIGHUP and reports each one later as
 * ExitRequested on the object's thread, in the order raised. Only one object listens at a time.
 * The handlers installed before it come back when it goes.
 */
#include "platform/signals/ExitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

#include <QList>

#include "tests/support/WaitUntil.h"

namespace {

volatile sig_atomic_t OwnHandlerCalls = 0;

extern "C" void CountCall(int)
{
    // Written as an assignment because ++ on a volatile is deprecated since C++20.
    OwnHandlerCalls = OwnHandlerCalls + 1;
}

TEST(ExitSignalsTest, EachSignalArrivesOnTheObjectsThreadInOrder)
{
    ExitSignals exitSignals;
    ASSERT_TRUE(exitSignals.IsListening());
    QList<int> received;
    QObject::connect(&exitSignals, &ExitSignals::ExitRequested, [&](int number) { received.append(number); });
    // Without the handlers any of these would end the test program.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    ASSERT_EQ(std::raise(SIGHUP), 0);
    // std::raise runs the handler before it returns, yet nothing is received until the wait lets
    // the queued report through.
    EXPECT_TRUE(received.isEmpty()) << "the handler only writes the pipe";
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
}

TEST(ExitSignalsTest, OneListenerAtATimeAndTheFormerHandlersComeBack)
{
    struct sigaction own = {};
    own.sa_handler = CountCall;
    sigemptyset(&own.sa_mask);
    struct sigaction before = {};
    // Puts a counting handler on SIGHUP and keeps the one before it, which is restored at the end.
    ASSERT_EQ(sigaction(SIGHUP, &own, &before), 0);
    OwnHandlerCalls = 0;
    {
        ExitSignals first;
        ExitSignals second;
        EXPECT_TRUE(first.IsListening());
        EXPECT_FALSE(second.IsListening());
        int heard = 0;
        QObject::connect(&first, &ExitSignals::ExitRequested, [&](int) { ++heard; });
        std::raise(SIGHUP);
        ASSERT_TRUE(WaitUntil([&] { return heard == 1; }));
        EXPECT_EQ(OwnHandlerCalls, 0);
    }
    // Both objects are gone, so SIGHUP reaches the counting handler again.
    std::raise(SIGHUP);
    EXPECT_EQ(OwnHandlerCalls, 1);
    {
        ExitSignals again; // a new listener after the first has gone
        EXPECT_TRUE(again.IsListening());
    }
    sigaction(SIGHUP, &before, nullptr);
}

} // namespace
