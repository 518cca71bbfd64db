/*
 * Tests two helpers from GridPrint. OfferNarrowerWindow asks whether to shrink a wide window, and
 * RenderGrid prints a table across as many pages as it needs. Modal questions are answered by
 * Answerer, whose 2 ms timer clicks a fixed button in whatever message box is active and records
 * its text. The rendering check only counts page objects in the written PDF.
 */
#include "counter/shop/reports/GridPrint.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QTableWidget>
#include <QTimer>

#include "tests/support/TempProgramFolder.h"

namespace {

// Answers every message box shown meanwhile with `answer` and remembers the texts.
class Answerer final
{
public:
    // The timer starts at once and keeps firing for the object's life, so the Answerer must exist
    // before the call that opens the box.
    explicit Answerer(QMessageBox::StandardButton answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->button(answer)->click();
            }
        });
        m_timer.start(2);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

TEST(GridPrintTest, OnlyAWideWindowIsOfferedANarrowerWidth)
{
    const struct
    {
        int width;
        QMessageBox::StandardButton answer;
        int asked;
        int widthAfter;
    } cases[] = {{780, QMessageBox::Yes, 0, 780}, {972, QMessageBox::No, 1, 972}, {972, QMessageBox::Yes, 1, 780}};
    for (const auto& c : cases) {
        QWidget window;
        window.resize(c.width, 500);
        window.show();
        Answerer answerer(c.answer);
        OfferNarrowerWindow(&window);
        EXPECT_EQ(answerer.texts.size(), c.asked) << c.width;
        if (c.asked == 1) {
            EXPECT_EQ(answerer.texts[0], QStringLiteral("窗口宽度太大了,会影响打印输出的字体,是否缩到合适大小再打印?"));
        }
        EXPECT_EQ(window.width(), c.widthAfter);
    }
}

TEST(GridPrintTest, ALongGridFillsSeveralA4Pages)
{
    TempProgramFolder folder;
    QTableWidget grid(300, 3);
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.setItem(row, 1, new QTableWidgetItem(QStringLiteral("可乐%1").arg(row)));
    grid.setColumnWidth(1, 2000); // wider than the page: narrowed to fit
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString path = folder.FilePath(QStringLiteral("grid.pdf"));
    printer.setOutputFileName(path);
    RenderGrid(printer, grid, GridTitle{QStringLiteral("2024年3月9日"), QStringLiteral("宋体"), 12, true, Qt::AlignHCenter});
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // Each page is one /Type /Page object; 300 rows need more than one A4 page.
    EXPECT_GT(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

} // namespace
