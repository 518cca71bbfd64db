#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QTcpServer>

#include "tests/seat/app/startup/TestDesktop.h"
#include "tests/support/TempProgramFolder.h"

class ProgramProcess;

// The built seat program on a desktop of the test's own (X server, window manager and compositing manager,
// so that the seat casts its shadows), in a program folder with the skin pictures and a set.ini that names
// `counter`, a loopback server standing in for the counter. Skipped, with the reason, where the desktop's
// programs are not installed.
class SeatOnTestDesktop : public ::testing::Test
{
protected:
    void SetUp() override;

    // A start of the seat program on the test's desktop.
    std::unique_ptr<ProgramProcess> StartSeat();

    TestDesktop desktop;
    TempProgramFolder folder;
    QTcpServer counter;
};
