#pragma once

#include <functional>
#include <optional>

class WindowEvents;

// Runs `work` on a thread of its own while window events run on this one, for a call that may block for a
// long time (the network speech service's log-in answers within a minute). Returns the work's result, or
// nothing once the program is ending: then the work finishes unseen on its thread, so it must own
// everything it uses. Window thread only.
std::optional<int> WaitForWork(WindowEvents& events, std::function<int()> work);
