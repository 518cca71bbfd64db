/*
 * Forwards each WindowEvents call to the platform's free functions.
 */
#include "counter/services/waiting/QtWindowEvents.h"

#include "platform/widgets/WaitWithEvents.h"

void QtWindowEvents::ProcessPending()
{
    ProcessPendingEvents();
}

// The leading :: reaches the global WaitWithEvents and not this member, which would call itself.
void QtWindowEvents::WaitWithEvents(int milliseconds)
{
    ::WaitWithEvents(milliseconds);
}

bool QtWindowEvents::Ending() const
{
    return WaitsEnding();
}
