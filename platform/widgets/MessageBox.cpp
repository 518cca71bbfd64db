#include "platform/widgets/MessageBox.h"

#include <QPointer>

QMessageBox* NewMessageBox(QWidget* owner,
                           QMessageBox::Icon icon,
                           const QString& text,
                           QMessageBox::StandardButtons buttons,
                           const QString& caption)
{
    auto* box = new QMessageBox(icon, caption.isEmpty() ? QStringLiteral("信息：") : caption, text, buttons, owner);
    // Task-modal: without an owner the box still blocks every window of the program.
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

QMessageBox::StandardButton RunMessageBox(QMessageBox* box)
{
    // The owner may be destroyed by an event handled while the box is up, and the box with it.
    const QPointer<QMessageBox> guard(box);
    const int result = box->exec();
    if (guard.isNull())
        return QMessageBox::NoButton;
    delete box;
    return static_cast<QMessageBox::StandardButton>(result);
}

QMessageBox::StandardButton ShowMessageBox(QWidget* owner,
                                           QMessageBox::Icon icon,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           const QString& caption)
{
    return RunMessageBox(NewMessageBox(owner, icon, text, buttons, caption));
}
