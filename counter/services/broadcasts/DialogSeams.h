#pragma once

#include <functional>

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QMenu;
class QPoint;
class QWidget;

// What the broadcast and song pages show the staff beyond their own widgets: message boxes, the database
// error box, pop-up menus and the file and folder choosers. Tests put recording ones in place; an unset
// member is the real one.
struct DialogSeams
{
    using MessageBox = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)>;

    MessageBox messageBox;
    // A Yes/No question whose buttons carry the two texts ("收钱了" / "没收钱").
    std::function<QMessageBox::StandardButton(
        QMessageBox::Icon icon, const QString& text, const QString& yesText, const QString& noText)>
        askYesNo;
    std::function<void()> showDbError;
    std::function<void(QMenu& menu, const QPoint& globalPos)> popup;
    // The open-file dialog with the sound filter; an empty list when cancelled.
    std::function<QStringList(const QString& title, bool severalFiles)> chooseFiles;
    // BrowseForFolder with its default title; empty when cancelled.
    std::function<QString()> chooseFolder;
};

// The seams with every unset member filled by the real one, owned by `owner`. Whatever dialog chose them, the
// files handed on never include one of the open database: those are refused with a message box.
DialogSeams WithRealDialogs(DialogSeams seams, QWidget* owner);

// The filter of the main window's common dialog 通用对话框1.
QString SoundFileFilter();
