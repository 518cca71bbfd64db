#pragma once

#include <QString>

// A row of `gift_name`: a prize level name.
struct PrizeLevelRecord
{
    int ID = 0;
    QString nam;
};
