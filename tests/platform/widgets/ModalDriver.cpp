/*
 * A QTimer parented to the application polls every 5 ms for the active modal widget. It calls the
 * answer once, then stops and schedules its own deletion.
 */
#include "tests/platform/widgets/ModalDriver.h"

#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void AnswerNextModal(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, started, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        // Polling goes on until a modal appears or 5000 ms have passed. After that the timer is
        // removed without calling `answer`.
        if (modal == nullptr && started->elapsed() < 5000)
            return;
        poll->stop();
        poll->deleteLater();
        if (modal == nullptr)
            return;
        // A failed check inside `answer` must not leave the window up and the test hanging.
        const QPointer<QWidget> guard(modal);
        answer(modal);
        if (guard && guard->isVisible())
            guard->close();
    });
    poll->start(5);
}
