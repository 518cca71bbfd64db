/*
 * Every 2 ms, if the active modal widget is a message box with buttons, records its icon, caption
 * and text and clicks its first button.
 */
#include "tests/counter/shop/login/MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>

MessageBoxCatcher::MessageBoxCatcher()
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->buttons().isEmpty())
            return;
        m_boxes.append({box->icon(), box->windowTitle(), box->text()});
        box->buttons().constFirst()->click();
    });
    m_timer.start(2);
}
