#pragma once

#include <QString>

// A row of `music`: one song of the library.
struct SongRecord
{
    int ID = 0;
    QString music; // title: the file name without folder and extension
    QString url;   // full path of the file
    int tim = 0;   // length in whole seconds
};
