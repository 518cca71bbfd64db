/*
 * Lays out a report page as a filter box above a result list, with the filters placed in a
 * four-column grid in the order they are added. Three subclasses cover orders, stock-in and
 * shifts. Each subclass constructor adds its filters and picks the stretching column. Its Query
 * reads the filters into a filter struct, runs the matching query on m_queries, and passes the
 * rows and a summary function to ShowRows, which refills the list and emits SummaryChanged. The
 * export button saves the list as it currently shows.
 */
#include "manager/reports/ReportPage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>

#include "common/Clock.h"
#include "manager/reports/ListExport.h"
#include "platform/widgets/ListColumnRules.h"
#include "platform/widgets/MessageBox.h"

namespace {

// Height of the filter box; the list starts 4 pixels below it.
constexpr int kGroupHeight = 80;
// Width of one filter cell: four cells span 760 pixels, and the query and export buttons sit just
// right of them at x = 764.
constexpr int kCellWidth = 190;

} // namespace

ReportPage::ReportPage(Database& database,
                       const Clock& clock,
                       const QString& groupName,
                       const QString& listName,
                       const QStringList& titles,
                       const QString& queryName,
                       const QString& exportName,
                       QWidget* parent)
    : QWidget(parent), m_queries(database), m_clock(clock)
{
    m_group = new QGroupBox(this);
    m_group->setObjectName(groupName);
    m_group->setGeometry(2, 0, 860, kGroupHeight);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(listName);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setColumnCount(int(titles.size()));
    m_list->setHeaderLabels(titles);
    // No column stretches here, so every column fits its contents until a subclass picks one.
    SetStretchColumn(-1, 0);
    m_list->setGeometry(2, kGroupHeight + 4, 860, 400);

    auto* query = new QPushButton(QStringLiteral("查 询"), m_group);
    query->setObjectName(queryName);
    query->setGeometry(4 * kCellWidth + 4, 14, 70, 26);
    auto* exportList = new QPushButton(QStringLiteral("导出Excel"), m_group);
    exportList->setObjectName(exportName);
    exportList->setGeometry(4 * kCellWidth + 4, 46, 70, 26);
    connect(query, &QPushButton::clicked, this, &ReportPage::Query);
    // No tag role is passed, so column 0 is exported as its shown text.
    connect(exportList, &QPushButton::clicked, this, [this] { ExportListToExcel(this, *m_list); });
}

ReportPage::~ReportPage() = default;

void ReportPage::LayOut(int width, int height)
{
    m_group->resize(qMax(0, width), kGroupHeight);
    const int listTop = kGroupHeight + 4;
    // The page's own height wins once it is taller than the box plus the gap (84). For example, a
    // page 500 high gives a list 500 - 84 - 2 = 414 high; otherwise the height the caller passed
    // is used.
    const int listHeight = this->height() > listTop ? this->height() - listTop - 2 : height;
    m_list->setGeometry(2, listTop, qMax(0, width), qMax(0, listHeight));
}

void ReportPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list reaches down to the page's bottom, whatever height the window's layout asked for.
    m_list->resize(m_list->width(), qMax(0, height() - m_list->y() - 2));
}

void ReportPage::SetStretchColumn(int column, int fixedWidth)
{
    // Every other column shows its title and its values whole: barcodes, order numbers, times, amounts.
    QList<ColumnRule> rules;
    // A column index of -1 matches nothing, so every column gets a fit rule.
    for (int each = 0; each < m_list->columnCount(); ++each)
        rules << (each == column ? ColumnRule::Stretch(each, fixedWidth) : ColumnRule::Fit(each));
    KeepColumnRules(m_list, rules);
}

namespace {

QRect FilterPlace(int index)
{
    // Index 5, for example, falls in grid column 1 of row 1: x = 190 + 4 = 194, y = 16 + 30 = 46,
    // 182 wide and 24 high.
    return {(index % 4) * kCellWidth + 4, 16 + (index / 4) * 30, kCellWidth - 8, 24};
}

QWidget* Place(QGroupBox* group, int index, const QString& label, QWidget* field, const char16_t* name)
{
    const QRect place = FilterPlace(index);
    auto* caption = new QLabel(label, group);
    // The caption takes the cell's first 64 pixels and the field the rest, 118 pixels of a
    // 182-pixel cell.
    caption->setGeometry(place.x(), place.y(), 64, place.height());
    // Reparenting hands ownership of the newly created field to the group box.
    field->setParent(group);
    field->setObjectName(QString::fromUtf16(name));
    field->setGeometry(place.x() + 64, place.y(), place.width() - 64, place.height());
    return field;
}

} // namespace

QDateEdit* ReportPage::AddDate(const char16_t* name, const QString& label)
{
    auto* date = new QDateEdit;
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Each date filter starts at today's date as the injected Clock reports it.
    date->setDate(m_clock.Now().date());
    // m_filters counts the placed filters, so the order of the Add calls decides each filter's
    // cell.
    Place(m_group, m_filters++, label, date, name);
    return date;
}

QLineEdit* ReportPage::AddEdit(const char16_t* name, const QString& label)
{
    auto* edit = new QLineEdit;
    Place(m_group, m_filters++, label, edit, name);
    return edit;
}

QComboBox* ReportPage::AddCombo(const char16_t* name, const QString& label)
{
    auto* combo = new QComboBox;
    Place(m_group, m_filters++, label, combo, name);
    return combo;
}

ReportPage::GoodsFilters ReportPage::AddGoodsFilters(const GoodsFilterNames& names)
{
    // The six goods filters take cells 0 to 5, filling the first grid row and half of the second.
    GoodsFilters filters{};
    filters.first = AddDate(names.first, QStringLiteral("起始时间:"));
    filters.last = AddDate(names.last, QStringLiteral("结束时间:"));
    filters.name = AddEdit(names.name, QStringLiteral("商品名称:"));
    filters.barcode = AddEdit(names.barcode, QStringLiteral("商品条码:"));
    filters.user = AddCombo(names.user, QStringLiteral("操作人员:"));
    filters.goodsClass = AddCombo(names.goodsClass, QStringLiteral("商品类别:"));
    return filters;
}

int ReportPage::ChosenId(const QComboBox& combo)
{
    // With no current item the result is 0; an item without data also converts to 0.
    return combo.currentIndex() >= 0 ? combo.currentData().toInt() : 0;
}

void ReportPage::ShowRows(const std::optional<QList<ReportRow>>& rows, const std::function<QString(int)>& summary)
{
    // On a failed query the list keeps its previous rows.
    if (!rows) {
        ShowMessageBox(this, QMessageBox::Critical, QStringLiteral("查询数据出错了!"));
    } else {
        // Repainting is paused while the list is cleared and the new items are added in one batch.
        m_list->setUpdatesEnabled(false);
        m_list->clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(rows->size());
        for (const ReportRow& row : *rows) {
            auto* item = new QTreeWidgetItem(row.texts);
            // The row's ID is stored on column 0 under Qt::UserRole.
            item->setData(0, Qt::UserRole, row.id);
            items.append(item);
        }
        m_list->addTopLevelItems(items);
        m_list->setUpdatesEnabled(true);
    }
    // The summary is computed and emitted in both branches, from the list's current row count.
    m_summary = summary(m_list->topLevelItemCount());
    emit SummaryChanged(m_summary);
}

OrderReportPage::OrderReportPage(Database& database, const Clock& clock, QWidget* parent)
    : ReportPage(database,
                 clock,
                 QStringLiteral("分组框1"),
                 QStringLiteral("商品销售"),
                 {QStringLiteral("交易"),
                  QStringLiteral("商品名称"),
                  QStringLiteral("商品条码"),
                  QStringLiteral("商品类别"),
                  QStringLiteral("订单号"),
                  QStringLiteral("操作人"),
                  QStringLiteral("单位"),
                  QStringLiteral("单价"),
                  QStringLiteral("数量"),
                  QStringLiteral("总额"),
                  QStringLiteral("销售时间"),
                  QStringLiteral("备注")},
                 QStringLiteral("按钮销售查询"),
                 QStringLiteral("按钮销售导出"),
                 parent)
{
    // State and order number follow the six goods filters in cells 6 and 7, so the grid has two
    // full rows.
    m_goods = AddGoodsFilters({u"日期框1", u"日期框2", u"编辑框3", u"编辑框2", u"销售操作人员", u"商品统计类别"});
    m_state = AddCombo(u"销售商品状态", QStringLiteral("销售状态:"));
    m_state->addItems(
        {QStringLiteral("不限"), QStringLiteral("未付款"), QStringLiteral("已付款"), QStringLiteral("退款")});
    m_orderNumber = AddEdit(u"编辑框4", QStringLiteral("订 单 号:"));
    // Column 1, the goods name, is the one that stretches.
    SetStretchColumn(1, 762);
}

OrderReportPage::~OrderReportPage() = default;

void OrderReportPage::Query()
{
    OrderReportFilter filter;
    filter.first = m_goods.first->date();
    filter.last = m_goods.last->date();
    filter.orderNumber = m_orderNumber->text();
    filter.userId = ChosenId(*m_goods.user);
    // Index 0 means no state filter (-1), and the other entries map down by one, so 已付款 at index 2
    // becomes 1.
    filter.state = m_state->currentIndex() >= 1 ? m_state->currentIndex() - 1 : -1;
    filter.namePart = m_goods.name->text();
    // The class combo's second entry sets songFees; classId is still read from the same choice.
    filter.songFees = m_goods.goodsClass->currentIndex() == 1;
    filter.barcode = m_goods.barcode->text();
    filter.classId = ChosenId(*m_goods.goodsClass);
    const std::optional<OrderReport> report = m_queries.QueryOrderReport(filter);
    // A failed query leaves the sums at OrderReport's defaults. The lambda reads them by
    // reference, which holds because ShowRows calls it before returning.
    OrderReport sums = report.value_or(OrderReport{});
    ShowRows(report ? std::optional(report->rows) : std::nullopt,
             [&sums](int rows) { return OrderReportSummary(rows, sums.paid, sums.refunded, sums.unpaid); });
}

StockInReportPage::StockInReportPage(Database& database, const Clock& clock, QWidget* parent)
    : ReportPage(database,
                 clock,
                 QStringLiteral("分组框2"),
                 QStringLiteral("商品进货"),
                 {QStringLiteral("商品名称"),
                  QStringLiteral("商品条码"),
                  QStringLiteral("商品类别"),
                  QStringLiteral("操作员"),
                  QStringLiteral("原来总数"),
                  QStringLiteral("增减数量"),
                  QStringLiteral("现在总数"),
                  QStringLiteral("进货价"),
                  QStringLiteral("总额"),
                  QStringLiteral("操作时间")},
                 QStringLiteral("按钮进货查询"),
                 QStringLiteral("按钮销售导出1"),
                 parent)
{
    // The stock-in page has only the goods filters and keeps the base constructor's no-stretch
    // column rules.
    m_goods = AddGoodsFilters({u"日期框3", u"日期框4", u"编辑框6", u"编辑框7", u"进货操作人员", u"商品进货类别"});
}

StockInReportPage::~StockInReportPage() = default;

void StockInReportPage::Query()
{
    const std::optional<StockInReport> report = m_queries.QueryStockInLog({m_goods.first->date(),
                                                                           m_goods.last->date(),
                                                                           ChosenId(*m_goods.user),
                                                                           m_goods.name->text(),
                                                                           m_goods.barcode->text(),
                                                                           ChosenId(*m_goods.goodsClass)});
    // Without a report, the summary gets a total of 0.
    const double total = report ? report->total : 0;
    ShowRows(report ? std::optional(report->rows) : std::nullopt,
             [total](int rows) { return StockInReportSummary(rows, total); });
}

ShiftReportPage::ShiftReportPage(Database& database, const Clock& clock, QWidget* parent)
    : ReportPage(database,
                 clock,
                 QStringLiteral("分组框3"),
                 QStringLiteral("交班管理列表"),
                 {QStringLiteral("班次"),
                  QStringLiteral("值班人"),
                  QStringLiteral("上班时间"),
                  QStringLiteral("上班金额"),
                  QStringLiteral("下班时间"),
                  QStringLiteral("上缴金额"),
                  QStringLiteral("留下金额"),
                  QStringLiteral("接班人员"),
                  QStringLiteral("备注")},
                 QStringLiteral("交班查询"),
                 QStringLiteral("按钮销售导出2"),
                 parent)
{
    m_startFirst = AddDate(u"日期框6", QStringLiteral("上班起始:"));
    m_startLast = AddDate(u"日期框5", QStringLiteral("上班结束:"));
    m_endFirst = AddDate(u"日期框7", QStringLiteral("下班起始:"));
    m_endLast = AddDate(u"日期框8", QStringLiteral("下班结束:"));
    m_onDuty = AddCombo(u"值班人员", QStringLiteral("值班人员:"));
    m_successor = AddCombo(u"接班人员", QStringLiteral("接班人员:"));
    // Column 8, the notes, is the one that stretches.
    SetStretchColumn(8, 640);
}

ShiftReportPage::~ShiftReportPage() = default;

void ShiftReportPage::Query()
{
    const auto chosenName = [](const QComboBox& combo) {
        // Unlike ChosenId, this filters by the shown name. The first entry counts as no filter,
        // and so does having no choice.
        return combo.currentIndex() >= 1 ? combo.currentText() : QString();
    };
    // The optional result goes straight to ShowRows, and the summary here depends only on the row
    // count.
    ShowRows(m_queries.QueryShiftReport({m_startFirst->date(),
                                         m_startLast->date(),
                                         m_endFirst->date(),
                                         m_endLast->date(),
                                         chosenName(*m_onDuty),
                                         chosenName(*m_successor)}),
             [](int rows) { return ShiftReportSummary(rows); });
}
