/*
 * Shows the current shift's goods sales and prize hand-outs in a modal dialog with three tabs: a
 * compact page with two four-column grids for a receipt printer, a detailed goods page with a
 * search bar, and a detailed prize page. Every grid holds headings in row 0, data in rows 1 to n
 * and totals in its last row, and the status bar and receipt printout read those cells back. The
 * constructor builds the widgets, fills the class list, runs the search, fills the prize grids and
 * then opens the remembered tab. The search itself is kept in the shared ShiftReportMemory.
 */
#include "counter/shop/reports/ShiftSalesReportWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

#include "common/Clock.h"
#include "common/text/DateTimeText.h"
#include "common/text/NumberText.h"
#include "counter/shop/reports/CompactReport.h"
#include "counter/shop/reports/GridExport.h"
#include "platform/database/Database.h"
#include "platform/iconbutton/IconButtons.h"

namespace {

struct Column
{
    const char* heading;
    int width; // below 0: the window's client width plus this
};

// Column 0 of the detail goods grid holds the tag, and its last column stays empty. resizeEvent
// reapplies only the negative widths, writing -530 and -610 again there. Example: a client width
// of 972 gives 商品名称 972 − 530 = 442.
constexpr Column DetailGoodsColumns[] = {{"", 25},   {"排序", 40}, {"商品名称", -530}, {"条码", 98},
                                         {"类别", 50}, {"单价", 50}, {"销售", 50},       {"单位", 50},
                                         {"计价", 50}, {"剩余", 50}, {"", 25}};
constexpr Column CompactGoodsColumns[] = {{"商品名称", 96}, {"销售", 40}, {"总价", 50}, {"剩余", 50}};
constexpr Column CompactPrizeColumns[] = {{"奖品名称", 96}, {"单价", 40}, {"奖励", 50}, {"总价", 50}};
constexpr Column DetailPrizeColumns[] = {{"抽奖时间", 128}, {"获奖者", 80}, {"颁奖人", 80},
                                         {"奖项", 80},      {"奖品名称", -610}, {"单价", 50},
                                         {"数量", 50},      {"单位", 50},       {"计价", 50}};

// The grid starts with two rows, the heading row and the totals row. Qt's own headers are hidden
// because the headings are ordinary cells in row 0, so they print and export with the data. Reset
// relies on the column count set here.
QTableWidget* NewGrid(const QString& name, int columns, QWidget* parent)
{
    auto* grid = new QTableWidget(2, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    // setItem takes ownership of the new item and replaces any item already in that cell.
    grid->setItem(row, column, new QTableWidgetItem(text));
}

// Clears the grid to its heading row and an empty totals row, with the headings and widths of `columns`.
template <std::size_t N> void Reset(QTableWidget* grid, const Column (&columns)[N], int clientWidth, int rows)
{
    // clearContents removes every item but keeps the row and column counts. The column count is
    // never changed here, so N must equal the count the grid was created with.
    grid->clearContents();
    grid->setRowCount(rows);
    for (std::size_t column = 0; column < N; ++column) {
        SetCell(grid, 0, int(column), QString::fromUtf8(columns[column].heading));
        const int width = columns[column].width;
        grid->setColumnWidth(int(column), width < 0 ? clientWidth + width : width);
    }
}

void SetTag(QTableWidget* grid, int row, int tag)
{
    static const struct
    {
        const char* text;
        QColor colour;
    } tags[] = {{"热", QColor(255, 0, 0)}, {"荐", QColor(0, 230, 43)}, {"新", QColor(0, 114, 255)}};
    // Tags 1 to 3 pick entries 0 to 2; any other value, such as 0, leaves column 0 without an
    // item.
    if (tag < 1 || tag > 3)
        return;
    auto* cell = new QTableWidgetItem(QString::fromUtf8(tags[tag - 1].text));
    cell->setForeground(Qt::white);
    cell->setBackground(tags[tag - 1].colour);
    cell->setFont(QFont(QStringLiteral("宋体")));
    grid->setItem(row, 0, cell);
}

QString CellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* cell = grid->item(row, column);
    return cell ? cell->text() : QString();
}

} // namespace

ShiftSalesReportWindow::ShiftSalesReportWindow(Database& database,
                                               int shiftId,
                                               int userId,
                                               ShiftReportMemory& memory,
                                               PrinterUnit& printer,
                                               const Clock& clock,
                                               QWidget* parent)
    : QDialog(parent), m_database(database), m_shiftId(shiftId), m_userId(userId), m_memory(memory),
      m_printer(printer), m_clock(clock)
{
    setModal(true);
    setWindowTitle(QStringLiteral("本班商品销售详情"));
    setGeometry(50, 50, 972, 559);
    // The widgets must exist before the fills below, which write into the grids and the status
    // bar.
    BuildControls();
    FillReportClassCombo();
    SearchReportGoods();
    // The prize fill runs last, so the status bar first shows the prize totals message.
    FillReportPrizeGrid();
    // Pages 1 to 3 map to tab indexes 0 to 2. A switch to another tab fires currentChanged, which
    // runs ShowPageTotals.
    if (m_memory.reportStartPage > 0)
        选择夹1->setCurrentIndex(m_memory.reportStartPage - 1);
}

void ShiftSalesReportWindow::BuildControls()
{
    选择夹1 = new QTabWidget(this);
    选择夹1->setObjectName(QStringLiteral("选择夹1"));
    状态条1 = new QStatusBar(this);
    状态条1->setObjectName(QStringLiteral("状态条1"));
    状态条1->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 0);
    layout->addWidget(选择夹1);
    layout->addWidget(状态条1);

    auto* compact = new QWidget(选择夹1);
    高级表格2 = NewGrid(QStringLiteral("高级表格2"), 4, compact);
    高级表格3 = NewGrid(QStringLiteral("高级表格3"), 4, compact);
    for (QTableWidget* grid : {高级表格2, 高级表格3})
        grid->setFixedWidth(260);
    选择框1 = new QCheckBox(QStringLiteral("只显示本班有销售商品"), compact);
    选择框1->setObjectName(QStringLiteral("选择框1"));
    // This box is checked by default, so the goods grids first list only the items the shift sold.
    选择框1->setChecked(true);
    选择框2 = new QCheckBox(QStringLiteral("连同抽奖报表一起打印"), compact);
    选择框2->setObjectName(QStringLiteral("选择框2"));
    // This box is checked by default, so the receipt printout includes the prizes.
    选择框2->setChecked(true);
    auto* 按钮3 = new QPushButton(QStringLiteral("POS机打印报表"), compact);
    按钮3->setObjectName(QStringLiteral("按钮3"));
    auto* 透明标签1 = new QLabel(
        QStringLiteral("简洁报表:\r\n\r\n    内容简单,只显示当前班次所销售的商品数量,销售总额,以及剩余库存.可适用于网吧小票打印机进行"
                       "打印!\r\n\r\n详细报表:\r\n\r\n    包含商品详细数据,可用于A4纸打印每日销售或库存报表!"),
        compact);
    透明标签1->setObjectName(QStringLiteral("透明标签1"));
    透明标签1->setWordWrap(true);
    auto* panel = new QVBoxLayout;
    panel->addWidget(选择框1);
    panel->addWidget(选择框2);
    panel->addWidget(按钮3);
    panel->addWidget(透明标签1);
    panel->addStretch();
    auto* compactLayout = new QHBoxLayout(compact);
    compactLayout->addWidget(高级表格2);
    compactLayout->addWidget(高级表格3);
    compactLayout->addLayout(panel);
    选择夹1->addTab(compact, QStringLiteral("简洁报表"));

    auto* detail = new QWidget(选择夹1);
    商品搜索类别 = new QComboBox(detail);
    商品搜索类别->setObjectName(QStringLiteral("商品搜索类别"));
    编辑框5 = new QLineEdit(detail);
    编辑框5->setObjectName(QStringLiteral("编辑框5"));
    编辑框1 = new QLineEdit(detail);
    编辑框1->setObjectName(QStringLiteral("编辑框1"));
    auto* 按钮搜索 = new QPushButton(QStringLiteral("搜索"), detail);
    按钮搜索->setObjectName(QStringLiteral("按钮搜索"));
    auto* 按钮1 = new QPushButton(QStringLiteral("A4纸打印(&P)"), detail);
    按钮1->setObjectName(QStringLiteral("按钮1"));
    auto* 按钮2 = new QPushButton(QStringLiteral("预览(&Y)"), detail);
    按钮2->setObjectName(QStringLiteral("按钮2"));
    auto* 商品导出 = new QPushButton(QStringLiteral("导出"), detail);
    商品导出->setObjectName(QStringLiteral("商品导出"));
    高级表格1 = NewGrid(QStringLiteral("高级表格1"), 11, detail);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("商品类别"), detail));
    bar->addWidget(商品搜索类别);
    bar->addWidget(new QLabel(QStringLiteral("条码"), detail));
    bar->addWidget(编辑框5);
    bar->addWidget(new QLabel(QStringLiteral("关键词"), detail));
    bar->addWidget(编辑框1);
    bar->addWidget(按钮搜索);
    bar->addStretch();
    bar->addWidget(按钮1);
    bar->addWidget(按钮2);
    bar->addWidget(商品导出);
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->addLayout(bar);
    detailLayout->addWidget(高级表格1);
    选择夹1->addTab(detail, QStringLiteral("详细报表"));

    auto* prizes = new QWidget(选择夹1);
    auto* 按钮4 = new QPushButton(QStringLiteral("A4纸打印(&P)"), prizes);
    按钮4->setObjectName(QStringLiteral("按钮4"));
    auto* 按钮5 = new QPushButton(QStringLiteral("预览(&Y)"), prizes);
    按钮5->setObjectName(QStringLiteral("按钮5"));
    auto* 商品导出1 = new QPushButton(QStringLiteral("导出"), prizes);
    商品导出1->setObjectName(QStringLiteral("商品导出1"));
    高级表格4 = NewGrid(QStringLiteral("高级表格4"), 9, prizes);
    auto* prizeBar = new QHBoxLayout;
    prizeBar->addStretch();
    prizeBar->addWidget(按钮4);
    prizeBar->addWidget(按钮5);
    prizeBar->addWidget(商品导出1);
    auto* prizeLayout = new QVBoxLayout(prizes);
    prizeLayout->addLayout(prizeBar);
    prizeLayout->addWidget(高级表格4);
    选择夹1->addTab(prizes, QStringLiteral("抽奖详细报表"));

    // With autoDefault off, Enter in a search box does not also press a dialog button, and
    // returnPressed alone runs the search.
    for (QPushButton* button : {商品导出, 按钮1, 按钮2, 商品导出1, 按钮4, 按钮5, 按钮3, 按钮搜索})
        button->setAutoDefault(false);
    // The six page buttons take the icon-button drawing; 按钮3 and 按钮搜索 keep the plain look.
    for (QPushButton* button : {商品导出, 按钮1, 按钮2, 商品导出1, 按钮4, 按钮5})
        AttachIconButton(button);

    connect(按钮搜索, &QPushButton::clicked, this, &ShiftSalesReportWindow::SearchReportGoods);
    connect(编辑框1, &QLineEdit::returnPressed, this, &ShiftSalesReportWindow::SearchReportGoods);
    connect(编辑框5, &QLineEdit::returnPressed, this, &ShiftSalesReportWindow::SearchReportGoods);
    // The checkbox refills with the stored filter, so text typed but not yet searched is ignored
    // until the next search.
    connect(选择框1, &QCheckBox::clicked, this, &ShiftSalesReportWindow::FillReportGoodsGrid);
    connect(商品导出, &QPushButton::clicked, this, [this] { ExportGridToExcel(this, *高级表格1); });
    connect(商品导出1, &QPushButton::clicked, this, [this] { ExportGridToExcel(this, *高级表格4); });
    connect(按钮1, &QPushButton::clicked, this, [this] { PrintReportGrid(this, *高级表格1, m_goodsTitle); });
    connect(按钮2, &QPushButton::clicked, this, [this] { PreviewReportGrid(this, *高级表格1, m_goodsTitle); });
    // The prize printouts use a default GridTitle, whose text is empty.
    connect(按钮4, &QPushButton::clicked, this, [this] { PrintReportGrid(this, *高级表格4, GridTitle{}); });
    connect(按钮5, &QPushButton::clicked, this, [this] { PreviewReportGrid(this, *高级表格4, GridTitle{}); });
    connect(按钮3, &QPushButton::clicked, this, &ShiftSalesReportWindow::PrintCompactReport);
    connect(选择夹1, &QTabWidget::currentChanged, this, &ShiftSalesReportWindow::ShowPageTotals);
}

void ShiftSalesReportWindow::FillReportClassCombo()
{
    auto rows = m_database.Query(QStringLiteral("select ID,nam from goodsclass"));
    // On a failed query the combo keeps its items. On the first call it stays empty, so
    // currentData is invalid and toInt gives 0, which the filter treats as any class.
    if (!rows)
        return;
    const int selected = 商品搜索类别->currentIndex();
    商品搜索类别->clear();
    商品搜索类别->addItem(QStringLiteral("不限"), 0);
    for (; !rows->AtEnd(); rows->Next())
        商品搜索类别->addItem(rows->Text(1), static_cast<int>(rows->Integer(0)));
    // The earlier choice is kept by position, not by class id. An index that no longer exists
    // falls back to 0, the entry with id 0.
    商品搜索类别->setCurrentIndex(selected >= 0 && selected < 商品搜索类别->count() ? selected : 0);
}

void ShiftSalesReportWindow::SearchReportGoods()
{
    // The brace order follows ReportGoodsFilter: the class id, then the keyword from 编辑框1, then
    // the barcode from 编辑框5.
    m_memory.filter = {商品搜索类别->currentData().toInt(), 编辑框1->text(), 编辑框5->text()};
    FillReportGoodsGrid();
}

void ShiftSalesReportWindow::FillReportGoodsGrid()
{
    const ReportGoods goods = LoadReportGoods(m_database, m_shiftId, m_memory.filter, 选择框1->isChecked());
    // Example: three items give five rows, with the items in rows 1 to 3 and the totals in row 4.
    // A failed load gives only the heading row and an empty totals row.
    const int rows = goods.failed ? 2 : int(goods.rows.size()) + 2;
    const int width = contentsRect().width();
    Reset(高级表格1, DetailGoodsColumns, width, rows);
    Reset(高级表格2, CompactGoodsColumns, width, rows);
    // Both goods grids get the same rows, so the compact grid's totals row also serves the detail
    // page's status message.
    for (int k = 1; k <= int(goods.rows.size()); ++k) {
        const ReportGoodsRow& item = goods.rows[std::size_t(k - 1)];
        const QString sold = QString::number(item.sold);
        const QString amount = NumberText(double(item.sold) * item.price);
        const QString stock = QString::number(item.stock);
        SetTag(高级表格1, k, item.tag);
        const QString detail[] = {item.sortWeight, item.name, item.barcode, item.className, NumberText(item.price),
                                  sold,            item.unit, amount,       stock};
        // Detail columns 1 to 9 take the item data; column 0 holds the tag and column 10 stays
        // empty.
        for (int column = 0; column < 9; ++column)
            SetCell(高级表格1, k, column + 1, detail[column]);
        const QString compact[] = {item.name, sold, amount, stock};
        for (int column = 0; column < 4; ++column)
            SetCell(高级表格2, k, column, compact[column]);
    }
    if (!goods.failed) {
        // The totals go under 销售, 计价 and 剩余 in the detail grid and under columns 1 to 3 in the
        // compact grid.
        const int last = rows - 1;
        SetCell(高级表格1, last, 6, QString::number(goods.soldTotal));
        SetCell(高级表格1, last, 8, NumberText(goods.amountTotal));
        SetCell(高级表格1, last, 9, QString::number(goods.stockTotal));
        SetCell(高级表格2, last, 1, QString::number(goods.soldTotal));
        SetCell(高级表格2, last, 2, NumberText(goods.amountTotal));
        SetCell(高级表格2, last, 3, QString::number(goods.stockTotal));
    }
    SetGoodsPrintTitle();
    // The row count minus the heading and totals rows is the number of listed items, which is 0
    // after a failed load.
    状态条1->showMessage(GoodsStatusText(m_database, 高级表格1->rowCount() - 2));
}

void ShiftSalesReportWindow::FillReportPrizeGrid()
{
    const ReportPrizes prizes = LoadReportPrizes(m_database, m_shiftId);
    // There is no failed check here: a failed load has no rows, so zero totals are written into
    // the totals row.
    const int rows = int(prizes.rows.size()) + 2;
    const int width = contentsRect().width();
    Reset(高级表格3, CompactPrizeColumns, width, rows);
    Reset(高级表格4, DetailPrizeColumns, width, rows);
    for (int k = 1; k <= int(prizes.rows.size()); ++k) {
        const ReportPrizeRow& win = prizes.rows[std::size_t(k - 1)];
        const QString price = NumberText(win.price);
        const QString count = QString::number(win.count);
        const QString amount = NumberText(double(win.count) * win.price);
        const QString compact[] = {win.prize, price, count, amount};
        for (int column = 0; column < 4; ++column)
            SetCell(高级表格3, k, column, compact[column]);
        const QString detail[] = {FormatDateTime(win.time), win.winner, win.awardedBy, win.level, win.prize,
                                  price,                    count,      win.unit,      amount};
        for (int column = 0; column < 9; ++column)
            SetCell(高级表格4, k, column, detail[column]);
    }
    // The totals go under 奖励 and 总价 in the compact grid and under 数量 and 计价 in the detail grid.
    const int last = rows - 1;
    SetCell(高级表格3, last, 2, QString::number(prizes.countTotal));
    SetCell(高级表格3, last, 3, NumberText(prizes.amountTotal));
    SetCell(高级表格4, last, 6, QString::number(prizes.countTotal));
    SetCell(高级表格4, last, 8, NumberText(prizes.amountTotal));
    状态条1->showMessage(PrizeStatusText(prizes));
}

void ShiftSalesReportWindow::ShowPageTotals(int page)
{
    // Tab 1 is the detail goods page and tab 2 is the prize page. Both read their totals from the
    // compact grids' last rows, which hold the same figures. Tab 0 leaves the message unchanged.
    if (page == 1) {
        const int last = 高级表格2->rowCount() - 1;
        状态条1->showMessage(QStringLiteral("商品销售总计:") + CellText(高级表格2, last, 1) + QStringLiteral(",销售金额总计:") +
                             CellText(高级表格2, last, 2) + QStringLiteral("元"));
    } else if (page == 2) {
        const int last = 高级表格3->rowCount() - 1;
        状态条1->showMessage(QStringLiteral("奖品数量总计:") + CellText(高级表格3, last, 2) + QStringLiteral(",奖品金额总计:") +
                             CellText(高级表格3, last, 3) + QStringLiteral("元"));
    }
}

void ShiftSalesReportWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int width = contentsRect().width();
    // A resize can arrive before BuildControls has made the grids. 高级表格4 is created in the same
    // call as 高级表格1, so one check covers both.
    if (高级表格1 != nullptr) {
        高级表格1->setColumnWidth(2, width - 530);
        高级表格4->setColumnWidth(4, width - 610);
    }
}

void ShiftSalesReportWindow::PrintCompactReport()
{
    // The report prints what the two compact grids show now, not the database again.
    const auto rowsOf = [](const QTableWidget* grid) {
        std::vector<std::array<QString, 4>> rows;
        // The loop skips row 0 and the last row so that headings and totals are not printed as
        // goods; with five rows it takes rows 1 to 3.
        for (int row = 1; row < grid->rowCount() - 1; ++row)
            rows.push_back({CellText(grid, row, 0), CellText(grid, row, 1), CellText(grid, row, 2), CellText(grid, row, 3)});
        return rows;
    };
    CompactReport report;
    // An invalid start time, from a failed or empty lookup, leaves shiftStart unset.
    if (const QDateTime started = ShiftStartTime(m_database, m_shiftId); started.isValid())
        report.shiftStart = FormatDateTime(started);
    report.now = FormatDateTime(m_clock.Now());
    // A user id of 0 skips the name lookup.
    if (m_userId != 0)
        report.operatorName = UserNameById(m_database, m_userId);
    report.goods = rowsOf(高级表格2);
    const int goodsTotals = 高级表格2->rowCount() - 1;
    report.soldTotal = CellText(高级表格2, goodsTotals, 1);
    report.amountTotal = CellText(高级表格2, goodsTotals, 2);
    report.withPrizes = 选择框2->isChecked();
    // Prize rows and totals are read only when 选择框2 is ticked.
    if (report.withPrizes) {
        report.prizes = rowsOf(高级表格3);
        const int prizeTotals = 高级表格3->rowCount() - 1;
        report.prizeCountTotal = CellText(高级表格3, prizeTotals, 2);
        report.prizeAmountTotal = CellText(高级表格3, prizeTotals, 3);
    }
    PrintShiftReport(m_printer, report);
}

void ShiftSalesReportWindow::SetGoodsPrintTitle()
{
    // A user id of 0, or a lookup that finds no name, gives the short title: the current date and
    // time, centred at 12 pt.
    const QString name = m_userId != 0 ? UserNameById(m_database, m_userId) : QString();
    if (name.isEmpty()) {
        m_goodsTitle = {FormatChineseDateTime(m_clock.Now()), QStringLiteral("宋体"), 12, true, Qt::AlignHCenter};
        return;
    }
    // Otherwise the title is 10 pt and left-aligned, running from the shift start to now, followed
    // by the person on duty.
    m_goodsTitle = {FormatChineseDateTime(ShiftStartTime(m_database, m_shiftId)) + QStringLiteral("至\r\n") + FormatMonthDayTime(m_clock.Now()) +
                        QStringLiteral(" 值班人:") + name,
                    QStringLiteral("宋体"), 10, true, Qt::AlignLeft};
}
