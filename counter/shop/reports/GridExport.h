#pragma once

#include <QString>

class QTableWidget;
class QWidget;
class TextWorkbook;

// The workbook of a report grid as it shows now: grid row i to sheet row i + 1 (headings and totals
// included), columns "a" onwards, every cell its text.
void FillGridWorkbook(TextWorkbook& workbook, const QTableWidget& grid);
// Saves the grid at `path` with the replace question; true when it was saved.
bool ExportGridToFile(QWidget* owner, const QTableWidget& grid, const QString& path);
// Lets the staff choose the file, then ExportGridToFile. Nothing opens the workbook afterwards.
bool ExportGridToExcel(QWidget* owner, const QTableWidget& grid);
