#pragma once

#include <QString>

class QWidget;
class TextWorkbook;

// Lets the staff choose where an Excel workbook goes (filter "Excel文件(*.xlsx)", extension "xlsx": a name
// typed with a suffix of its own keeps it); empty when they cancel. Replacing an existing file is asked by
// SaveWorkbookAsking, not by the dialog.
QString AskWorkbookPath(QWidget* owner);

// Saves `workbook` at `path`: refuses the program's open database and SQLite's files beside it (however the
// path names them) with a message, asks before replacing an existing file, naming the very file replaced, and
// reports a workbook that could not be written or could not take the old file's place (which then stays
// whole). True when it was saved.
bool SaveWorkbookAsking(QWidget* owner, const TextWorkbook& workbook, const QString& path);
