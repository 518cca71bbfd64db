/*
 * Every 2 ms, on the event loop, looks for the application's active modal widget and answers it. A
 * message box is recorded, then clicked with the next queued button. Any other modal window goes
 * to the next queued handler, once. Answers come only while the code under test runs an event
 * loop, as a modal exec() does.
 */
#include "tests/manager/support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>

ModalAnswerer::ModalAnswerer()
{
    // The timer is also the connection's context object, so the connection ends when the member
    // timer is destroyed.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Poll(); });
    m_timer.start(2);
}

QStringList ModalAnswerer::Texts() const
{
    QStringList texts;
    for (const Box& box : m_boxes)
        texts.append(box.text);
    return texts;
}

void ModalAnswerer::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // Clearing m_handled when nothing modal is shown lets a later window at the same address reach
    // a handler.
    if (modal == nullptr || !modal->isVisible()) {
        m_handled = nullptr;
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // A box with no buttons yet is left for a later tick.
        if (box->buttons().isEmpty())
            return;
        m_boxes.append({box->icon(), box->text()});
        QAbstractButton* button = box->buttons().constFirst();
        if (!m_buttons.isEmpty()) {
            const Answer answer = m_buttons.takeFirst();
            if (answer.whileOpen)
                answer.whileOpen();
            // If the box lacks the queued button, its first button is clicked instead.
            if (QAbstractButton* queued = box->button(answer.button))
                button = queued;
        }
        button->click();
        return;
    }
    // A window is handed to its handler once; the handler may open boxes of its own meanwhile.
    if (modal == m_handled || m_windows.isEmpty())
        return;
    m_handled = modal;
    const auto handler = m_windows.takeFirst();
    handler(modal);
}
