#pragma once

#include "counter/services/waiting/WindowEvents.h"

// Window events of the running Qt application; it ends with the program's waits (EndAllWaits).
class QtWindowEvents final : public WindowEvents
{
public:
    void ProcessPending() override;
    void WaitWithEvents(int milliseconds) override;
    bool Ending() const override;
};
