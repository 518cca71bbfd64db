#pragma once

#include <chrono>
#include <functional>

// Runs the calling thread's event loop until done() holds or the time is up; true when it holds. Queued
// calls to this thread are delivered as they come, and done() is checked every millisecond.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs the calling thread's event loop for the given time.
void RunEventsFor(std::chrono::milliseconds time);
