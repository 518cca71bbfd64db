#include "counter/core/seatserver/AddressBudget.h"

#include <algorithm>
#include <cmath>

namespace {

// Buckets that are full again are forgotten (a full bucket is what a new address gets) once there are this many.
constexpr std::size_t PruneAbove = 4096;

} // namespace

AddressBudget::AddressBudget(double perSecond, double burst) : m_perSecond(perSecond), m_burst(burst) {}

std::chrono::milliseconds AddressBudget::Take(const QString& ip, double cost, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    if (m_buckets.size() > PruneAbove) {
        std::erase_if(m_buckets, [&](const auto& entry) {
            const double seconds = std::chrono::duration<double>(now - entry.second.at).count();
            return entry.second.units + seconds * m_perSecond >= m_burst;
        });
    }
    const auto [found, added] = m_buckets.try_emplace(ip, Bucket{m_burst, now});
    Bucket& bucket = found->second;
    const double seconds = std::max(0.0, std::chrono::duration<double>(now - bucket.at).count());
    bucket.units = std::min(m_burst, bucket.units + seconds * m_perSecond);
    bucket.at = now;
    if (bucket.units > 0) {
        bucket.units -= cost;
        return std::chrono::milliseconds(0);
    }
    const double wait = (1 - bucket.units) / m_perSecond; // until a whole unit is back
    return std::chrono::milliseconds(std::max<qint64>(1, qint64(std::ceil(wait * 1000))));
}
