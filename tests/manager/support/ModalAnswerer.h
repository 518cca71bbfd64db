#pragma once

#include <functional>

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>

// Answers the modal windows that the code under test opens while this object lives. Every message box is
// recorded and answered with the next queued button (its first button when none is queued); any other modal
// window goes to the next queued handler, which looks at it and closes it.
class ModalAnswerer final
{
public:
    struct Box
    {
        QMessageBox::Icon icon;
        QString text;
    };

    ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    void QueueButton(QMessageBox::StandardButton button) { m_buttons.append(Answer{button, {}}); }
    // As above, after `whileOpen` ran with the box still up (what others do meanwhile).
    void QueueButton(QMessageBox::StandardButton button, std::function<void()> whileOpen)
    {
        m_buttons.append(Answer{button, std::move(whileOpen)});
    }
    void QueueWindow(std::function<void(QWidget*)> handler)
    {
        m_windows.append(std::move(handler));
        m_handled = nullptr; // a new window may live where the last one did
    }

    const QList<Box>& Boxes() const { return m_boxes; }
    // The texts of the boxes shown, in order.
    QStringList Texts() const;
    void Clear() { m_boxes.clear(); }

private:
    void Poll();

    QTimer m_timer;
    QList<Box> m_boxes;
    struct Answer
    {
        QMessageBox::StandardButton button;
        std::function<void()> whileOpen;
    };
    QList<Answer> m_buttons;
    QList<std::function<void(QWidget*)>> m_windows;
    QWidget* m_handled = nullptr;
};
