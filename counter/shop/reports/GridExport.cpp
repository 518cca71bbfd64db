/*
 * Copies a report grid's cell texts into a workbook and saves it, either at a given path or at a
 * path the staff choose first. An empty choice ends the export and returns false.
 */
#include "counter/shop/reports/GridExport.h"

#include <QTableWidget>

#include "platform/spreadsheet/TextWorkbook.h"
#include "platform/widgets/WorkbookExport.h"

namespace {

constexpr int MaxColumns = 26; // one letter per column

} // namespace

void FillGridWorkbook(TextWorkbook& workbook, const QTableWidget& grid)
{
    // Columns beyond MaxColumns are left out, but every row is written.
    const int columns = qMin(grid.columnCount(), MaxColumns);
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < columns; ++column) {
            const QTableWidgetItem* cell = grid.item(row, column);
            // An empty grid cell has no item, so it is written as an empty string.
            workbook.Write(row, column, cell ? cell->text() : QString());
        }
}

bool ExportGridToFile(QWidget* owner, const QTableWidget& grid, const QString& path)
{
    TextWorkbook workbook;
    FillGridWorkbook(workbook, grid);
    return SaveWorkbookAsking(owner, workbook, path);
}

bool ExportGridToExcel(QWidget* owner, const QTableWidget& grid)
{
    const QString path = AskWorkbookPath(owner);
    return !path.isEmpty() && ExportGridToFile(owner, grid, path);
}
