#pragma once

#include <functional>

#include <QString>

#include "seat/app/pages/SeatMessage.h"

// Shows a message box of the seat ("信息：", task-modal). Tests put a recorder in its place.
using SeatMessageSink = std::function<void(SeatMessageIcon icon, const QString& text)>;

// The default sink: a real message box over `owner`.
SeatMessageSink MessageBoxSink(class QWidget* owner);
