#include "tests/seat/graphics/imaging/ProcessMemory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace {

int64_t StatusField(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == name) {
            int64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

} // namespace

int64_t ResidentMemoryBytes()
{
    return StatusField("VmRSS:");
}

int64_t PeakMemoryBytes()
{
    return StatusField("VmHWM:");
}

bool ResetPeakMemory()
{
    // Hand the allocator's free pages back first, so that what comes next is counted when it takes memory
    // again, not hidden in pages an earlier piece of work left resident.
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}
