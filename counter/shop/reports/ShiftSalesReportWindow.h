#pragma once

#include <QDialog>

#include "counter/shop/reports/GridPrint.h"
#include "counter/shop/reports/ShiftReport.h"

class Clock;
class PrinterUnit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStatusBar;
class QTabWidget;
class QTableWidget;

// What the shift report remembers between openings: the last goods search and the page the handover
// asked for (1 the compact report, 3 the prize details; 0 the first page).
struct ShiftReportMemory
{
    ReportGoodsFilter filter;
    int reportStartPage = 0; // ReportStartPage
};

// 本班商品销售详情: the goods the current shift sold and the prizes it handed out, compact and in detail.
// It only reads the database.
class ShiftSalesReportWindow final : public QDialog
{
    Q_OBJECT

public:
    ShiftSalesReportWindow(Database& database,
                           int shiftId,
                           int userId,
                           ShiftReportMemory& memory,
                           PrinterUnit& printer,
                           const Clock& clock,
                           QWidget* parent = nullptr);

    // The title above the goods grids' printouts, set with every goods fill.
    const GridTitle& GoodsPrintTitle() const { return m_goodsTitle; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void FillReportClassCombo();
    void SearchReportGoods();
    void FillReportGoodsGrid();
    void FillReportPrizeGrid();
    void ShowPageTotals(int page);
    void PrintCompactReport();
    void SetGoodsPrintTitle();

    Database& m_database;
    int m_shiftId;
    int m_userId;
    ShiftReportMemory& m_memory;
    PrinterUnit& m_printer;
    const Clock& m_clock;
    GridTitle m_goodsTitle;

    QTabWidget* 选择夹1 = nullptr;
    QTableWidget* 高级表格1 = nullptr;
    QTableWidget* 高级表格2 = nullptr;
    QTableWidget* 高级表格3 = nullptr;
    QTableWidget* 高级表格4 = nullptr;
    QCheckBox* 选择框1 = nullptr;
    QCheckBox* 选择框2 = nullptr;
    QComboBox* 商品搜索类别 = nullptr;
    QLineEdit* 编辑框5 = nullptr;
    QLineEdit* 编辑框1 = nullptr;
    QStatusBar* 状态条1 = nullptr;
};
