#include "platform/widgets/WorkbookExport.h"

#include <QFileDialog>
#include <QFileInfo>

#include "common/files/HeldDatabaseFiles.h"
#include "platform/spreadsheet/TextWorkbook.h"
#include "platform/widgets/MessageBox.h"

QString AskWorkbookPath(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Excel文件(*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // The question about an existing file is our own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool SaveWorkbookAsking(QWidget* owner, const TextWorkbook& workbook, const QString& path)
{
    // The name as it will be replaced: a typed "data.db" keeps its suffix, so the base name and ".xlsx"
    // would name another file than the one at stake.
    const QString name = QFileInfo(path).fileName();
    if (IsHeldDatabaseFile(path)) {
        ShowMessageBox(owner, QMessageBox::Warning, QStringLiteral("不能保存为数据文件%1!请换一个文件名!").arg(name));
        return false;
    }
    if (QFileInfo::exists(path)) {
        const QString question = name + QStringLiteral(" 已存在.\r\n要替换它吗?");
        if (ShowMessageBox(owner, QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return false;
    }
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
