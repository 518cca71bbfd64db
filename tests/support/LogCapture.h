#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Catches what the program logs through Qt (qDebug, qWarning, ...) for as long as it lives, so that a test can
// check what was written, or what must never be (keys, passwords). One at a time.
class LogCapture final
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages caught so far, one a line.
    QString All() const;
    // The warnings (qWarning) among them, in order.
    QStringList Warnings() const;

private:
    QtMessageHandler m_previous = nullptr;
};
