#include "tests/support/PaintedCells.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

// A list as the programs build them: titled columns, top-level rows, shown at a fixed size.
class PaintedCellsTest : public ::testing::Test
{
protected:
    PaintedCellsTest()
    {
        list.setHeaderLabels({QStringLiteral("条码"), QStringLiteral("MAC"), QStringLiteral("时间")});
        list.setRootIsDecorated(false);
        new QTreeWidgetItem(&list,
                            {QStringLiteral("6920152400012"),
                             QStringLiteral("00-1A-2B-3C-4D-01"),
                             QStringLiteral("2026-12-13 09:05:07")});
        list.resize(600, 200);
        list.show();
        for (int column = 0; column < list.columnCount(); ++column)
            list.resizeColumnToContents(column);
        QApplication::processEvents();
    }

    static const inline QStringList kTitles = {QStringLiteral("条码"), QStringLiteral("MAC"), QStringLiteral("时间")};
    QTreeWidget list;
};

} // namespace

// A column sized to its text paints it whole, also when the text's width is not a whole number of pixels
// (the view rounds it up); one pixel less and the view draws it with "…".
TEST_F(PaintedCellsTest, AColumnSizedToItsTextPaintsItWholeAndOnePixelLessCutsIt)
{
    const QFontMetricsF metrics(list.font());
    bool fractional = false;
    for (int column = 0; column < list.columnCount(); ++column) {
        const qreal width = metrics.horizontalAdvance(list.topLevelItem(0)->text(column));
        fractional = fractional || width != qRound(width);
    }
    EXPECT_TRUE(fractional) << "the font gives these texts whole widths: the rounding goes unchecked";
    EXPECT_EQ(CutCells(list, kTitles).join(u'\n').toStdString(), "");

    list.setColumnWidth(1, list.columnWidth(1) - 1);
    EXPECT_EQ(CutCells(list, kTitles).join(u'\n').toStdString(), "#1 MAC 0: 00-1A-2B-3C-4D-01 -> 00-1A-2B-3C-4D-…");
}

// Cells the viewport does not show, or a hidden column, are not seen whole however wide their column.
TEST_F(PaintedCellsTest, CellsOutsideTheViewportOrInAHiddenColumnAreCut)
{
    list.resize(list.header()->sectionViewportPosition(2) + 40, 200);
    QApplication::processEvents();
    list.setColumnWidth(2, list.viewport()->width());
    const QStringList cut = CutCellsOfColumns(list, {0, 1, 2});
    ASSERT_EQ(cut.size(), 1) << cut.join(u'\n').toStdString();
    EXPECT_TRUE(cut[0].startsWith(QStringLiteral("#2 时间 0: 2026-12-13 09:05:07 -> ")) && cut[0].endsWith(u'…'))
        << cut[0].toStdString();

    list.setColumnHidden(0, true);
    EXPECT_EQ(CutCells(list, {QStringLiteral("条码")}).join(u'\n').toStdString(), "#0 条码 0: 6920152400012 -> ");
    EXPECT_EQ(CutCells(list, {QStringLiteral("备注")}), QStringList({QStringLiteral("no column 备注")}));
}
