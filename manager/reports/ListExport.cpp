#include "manager/reports/ListExport.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTreeWidget>

#include "common/files/FileBaseName.h"
#include "platform/spreadsheet/TextWorkbook.h"
#include "platform/widgets/MessageBox.h"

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
    const int columns = qMin(list.columnCount(), kMaxColumns);
    const QTreeWidgetItem* header = list.headerItem();
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        for (int column = 0; column < columns; ++column) {
            if (row == 0)
                workbook.Write(0, column, header->text(column));
            const QString text =
                tagRole >= 0 && column == 0 ? TagWord(item->data(0, tagRole).toInt()) : item->text(column);
            workbook.Write(row + 1, column, text);
        }
    }
}

bool ExportListToFile(QWidget* owner, const QTreeWidget& list, const QString& path, int tagRole)
{
    if (QFileInfo::exists(path)) {
        const QString question = FileBaseName(path) + QStringLiteral(".xlsx 已存在.\r\n要替换它吗?");
        if (ShowMessageBox(owner, QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return false;
    }
    TextWorkbook workbook;
    FillListWorkbook(workbook, list, tagRole);
    switch (workbook.SaveAs(path)) {
    case TextWorkbook::SaveError::None:
        return true;
    case TextWorkbook::SaveError::Write:
        ShowMessageBox(owner, QMessageBox::Critical, QStringLiteral("导出失败!文件无法写入!"));
        return false;
    case TextWorkbook::SaveError::Replace:
        ShowMessageBox(owner, QMessageBox::Critical, QStringLiteral("替换失败!文件可能被占用!"));
        return false;
    }
    return false;
}

void ExportListToExcel(QWidget* owner, const QTreeWidget& list, int tagRole)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Excel文件(*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // The question about an existing file is our own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ExportListToFile(owner, list, dialog.selectedFiles().constFirst(), tagRole);
}
