/*
 * Prints and previews a report grid on A4 pages by painting it cell by cell, and can offer to
 * narrow the window first. RenderGrid draws the title once at the top of the first page. It then
 * draws one fixed-height row per grid row, scaling the on-screen column widths to device pixels,
 * and starts a new page whenever the next row would pass the bottom. Printing renders only when
 * the print dialog is accepted; the preview renders each time it asks for pages.
 */
#include "counter/shop/reports/GridPrint.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableWidget>

#include "platform/widgets/MessageBox.h"

namespace {

constexpr int WidestWindow = 780;

QString CellText(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* cell = grid.item(row, column);
    return cell ? cell->text() : QString();
}

// Draws `text` left-aligned in `place`; a text wider than its place gets a smaller font until it fits,
// so that a long barcode never runs into the next column.
void DrawCellText(QPainter& painter, const QFont& font, const QRect& place, const QString& text)
{
    QFont cellFont = font;
    painter.setFont(cellFont);
    // There are at most four shrinks, and the text is then drawn with the font reached. Example: a
    // 12 pt text 150 wide in a 100-wide place becomes 12 × 100 / 150 × 0.97 = 7.76 pt.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const double wide = painter.fontMetrics().horizontalAdvance(text);
        if (wide <= place.width() || cellFont.pointSizeF() <= 1)
            break;
        cellFont.setPointSizeF(qMax(1.0, cellFont.pointSizeF() * place.width() / wide * 0.97));
        painter.setFont(cellFont);
    }
    painter.drawText(place, Qt::AlignVCenter | Qt::AlignLeft, text);
}

} // namespace

void RenderGrid(QPagedPaintDevice& device, const QTableWidget& grid, const GridTitle& title)
{
    QPainter painter(&device);
    // Nothing is drawn when the painter could not begin on the device.
    if (!painter.isActive())
        return;
    const QRect page = painter.viewport();
    // Screen pixels to device pixels, narrowed when the grid is wider than the page.
    int gridWidth = 0;
    for (int column = 0; column < grid.columnCount(); ++column)
        gridWidth += grid.columnWidth(column);
    // Example: at 600 dpi the scale is 6.25. An 800-pixel grid on a 4700-pixel page would need
    // 5000, so the scale becomes 4700 / 800 = 5.875 for every column. qMax keeps a grid with no
    // columns from dividing by zero.
    double scale = device.logicalDpiX() / 96.0;
    if (gridWidth * scale > page.width())
        scale = double(page.width()) / qMax(gridWidth, 1);
    // Rows are 24 screen pixels scaled by the vertical dpi only, so narrowing the columns does not
    // shorten the rows.
    const int rowHeight = int(24 * device.logicalDpiY() / 96.0);

    QFont titleFont(title.face);
    titleFont.setPointSize(title.points);
    titleFont.setBold(title.bold);
    painter.setFont(titleFont);
    // The title is measured only for its height, so a title of several lines pushes the first row
    // down.
    const QRect titleRect = painter.boundingRect(page, int(title.alignment) | Qt::AlignTop, title.text);
    painter.drawText(QRect(page.left(), page.top(), page.width(), titleRect.height()),
                     int(title.alignment) | Qt::AlignTop, title.text);
    int y = page.top() + titleRect.height() + rowHeight / 2;

    const QFont cellFont = grid.font();
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (y + rowHeight > page.bottom()) {
            static_cast<QPagedPaintDevice&>(device).newPage();
            // Later pages start at the top, with no title and no heading row.
            y = page.top();
        }
        int x = page.left();
        for (int column = 0; column < grid.columnCount(); ++column) {
            const int width = int(grid.columnWidth(column) * scale);
            const QRect cell(x, y, width, rowHeight);
            if (const QTableWidgetItem* item = grid.item(row, column);
                item && item->background().style() != Qt::NoBrush)
                painter.fillRect(cell, item->background());
            painter.drawRect(cell);
            DrawCellText(painter, cellFont, cell.adjusted(3, 0, -3, 0), CellText(grid, row, column));
            x += width;
        }
        y += rowHeight;
    }
}

void OfferNarrowerWindow(QWidget* window)
{
    if (window->width() <= WidestWindow)
        return;
    if (ShowMessageBox(window, QMessageBox::Question,
                       QStringLiteral("窗口宽度太大了,会影响打印输出的字体,是否缩到合适大小再打印?"),
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // A maximized window is first restored to normal so that it can take the new width.
    if (window->isMaximized())
        window->showNormal();
    window->resize(WidestWindow, window->height());
}

void PrintReportGrid(QWidget* window, const QTableWidget& grid, const GridTitle& title)
{
    OfferNarrowerWindow(window);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() == QDialog::Accepted)
        RenderGrid(printer, grid, title);
}

void PreviewReportGrid(QWidget* window, const QTableWidget& grid, const GridTitle& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, window);
    // The lambda holds the grid and title by reference, which stays valid because exec blocks here
    // until the preview closes. Each request renders the whole grid again.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&grid, &title](QPrinter* target) { RenderGrid(*target, grid, title); });
    preview.exec();
}
