#pragma once

#include <QString>
#include <QTime>

// `type` of `msg`.
enum class AnnouncementKind : int {
    Common = 0,
    Timed = 1,
};

// `class` of `msg`.
enum class AnnouncementContent : int {
    TextOnly = 0,
    TextWithSound = 1,
};

// A row of `msg`: a common or timed broadcast.
struct AnnouncementRecord
{
    int ID = 0;
    AnnouncementKind type = AnnouncementKind::Common;
    AnnouncementContent class_ = AnnouncementContent::TextOnly;
    QString tex; // the text to speak, or the remark of a sound announcement
    QString url; // the sound file of a sound announcement
    QTime tim;   // time of day of a timed one (seconds 0); invalid for a common one
};
