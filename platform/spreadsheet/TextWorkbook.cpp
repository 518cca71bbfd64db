#include "platform/spreadsheet/TextWorkbook.h"

#include <cstdio>

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

void TextWorkbook::Write(int row, int column, const QString& text)
{
    m_cells.append({row, column, text});
}

namespace {

// Writes the cells into a new file at `path`; false when any of it failed.
bool WriteFile(const QByteArray& path, const auto& cells)
{
    lxw_workbook* workbook = workbook_new(path.constData());
    if (workbook == nullptr)
        return false;
    bool ok = true;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* text = workbook_add_format(workbook);
    if (sheet == nullptr || text == nullptr) {
        ok = false;
    } else {
        format_set_num_format(text, "@");
        for (const auto& cell : cells) {
            const QByteArray utf8 = cell.text.toUtf8();
            if (worksheet_write_string(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column), utf8.constData(), text) !=
                LXW_NO_ERROR) {
                ok = false;
                break;
            }
        }
    }
    // Closing writes the file; it also frees the workbook after a failure.
    return workbook_close(workbook) == LXW_NO_ERROR && ok;
}

} // namespace

TextWorkbook::SaveError TextWorkbook::SaveAs(const QString& path) const
{
    const QFileInfo target(path);
    // A name in the target's folder that nobody else uses; libxlsxwriter writes the file there itself.
    QTemporaryFile reserved(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.xlsx").arg(target.completeBaseName())));
    reserved.setAutoRemove(false);
    if (!reserved.open())
        return SaveError::Write;
    const QString temporary = reserved.fileName();
    reserved.close();

    if (!WriteFile(QFile::encodeName(temporary), m_cells)) {
        QFile::remove(temporary);
        return SaveError::Write;
    }
    // rename(2) puts the new file in the target's place in one step, replacing it.
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temporary);
        return SaveError::Replace;
    }
    return SaveError::None;
}
