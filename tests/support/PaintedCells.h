#pragma once

#include <QList>
#include <QStringList>

class QTreeView;

// The cells (top-level rows) of the columns titled `titles` that the list does not paint whole: the text the
// view draws, elided to the part of its column that lies inside the viewport less the item's margins and
// icon, differs from the cell's text. Each as "title row: text -> painted"; a title the list lacks is named
// too. Empty when the list paints every one whole. Only meaningful once the list is shown and laid out.
QStringList CutCells(const QTreeView& list, const QStringList& titles);

// The same for lists without titles: the cells of the columns numbered `columns`, as "#column row: ...".
QStringList CutCellsOfColumns(const QTreeView& list, const QList<int>& columns);
