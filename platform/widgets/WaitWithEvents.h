#pragma once

// Waits at least `milliseconds` while the window events of the calling thread keep running (painting,
// clicks, timers, seat messages), so a handler that waits inside may be re-entered. 0 or less returns at
// once, and the wait ends early when the application quits. Widgets that may be destroyed during the
// wait must be held in a QPointer by the caller.
void WaitWithEvents(int milliseconds);
