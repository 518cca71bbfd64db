#pragma once

#include <QString>

class QTreeWidget;
class QWidget;
class TextWorkbook;

// The workbook of a list as it shows now: row 1 the column titles, then the rows in order, one sheet column per
// list column ("a" to "z"); a list without rows gives an empty sheet. With a `tagRole` (the goods list's), column
// "a" of each row holds the word of the goods tag kept under that item data role (热销, 推荐, 新品) or nothing.
void FillListWorkbook(TextWorkbook& workbook, const QTreeWidget& list, int tagRole = -1);

// Saves the list at `path`: asks before replacing an existing file, and reports a workbook that could not be
// written or could not take the old file's place (which then stays whole). True when it was saved.
bool ExportListToFile(QWidget* owner, const QTreeWidget& list, const QString& path, int tagRole = -1);

// Lets the staff choose the file, then ExportListToFile. Nothing opens the workbook afterwards.
void ExportListToExcel(QWidget* owner, const QTreeWidget& list, int tagRole = -1);
