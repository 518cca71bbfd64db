#pragma once

#include <QString>
#include <QStringList>

// The page number on the seat's command line: the first argument after the program, read as its leading
// number; 0 when there is none.
int PageFromArguments(const QStringList& arguments);

// The PC's host name: the seat's name at the counter.
QString SeatHostName();
