#pragma once

#include <QString>
#include <QUuid>

#include "counter/core/startup/CounterStartup.h"

// What every test of the whole program starts from: an instance name of its own, so that tests running side
// by side never find each other as the running counter, and the seat server on loopback with a port the
// system chooses. The test adds its message box, login and end.
inline StartupSeams ProgramTestSeams(const QString& namePrefix)
{
    StartupSeams seams;
    seams.instanceName = namePrefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
    seams.seatServer.address = QStringLiteral("127.0.0.1");
    seams.seatServer.port = 0;
    return seams;
}
