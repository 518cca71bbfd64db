/*
 * Reads a query's rows held in memory through a cursor index that Next moves up to the row count.
 * Every typed reader goes through Value, which gives an invalid QVariant past the end, for an
 * unknown name (ColumnIndex's -1) or beyond a short row, so each reader falls back to empty text,
 * 0 or an invalid date-time.
 */
#include "platform/database/RecordSet.h"

#include "common/text/NumberText.h"
#include "platform/database/StoredTime.h"

#include <cmath>

namespace {

// Toward zero, as a whole-number column reads a stored fraction; out of range gives 0.
qint64 Truncated(double value)
{
    // Just under the qint64 maximum of about 9.22e18, so the cast never overflows.
    constexpr double limit = 9.2e18;
    return std::isfinite(value) && std::fabs(value) < limit ? static_cast<qint64>(std::trunc(value)) : 0;
}

} // namespace

RecordSet::RecordSet(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

int RecordSet::ColumnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void RecordSet::Next()
{
    // Stops at the row count, so further calls leave AtEnd true.
    if (m_row < m_rows.size())
        ++m_row;
}

QVariant RecordSet::Value(int column) const
{
    if (AtEnd() || column < 0)
        return {};
    return m_rows.at(m_row).value(column);
}

QString RecordSet::Text(int column) const
{
    const QVariant value = Value(column);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Double:
        return NumberText(value.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

qint64 RecordSet::Integer(int column) const
{
    const QVariant value = Value(column);
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return Truncated(value.toDouble());
    case QMetaType::QString: {
        bool isWhole = false;
        const qint64 whole = value.toString().toLongLong(&isWhole);
        return isWhole ? whole : Truncated(value.toString().toDouble());
    }
    default:
        return 0;
    }
}

double RecordSet::Double(int column) const
{
    const QVariant value = Value(column);
    if (!value.isValid())
        return 0;
    return value.toDouble();
}

QDateTime RecordSet::DateTime(int column) const
{
    return StoredTime::ToDateTime(Text(column));
}

QTime RecordSet::Time(int column) const
{
    return DateTime(column).time();
}
