#include "tests/seat/app/TestSeatOptions.h"

#include <QUuid>

#include "tests/seat/FakePower.h"
#include "tests/seat/app/TestCounter.h"
#include "tests/support/TempProgramFolder.h"

SeatProgramOptions TestSeatOptions(const TempProgramFolder& folder,
                                   const TestCounter& counter,
                                   FakePower& power,
                                   const Clock& clock)
{
    folder.WriteFile(QStringLiteral("set.ini"),
                     "[set]\r\nserver=127.0.0.1\r\nport=" + QByteArray::number(counter.Port()) + "\r\n");
    SeatProgramOptions options;
    options.programFolder = folder.Path();
    options.programFile = QStringLiteral("seat");
    options.desktopFolder = folder.FilePath(QStringLiteral("Desktop"));
    options.seatName = QStringLiteral("PC01");
    // A fresh UUID on each call gives two seat programs started in one run different instance
    // captions.
    options.instanceCaption = QStringLiteral("seat-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    options.trayIcon = false;
    options.power = &power;
    options.clock = &clock;
    // Every message is discarded, so no box can block a test.
    options.messages = [](SeatMessageIcon, const QString&) {};
    return options;
}
