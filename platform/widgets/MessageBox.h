#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// A new message box as the programs show them: task-modal, with the caption "信息：" when `caption` is
// empty. Run it with RunMessageBox.
QMessageBox* NewMessageBox(QWidget* owner,
                           QMessageBox::Icon icon,
                           const QString& text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           const QString& caption = {});

// Shows the box until it is closed, deletes it and returns the button pressed. Window events keep running
// meanwhile; when the box goes away with its owner during that time the result is NoButton.
QMessageBox::StandardButton RunMessageBox(QMessageBox* box);

// NewMessageBox and RunMessageBox in one.
QMessageBox::StandardButton ShowMessageBox(QWidget* owner,
                                           QMessageBox::Icon icon,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           const QString& caption = {});
