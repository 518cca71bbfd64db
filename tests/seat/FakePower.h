#pragma once

#include "platform/power/Power.h"

// Counts the restarts and shutdowns asked for; nothing is restarted.
class FakePower final : public Power
{
public:
    void Reboot() override { ++reboots; }
    void PowerOff() override { ++powerOffs; }

    int reboots = 0;
    int powerOffs = 0;
};
