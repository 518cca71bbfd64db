#include "counter/services/waiting/QtWindowEvents.h"

#include <QCoreApplication>

#include "platform/widgets/WaitWithEvents.h"

void QtWindowEvents::ProcessPending()
{
    QCoreApplication::processEvents();
}

void QtWindowEvents::WaitWithEvents(int milliseconds)
{
    ::WaitWithEvents(milliseconds);
}
