#pragma once

#include <QList>
#include <QStringList>

class QTreeView;

// The cells of the columns titled `titles` (top-level rows) that the list shows cut with "…" (their text,
// icon and margins wider than the column), as "title row: text"; a title the list lacks is named too.
// Empty when every one shows whole.
QStringList ElidedCells(const QTreeView& list, const QStringList& titles);

// The same for lists without titles: the cells of the columns numbered `columns`, as "#column row: text".
QStringList ElidedCellsOfColumns(const QTreeView& list, const QList<int>& columns);
