#pragma once

#include <QDateTime>

// Where the programs get the local time from; tests put a clock of their own in its place.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime Now() const override;
};
