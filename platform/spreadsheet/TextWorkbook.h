#pragma once

#include <QList>
#include <QString>

// A workbook of one sheet whose cells are all texts with the number format "@" (text), so that numbers and
// dates arrive as the lists show them. Cells are collected first and written by SaveAs in one go through a
// CheckedSaveFile: the file is renamed over the target only when it is complete (read back whole), so a
// failed save leaves an existing target whole; a new workbook gets the umask's mode, a replaced one keeps
// the old file's. Any thread, one object per thread.
class TextWorkbook final
{
public:
    enum class SaveError {
        None,
        Write,   // the workbook could not be written (the target is untouched)
        Replace, // it was written, but could not take the target's place (the target is untouched)
    };

    // Row and column count from 0 ("a1" is 0, 0). A cell written twice keeps its last text.
    void Write(int row, int column, const QString& text);
    bool IsEmpty() const { return m_cells.isEmpty(); }

    // Saves the workbook as an .xlsx file at `path`, replacing a file that is there, but never the database
    // this process holds open or SQLite's files beside it (Write, nothing written). An empty workbook is
    // saved with an empty sheet.
    SaveError SaveAs(const QString& path) const;

private:
    struct Cell
    {
        int row;
        int column;
        QString text;
    };
    QList<Cell> m_cells;
};
