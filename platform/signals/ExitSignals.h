#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C in a terminal) as a Qt signal on the thread that
// made the object, so that the program ends through its own exit instead of dying in the middle of a
// write. The handler only puts the signal's number into a pipe, which a QSocketNotifier reads. While the
// object lives the three signals no longer end the process by themselves; one object at a time (a second
// one stays deaf and says so in the log). The handlers found at construction come back at destruction.
class ExitSignals final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExitSignals)

public:
    explicit ExitSignals(QObject* parent = nullptr);
    ~ExitSignals() override;

    // False when the handlers could not be installed (no pipe, or another object holds them).
    bool IsListening() const { return m_notifier != nullptr; }

signals:
    // Once per signal received, in order, on the object's thread.
    void ExitRequested(int signalNumber);

private:
    void ReadPipe();

    QSocketNotifier* m_notifier = nullptr;
};
