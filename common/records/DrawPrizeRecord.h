#pragma once

#include <QString>

// A row of `gift_d`: one prize line of a timed draw.
struct DrawPrizeRecord
{
    int ID = 0;
    int did = 0;  // `gift_x.ID`
    QString jx;   // prize level name
    int me = 0;   // number of winners
    int jlsl = 0; // quantity per winner
    int jpid = 0; // `goods.ID` of the prize
};
