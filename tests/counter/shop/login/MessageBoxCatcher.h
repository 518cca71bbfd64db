#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>

// Answers every message box that the code under test shows while this object lives: each one is recorded
// and closed with its first button, so no test waits for a hand on the keyboard.
class MessageBoxCatcher final
{
public:
    struct Box
    {
        QMessageBox::Icon icon;
        QString caption;
        QString text;
    };

    MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const QList<Box>& Boxes() const { return m_boxes; }

private:
    QTimer m_timer;
    QList<Box> m_boxes;
};
