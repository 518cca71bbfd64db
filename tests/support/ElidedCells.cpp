/*
 * Finds the cells of a QTreeView's top-level rows whose wanted width, as the column's own delegate
 * measures it, is more than the column's width. ElidedCells turns header titles into column
 * numbers and reports titles that have no column; both entry points then hand a column list to
 * Elided, which appends one line per cut cell.
 */
#include "tests/support/ElidedCells.h"

#include <QAbstractItemDelegate>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace {

QStringList Elided(const QTreeView& list, const QList<int>& columns, QStringList elided)
{
    const QAbstractItemModel* model = list.model();
    if (model == nullptr)
        return elided;
    // What the view hands its delegate, so that the delegate's own measure decides.
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.font = list.font();
    const int icon = list.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list);
    option.decorationSize = list.iconSize().isValid() ? list.iconSize() : QSize(icon, icon);
    option.features = QStyleOptionViewItem::HasDisplay;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (const int column : std::as_const(columns)) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            // Empty cells and hidden columns never count as cut.
            if (text.isEmpty() || list.isColumnHidden(column))
                continue;
            int needed = list.itemDelegateForIndex(index)->sizeHint(option, index).width();
            // In column 0 the tree's indentation takes room before the text.
            if (column == 0 && list.rootIsDecorated())
                needed += list.indentation();
            // A cell exactly as wide as its column shows whole; one pixel wider, row 0 of column 2
            // titled Name holding Tea gives "#2 Name 0: Tea".
            if (needed > list.columnWidth(column)) {
                elided << QStringLiteral("#%1 %2 %3: %4")
                              .arg(column)
                              .arg(model->headerData(column, Qt::Horizontal).toString())
                              .arg(row)
                              .arg(text);
            }
        }
    }
    return elided;
}

} // namespace

QStringList ElidedCells(const QTreeView& list, const QStringList& titles)
{
    QStringList missing;
    QList<int> columns;
    const QAbstractItemModel* model = list.model();
    for (const QString& title : titles) {
        int found = -1;
        // The first column whose title matches is taken; with no model, every title is reported
        // missing.
        for (int column = 0; model != nullptr && column < model->columnCount() && found < 0; ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() == title)
                found = column;
        }
        if (found < 0)
            missing << QStringLiteral("no column %1").arg(title);
        else
            columns << found;
    }
    // Lines for missing titles come first, then the cut cells.
    return Elided(list, columns, missing);
}

QStringList ElidedCellsOfColumns(const QTreeView& list, const QList<int>& columns)
{
    return Elided(list, columns, {});
}
