#pragma once

#include "seat/app/startup/SeatProgram.h"

class Clock;
class FakePower;
class TempProgramFolder;
class TestCounter;

// The options of a whole seat program in `folder`, whose set.ini it writes to name `counter`: seat PC01,
// its own instance name, no tray icon, no message boxes, the fake power layer and `clock`. Tests change
// what they need after.
SeatProgramOptions TestSeatOptions(const TempProgramFolder& folder,
                                   const TestCounter& counter,
                                   FakePower& power,
                                   const Clock& clock);
