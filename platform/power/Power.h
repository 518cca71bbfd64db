#pragma once

// Restarts or shuts down this PC at once, forcing the running programs to close. Neither call asks anyone
// or reports a result: a PC that refuses simply goes on running.
class Power
{
public:
    virtual ~Power() = default;
    virtual void Reboot() = 0;
    virtual void PowerOff() = 0;
};
