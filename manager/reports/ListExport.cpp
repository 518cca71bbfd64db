/*
 * Copies a QTreeWidget's header and top-level rows into a TextWorkbook, writing the goods tag as a
 * word when a tag role is given, and saves it through the workbook export helpers.
 */
#include "manager/reports/ListExport.h"

#include <QTreeWidget>

#include "platform/spreadsheet/TextWorkbook.h"
#include "platform/widgets/WorkbookExport.h"

namespace {

constexpr int kMaxColumns = 26; // one letter per column

QString TagWord(int tag)
{
    switch (tag) {
    case 1:
        return QStringLiteral("热销");
    case 2:
        return QStringLiteral("推荐");
    case 3:
        return QStringLiteral("新品");
    default:
        return {};
    }
}

} // namespace

void FillListWorkbook(TextWorkbook& workbook, const QTreeWidget& list, int tagRole)
{
    // Columns past the 26th are dropped; the 12-column goods list keeps all 12.
    const int columns = qMin(list.columnCount(), kMaxColumns);
    const QTreeWidgetItem* header = list.headerItem();
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        for (int column = 0; column < columns; ++column) {
            // The header is written inside the first row's pass, so a list with no rows writes
            // nothing at all.
            if (row == 0)
                workbook.Write(0, column, header->text(column));
            // List row r lands on sheet row r + 1. For example, a tag of 2 under tagRole gives 推荐
            // in column 0, and an unknown tag gives an empty cell.
            const QString text =
                tagRole >= 0 && column == 0 ? TagWord(item->data(0, tagRole).toInt()) : item->text(column);
            workbook.Write(row + 1, column, text);
        }
    }
}

bool ExportListToFile(QWidget* owner, const QTreeWidget& list, const QString& path, int tagRole)
{
    TextWorkbook workbook;
    FillListWorkbook(workbook, list, tagRole);
    return SaveWorkbookAsking(owner, workbook, path);
}

void ExportListToExcel(QWidget* owner, const QTreeWidget& list, int tagRole)
{
    const QString path = AskWorkbookPath(owner);
    if (!path.isEmpty())
        ExportListToFile(owner, list, path, tagRole);
}
