/*
 * Draws the roll's indices, each pick reseeding the generator from a millisecond tick and a
 * running counter.
 */
#include "counter/services/draws/RandomPicker.h"

#include <chrono>

int RandomPicker::Pick(int count)
{
    // The steady clock's epoch is arbitrary, so the tick only serves as a changing input, not as a
    // time of day.
    const auto tick = std::chrono::steady_clock::now().time_since_epoch();
    return PickAt(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(tick).count()),
                  count);
}

int RandomPicker::PickAt(std::uint64_t tick, int count)
{
    // Example: counter 0 and tick 1000 give (1000 % 256) + 100 = 232 + 100 = 332; two picks in the
    // same millisecond still get different seeds.
    m_counter += ((tick + m_counter) % 256) + 100;
    m_generator.seed(tick ^ (m_counter * 0x9E3779B97F4A7C15ULL));
    // The counter and seed have already advanced, so even a pick that returns 0 changes the seeds
    // of the ones after it.
    if (count <= 1)
        return 0;
    std::uniform_int_distribution<int> index(0, count - 1);
    return index(m_generator);
}
