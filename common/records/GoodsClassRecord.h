#pragma once

#include <QString>

// A row of `goodsclass`; the classes come with the database and no program writes them.
struct GoodsClassRecord
{
    int ID = 0;
    QString nam;
};
