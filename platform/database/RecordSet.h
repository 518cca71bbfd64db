#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rows of one query, read after the statement has been closed. A cursor starts on the first row
// and moves with Next() until AtEnd(). Columns are found by their 0-based index or by name (letter case
// ignored, the first column of that name; a joined query names its columns without the table).
// Values of the current row come back as stored: qint64, double, QString or QByteArray, and an invalid
// QVariant for NULL. The typed readers never fail: NULL, a missing column or a row past the end read as
// empty text, 0 or an invalid date-time.
class RecordSet final
{
public:
    RecordSet() = default;
    RecordSet(QStringList columns, QList<QVariantList> rows);

    int ColumnCount() const { return m_columns.size(); }
    QString ColumnName(int column) const { return m_columns.value(column); }
    // -1 when there is no such column.
    int ColumnIndex(const QString& name) const;
    int RowCount() const { return m_rows.size(); }
    bool IsEmpty() const { return m_rows.isEmpty(); }

    bool AtEnd() const { return m_row >= m_rows.size(); }
    void Next();
    void First() { m_row = 0; }

    QVariant Value(int column) const;
    QVariant Value(const QString& name) const { return Value(ColumnIndex(name)); }
    bool IsNull(int column) const { return !Value(column).isValid(); }
    bool IsNull(const QString& name) const { return IsNull(ColumnIndex(name)); }

    // Numbers as decimal text (reals with at most 13 significant digits); NULL as empty text.
    QString Text(int column) const;
    QString Text(const QString& name) const { return Text(ColumnIndex(name)); }
    // Reals are cut toward zero; a text reads as the number it holds, or 0.
    qint64 Integer(int column) const;
    qint64 Integer(const QString& name) const { return Integer(ColumnIndex(name)); }
    double Double(int column) const;
    double Double(const QString& name) const { return Double(ColumnIndex(name)); }
    // Local time from "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD"; a bare time of day "HH:MM:SS" lies on the
    // zero date 1899-12-30.
    QDateTime DateTime(int column) const;
    QDateTime DateTime(const QString& name) const { return DateTime(ColumnIndex(name)); }
    // The time of day of a bare time or of a date-time.
    QTime Time(int column) const;
    QTime Time(const QString& name) const { return Time(ColumnIndex(name)); }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_row = 0;
};
