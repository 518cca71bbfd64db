#pragma once

#include <QTime>

// A row of `gift_x`: a timed draw.
struct TimedDrawRecord
{
    int ID = 0;
    QTime tim; // time of day (hour and minute used)
};
