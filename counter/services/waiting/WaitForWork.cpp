#include "counter/services/waiting/WaitForWork.h"

#include <chrono>
#include <future>
#include <thread>

#include "counter/services/waiting/WindowEvents.h"

namespace {

// How long the window thread stands still between two rounds of window events.
constexpr std::chrono::milliseconds EventsPeriod(10);

} // namespace

std::optional<int> WaitForWork(WindowEvents& events, std::function<int()> work)
{
    std::packaged_task<int()> task(std::move(work));
    std::future<int> result = task.get_future();
    // Detached: a work that outlasts the program must not hold its end. The task's shared state keeps the
    // result alive for whichever side finishes last.
    std::thread(std::move(task)).detach();
    while (result.wait_for(EventsPeriod) != std::future_status::ready) {
        events.ProcessPending();
        if (events.Ending())
            return std::nullopt;
    }
    return result.get();
}
