#pragma once

#include <chrono>
#include <map>
#include <mutex>

#include <QString>

// How much work one address may put on the window thread: a bucket of units per address that refills at a
// steady rate. Work is paid for when it starts and may take the bucket below zero (one large frame); the next
// work of that address then waits until the bucket is above zero again. A seat's hellos, calls and requests
// stay well within it; a peer that floods waits in its own connection while the others go on. Thread-safe.
class AddressBudget final
{
public:
    using Clock = std::chrono::steady_clock;

    // `perSecond` units come back each second, up to `burst`.
    AddressBudget(double perSecond, double burst);

    // Pays `cost` units for `ip` and returns 0 when the address may go on now; otherwise pays nothing and
    // returns how long the address must wait before asking again.
    std::chrono::milliseconds Take(const QString& ip, double cost, Clock::time_point now = Clock::now());

private:
    struct Bucket
    {
        double units = 0;
        Clock::time_point at;
    };

    const double m_perSecond;
    const double m_burst;
    std::mutex m_mutex;
    std::map<QString, Bucket> m_buckets;
};
