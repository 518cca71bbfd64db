#pragma once

#include <cstdint>
#include <random>

// The roll's picks: every pick reseeds the generator from the tick count mixed with a running counter
// (which grows by ((tick + counter) mod 256) + 100 each time), then draws an index from 0 to count - 1
// uniformly. Any index can come up; 0 when there are fewer than two rows.
class RandomPicker final
{
public:
    int Pick(int count);
    // The same with a given tick (the tests' way to see the reseeding).
    int PickAt(std::uint64_t tick, int count);

private:
    std::uint64_t m_counter = 0;
    std::mt19937_64 m_generator;
};
