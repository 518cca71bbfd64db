/*
 * Completes a DialogSeams: each member left empty gets a real dialog bound to the owner. The file
 * chooser, whether supplied or real, is then wrapped so that database files are filtered out
 * before any caller sees the list. SoundFileFilter gives both file dialogs their filter.
 */
#include "counter/services/broadcasts/DialogSeams.h"

#include <utility>

#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "platform/widgets/BrowseForFolder.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/RefuseDatabaseFile.h"
#include "platform/widgets/ShowDbError.h"
#include "platform/widgets/YesNoCaptionHook.h"

QString SoundFileFilter()
{
    return QStringLiteral("声音文件(*.mp3 *.wav);;所有文件(*)");
}

DialogSeams WithRealDialogs(DialogSeams seams, QWidget* owner)
{
    // The lambdas keep a guard, not the raw pointer: once the owner is destroyed the guard reads
    // as null and the dialogs open without a parent.
    const QPointer<QWidget> guarded(owner);
    if (!seams.messageBox)
        seams.messageBox =
            [guarded](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
                return ShowMessageBox(guarded, icon, text, buttons);
            };
    if (!seams.askYesNo)
        seams.askYesNo = [guarded](QMessageBox::Icon icon, const QString& text, const QString& yes, const QString& no) {
            // The question is parented to the owner's top-level window, or to none once the owner
            // is gone.
            return YesNoCaptionHook(yes, no).Ask(guarded ? guarded->window() : nullptr, icon, text);
        };
    if (!seams.showDbError)
        seams.showDbError = [] { ShowDbError(); };
    if (!seams.popup)
        seams.popup = [](QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); };
    if (!seams.chooseFiles)
        seams.chooseFiles = [guarded](const QString& title, bool severalFiles) {
            if (severalFiles)
                return QFileDialog::getOpenFileNames(guarded, title, QString(), SoundFileFilter());
            const QString file = QFileDialog::getOpenFileName(guarded, title, QString(), SoundFileFilter());
            // A cancelled single-file dialog gives an empty string; it becomes an empty list,
            // matching the several-files mode.
            return file.isEmpty() ? QStringList() : QStringList{file};
        };
    if (!seams.chooseFolder)
        seams.chooseFolder = [guarded] { return BrowseForFolder(guarded); };
    // Whatever chose them, the database's files are never handed on: the pages would play or measure them.
    // Pages that hand their seams on wrap them again, which finds nothing more to refuse.
    seams.chooseFiles = [guarded, choose = std::move(seams.chooseFiles)](const QString& title, bool severalFiles) {
        return WithoutDatabaseFiles(guarded, choose(title, severalFiles));
    };
    return seams;
}
