#pragma once

#include <QString>

// `qx` of `user`: which programs a staff member may log in to.
enum class UserRights : int {
    BothPrograms = 1,
    ManagerOnly = 2,
    CounterOnly = 3,
};

// A row of `user`: a staff member. Only tools/setup creates users.
struct UserRecord
{
    int ID = 0;
    QString nam; // login name
    QString pas; // PasswordHash of the password
    UserRights qx = UserRights::BothPrograms;
    QString log; // LoginToken of the latest counter login
};
