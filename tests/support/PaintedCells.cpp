#include "tests/support/PaintedCells.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QtMath>

namespace {

QStringList Cut(const QTreeView& list, const QList<int>& columns, QStringList cut)
{
    const QAbstractItemModel* model = list.model();
    if (model == nullptr)
        return cut;
    // What the view hands its delegate, so that the delegate's own measure of margins and icon decides.
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.font = list.font();
    const int icon = list.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list);
    option.decorationSize = list.iconSize().isValid() ? list.iconSize() : QSize(icon, icon);
    option.features = QStyleOptionViewItem::HasDisplay;
    const int viewport = list.viewport()->width();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (const int column : std::as_const(columns)) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            QString painted;
            if (!list.isColumnHidden(column)) {
                const QFont font =
                    index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : list.font();
                // The text's own width, in fractions of a pixel as the style lays it out.
                const qreal width = QFontMetricsF(font).horizontalAdvance(text);
                // Margins and icon: what the delegate asks for besides the text, which it rounds up to whole pixels.
                int overhead = list.itemDelegateForIndex(index)->sizeHint(option, index).width() - qCeil(width);
                if (column == 0 && list.rootIsDecorated())
                    overhead += list.indentation();
                // The column as far as the viewport shows it: the rest is drawn outside and never seen.
                const int left = list.header()->sectionViewportPosition(column);
                const int right = qMin(left + list.columnWidth(column), viewport);
                const int room = qMax(0, right - qMax(left, 0)) - overhead;
                // The style elides only a text wider than its room, and then to that room.
                if (width <= room)
                    painted = text;
                else if (room > 0)
                    painted = QFontMetrics(font).elidedText(text, list.textElideMode(), room);
            }
            if (painted != text) {
                cut << QStringLiteral("#%1 %2 %3: %4 -> %5")
                           .arg(column)
                           .arg(model->headerData(column, Qt::Horizontal).toString())
                           .arg(row)
                           .arg(text, painted);
            }
        }
    }
    return cut;
}

} // namespace

QStringList CutCells(const QTreeView& list, const QStringList& titles)
{
    QStringList missing;
    QList<int> columns;
    const QAbstractItemModel* model = list.model();
    for (const QString& title : titles) {
        int found = -1;
        for (int column = 0; model != nullptr && column < model->columnCount() && found < 0; ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() == title)
                found = column;
        }
        if (found < 0)
            missing << QStringLiteral("no column %1").arg(title);
        else
            columns << found;
    }
    return Cut(list, columns, missing);
}

QStringList CutCellsOfColumns(const QTreeView& list, const QList<int>& columns)
{
    return Cut(list, columns, {});
}
