#pragma once

#include <utility>

#include <QList>
#include <QString>

class QTreeView;

// How one column of a list is sized.
struct ColumnRule
{
    enum class Kind {
        AtLeast, // `pixels` wide, or wider where its title, its cells or `sample` need it; 0 hides it
        Stretch, // the list's width minus `pixels`, but never so wide that the other columns leave the view
        Fit,     // as wide as its title, its cells and `sample` need
    };
    int column = 0;
    Kind kind = Kind::Fit;
    int pixels = 0;
    QString sample; // the widest value the column must show whole (a barcode, a date and time)

    static ColumnRule AtLeast(int column, int width, QString sample = {})
    {
        return {column, Kind::AtLeast, width, std::move(sample)};
    }
    static ColumnRule Stretch(int column, int reserve) { return {column, Kind::Stretch, reserve, {}}; }
    static ColumnRule Fit(int column, QString sample = {}) { return {column, Kind::Fit, 0, std::move(sample)}; }
};

// Samples of the values whose cells must never be cut with "…".
namespace ColumnSample {
inline const QString Barcode = QStringLiteral("6920152400012");         // 13 digits
inline const QString DateTime = QStringLiteral("2026-12-31 23:59:59");  // as FormatDateTime writes it
inline const QString OrderNumber = QStringLiteral("20261231235959999"); // date, time and a counter
inline const QString Amount = QStringLiteral("99999.99");
inline const QString IpAddress = QStringLiteral("255.255.255.255");
inline const QString PlainDateTime = QStringLiteral("2026年12月31日23时59分59秒"); // the plain date text
} // namespace ColumnSample

// Whether the list keeps the width its layout gives it, or asks its layout for at least the width of its
// columns (a small list in a dialog whose columns must show whole).
enum class ListWidth {
    AsLaidOut,
    AtLeastColumns,
};

// Keeps the columns of `list` by `rules` from now on, replacing rules given before: at once, whenever the
// list is shown or changes size, and whenever its rows change (once per burst of changes). Columns without a
// rule keep what they have. The keeper lives as long as the list. Window thread only.
void KeepColumnRules(QTreeView* list, QList<ColumnRule> rules, ListWidth width = ListWidth::AsLaidOut);
