/*
 * Builds the default message sink, which shows a message box over the seat window.
 */
#include "seat/app/pages/SeatWindowOptions.h"

#include <QPointer>
#include <QWidget>

#include "platform/widgets/MessageBox.h"

SeatMessageSink MessageBoxSink(QWidget* owner)
{
    // The QPointer becomes null if the owner is deleted, so a box shown afterwards gets no parent
    // instead of a dangling pointer.
    QPointer<QWidget> guard(owner);
    return [guard](SeatMessageIcon icon, const QString& text) {
        ShowMessageBox(
            guard.data(), icon == SeatMessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information, text);
    };
}
