/*
 * Reads the seat's start-up page from the command line and names the seat after its host.
 */
#include "seat/app/startup/SeatStartupArguments.h"

#include <QSysInfo>

#include "common/text/NumberText.h"

int PageFromArguments(const QStringList& arguments)
{
    return arguments.size() < 2 ? 0 : LeadingInt(arguments.at(1));
}

QString SeatHostName()
{
    return QSysInfo::machineHostName();
}
