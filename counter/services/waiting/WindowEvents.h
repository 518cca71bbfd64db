#pragma once

// The two ways the services let window events run while they work or wait: announcements, syntheses and
// the tray notice are re-entered by timer ticks, seat messages and clicks through them. Tests put a fake
// in their place, so that nothing really waits. Window thread only.
class WindowEvents
{
public:
    virtual ~WindowEvents() = default;

    // Runs the window events that are pending now, once.
    virtual void ProcessPending() = 0;
    // Waits at least `milliseconds` while window events keep running; 0 or less returns at once, and so
    // does every wait once the program is ending.
    virtual void WaitWithEvents(int milliseconds) = 0;
    // True once the program is ending: a loop that waits leaves at its next step and starts nothing new.
    virtual bool Ending() const { return false; }
};
