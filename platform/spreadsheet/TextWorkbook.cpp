#include "platform/spreadsheet/TextWorkbook.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QXmlStreamReader>

#include "common/files/CheckedSaveFile.h"
#include "platform/spreadsheet/ZipMembers.h"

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

// libxlsxwriter does not notice when its own working files fill the disk: it then zips what they hold and
// reports success. Every XML part of the file read back must be complete.
bool IsWholeWorkbook(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zip = file.readAll();
    const QStringList names = ZipMembers::Names(zip);
    if (names.isEmpty())
        return false;
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
            continue;
        QXmlStreamReader xml(ZipMembers::Member(zip, name));
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            return false;
    }
    return true;
}

} // namespace

TextWorkbook::SaveError TextWorkbook::SaveAs(const QString& path) const
{
    // libxlsxwriter writes the file itself, under the save file's temporary name; the save file gives it the
    // mode and puts it in place once it is known whole.
    CheckedSaveFile file(path);
    if (!file.Open())
        return SaveError::Write;
    if (!WriteFile(QFile::encodeName(file.TemporaryPath()), m_cells) || !IsWholeWorkbook(file.TemporaryPath())) {
        file.Cancel();
        return SaveError::Write;
    }
    if (!file.Commit())
        return file.RenameFailed() ? SaveError::Replace : SaveError::Write;
    return SaveError::None;
}
