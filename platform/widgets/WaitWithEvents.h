#pragma once

#include <functional>

// Waits at least `milliseconds` while the window events of the calling thread keep running (painting,
// clicks, timers, seat messages), so a handler that waits inside may be re-entered. 0 or less returns at
// once, and the wait ends early when the application quits or the waits are ending (EndAllWaits). Widgets
// that may be destroyed during the wait must be held in a QPointer by the caller. Window thread only.
void WaitWithEvents(int milliseconds);
// Runs the window events that are pending now, once; it counts as a wait for AfterWaits.
void ProcessPendingEvents();

// The program is ending: the waits running now return as soon as control is back in them, every later one
// returns at once, and loops that wait ask WaitsEnding to leave. While a wait runs, the modal windows over
// it close too (as if cancelled), since nothing else could unwind the wait beneath them.
void EndAllWaits();
bool WaitsEnding();
// Runs `then` once no wait is on the window thread's stack: at once when none is, else from the event loop
// after the outermost wait has returned, so that the work that waited unwinds first.
void AfterWaits(std::function<void()> then);
// A new run in the same process (a test that builds a second program): waits wait again. Drops a pending
// AfterWaits.
void ResumeWaits();
