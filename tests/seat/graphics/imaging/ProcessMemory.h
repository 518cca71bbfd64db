#pragma once

#include <cstdint>

// The memory of this process as the kernel counts it, for checks that a piece of work stays within a budget.
// Peak and resident sizes in bytes, from /proc/self/status.
int64_t ResidentMemoryBytes();
int64_t PeakMemoryBytes();
// Starts the peak afresh at the present resident size, the allocator's free pages given back first. False where the
// kernel does not allow it; the peak then still holds the highest size since the process started.
bool ResetPeakMemory();
