#pragma once

#include <QString>

// The open conversation with one seat: who it is and which connection reaches it.
struct ChatSeat
{
    QString ip;
    QString name; // the seat's remark, or its host name when the remark is empty
    int connectionId = 0;
};

// The counter's program-wide state: one object made by main and handed to whoever needs it.
struct CounterState
{
    int currentUserId = 0; // 0 until a staff member has logged in
    int currentShiftId = 0;
    QString currentUserName;
    QString loginToken; // kept by the main window after the login
    ChatSeat chatSeat;
    bool announcementBusy = false;
    bool drawRunning = false; // a prize draw rolls or announces its win; one at a time
};
