#pragma once

#include <QDateTime>
#include <QString>

// `class` of `call`: what a seat asked for, or a chat line.
enum class CallClass : int {
    CallAdmin = 0,
    CallTechnician = 1,
    CallWaiter = 2,
    ShoppingOrder = 3,
    SongRequest = 4,
    TextMessage = 5,
};

// A row of `call`: a seat request or a chat line; never deleted. The flags only go from 0 to 1.
struct CallRecord
{
    int ID = 0;
    QString ip; // the seat's address; joins `computer.ip`
    CallClass class_ = CallClass::CallAdmin;
    QDateTime tim;
    QString note;         // the customer's text, order remark, song greeting or the counter's chat text
    bool offline = false; // the seat's connection closed since the row was stored
    bool read = false;    // handled
    bool server = false;  // a chat line the counter sent
    bool sond = false;    // announced by speech
};
