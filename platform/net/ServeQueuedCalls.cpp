/*
 * Polls done() once a millisecond, delivering this thread's pending queued calls between polls.
 */
#include "platform/net/ServeQueuedCalls.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QEvent>

void ServeQueuedCallsUntil(const std::function<bool()>& done)
{
    using namespace std::chrono_literals;
    while (!done()) {
        // Without an application object nothing is delivered, and the loop only sleeps and polls.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        std::this_thread::sleep_for(1ms);
    }
}
