#pragma once

#include <QString>

// The back office's program-wide state, one object made in main and handed to who needs it.
struct ManagerState
{
    int userId = 0; // BackOfficeUserId: the logged-in user's ID; 0 until a login
    QString token;  // BackOfficeToken: empty while nobody is logged in; kept in memory only
};
