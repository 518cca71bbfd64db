#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What every file chooser of the programs does with a file of the open database (data.db and its
// companions, however the path names them; see HeldDatabaseFiles.h): nothing but SQLite may open those,
// so the choice is refused with one message naming the file, and the caller goes on as if the staff had
// cancelled. Window thread only.

// The message: "[data.db]是程序的数据文件,不能选择!请选择其他文件!", the files by the names they were
// chosen by.
QString DatabaseFileRefusalText(const QStringList& paths);

// What a file dialog says when its Delete key finds files of the open database or folders that hold one among
// what is selected: "[data.db]是程序的数据文件,不能删除!", "[data]里有程序的数据文件,不能删除!".
QString DatabaseFileDeletionText(const QStringList& files, const QStringList& folders);

// True, once the staff have closed the message box (owned by `owner`), when `path` is a file of the open
// database.
bool RefuseDatabaseFile(QWidget* owner, const QString& path);

// `paths` without the files of the open database; when some were left out, one message box names them all.
QStringList WithoutDatabaseFiles(QWidget* owner, const QStringList& paths);
