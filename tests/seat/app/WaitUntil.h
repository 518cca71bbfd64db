#pragma once

#include <functional>

// Runs the event loop until `done` holds or `timeoutMs` has passed; returns whether it holds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs the event loop for `ms` milliseconds.
void RunEventsFor(int ms);
