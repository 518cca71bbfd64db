#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QTimer>

// Watches the running program from a timer of its own whose step never waits, so that it keeps running
// inside every wait of the program's own steps (an announcement, a roll). `look` is given the milliseconds
// since the watch began, every 10 ms.
class ProgramWatch final
{
public:
    explicit ProgramWatch(std::function<void(qint64 ms)> look);
    ProgramWatch(const ProgramWatch&) = delete;
    ProgramWatch& operator=(const ProgramWatch&) = delete;

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
};
