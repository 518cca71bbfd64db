#include "platform/widgets/WaitWithEvents.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

TEST(WaitWithEventsTest, ReturnsAfterTheTimeWhileEventsKeepRunning)
{
    // The wait is long beside the ticks, so that a busy machine's late wake-ups still leave room for several.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&ticks] { ++ticks; });
    ticker.start(5);
    QElapsedTimer elapsed;
    elapsed.start();
    WaitWithEvents(300);
    const qint64 waited = elapsed.elapsed();
    EXPECT_GE(waited, 300);
    EXPECT_LT(waited, 3000);
    EXPECT_GE(ticks, 3);
}

TEST(WaitWithEventsTest, NestedWaitsEachLastTheirOwnTime)
{
    // A handler that waits inside another wait (an announcement started during one) is served in turn.
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 innerEnded = -1;
    QObject context;
    QTimer::singleShot(10, &context, [&] {
        WaitWithEvents(60);
        innerEnded = elapsed.elapsed();
    });
    WaitWithEvents(30);
    EXPECT_GE(innerEnded, 70);
    EXPECT_GE(elapsed.elapsed(), innerEnded);
}

TEST(WaitWithEventsTest, ZeroOrNegativeReturnsAtOnce)
{
    bool ran = false;
    QObject context;
    QTimer::singleShot(0, &context, [&ran] { ran = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    WaitWithEvents(0);
    WaitWithEvents(-5);
    EXPECT_LT(elapsed.elapsed(), 2000);
    EXPECT_FALSE(ran); // no events were handled
    WaitWithEvents(1);
    EXPECT_TRUE(ran);
}

// Asked to end inside nested waits with a modal window over them: the window is cancelled, both waits
// return at once, later waits do not wait, and the call after the waits runs once they have unwound. The
// waits are long, so that "at once" stands far apart from their time even on a busy machine.
TEST(WaitWithEventsTest, EndingUnwindsTheWaitsThenRunsTheCallAfterThem)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QStringList order;
    int dialogResult = -1;
    QObject context;
    QTimer::singleShot(10, &context, [&] {
        QTimer::singleShot(10, &context, [&] {
            QTimer::singleShot(20, &context, [&] {
                EndAllWaits();
                AfterWaits([&] { order << QStringLiteral("after"); });
                EXPECT_TRUE(order.isEmpty()) << "not while a wait is on the stack";
            });
            QDialog dialog;
            dialogResult = dialog.exec();
            order << QStringLiteral("dialog");
        });
        WaitWithEvents(30000);
        order << QStringLiteral("inner");
    });
    WaitWithEvents(30000);
    order << QStringLiteral("outer");
    EXPECT_TRUE(WaitsEnding());
    WaitWithEvents(30000);
    EXPECT_LT(elapsed.elapsed(), 10000) << "the waits ended at once, not when their time was up";
    EXPECT_EQ(dialogResult, QDialog::Rejected);
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (QStringList{"dialog", "inner", "outer", "after"}));

    ResumeWaits();
    elapsed.restart();
    WaitWithEvents(30);
    EXPECT_GE(elapsed.elapsed(), 30) << "a new run waits again";
}
