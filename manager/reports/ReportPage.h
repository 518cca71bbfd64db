#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QList>
#include <QWidget>

#include "manager/reports/ReportQueries.h"

class Clock;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// One report page of the back office: a group of filters with its "查 询" button, an "导出Excel" button and
// the result list below. A query replaces the list's rows (a failed one keeps them) and sends its summary
// line for the status bar.
class ReportPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPage)

public:
    ~ReportPage() override;

    QTreeWidget& List() const { return *m_list; }
    // The width and height the window's layout gives the list.
    void LayOut(int width, int height);
    // Runs the page's query, as its "查 询" button does.
    virtual void Query() = 0;
    // The status bar's line of the last query; empty before the first.
    const QString& Summary() const { return m_summary; }

signals:
    void SummaryChanged(const QString& summary);

protected:
    void resizeEvent(QResizeEvent* event) override;

    ReportPage(Database& database,
               const Clock& clock,
               const QString& groupName,
               const QString& listName,
               const QStringList& titles,
               const QString& queryName,
               const QString& exportName,
               QWidget* parent);

    // The column that takes the list's width minus `fixedWidth` at every size change (none for -1); every
    // other column is as wide as its title and values need.
    void SetStretchColumn(int column, int fixedWidth);

    // Filter widgets in the group, placed in a grid of four per row.
    QDateEdit* AddDate(const char16_t* name, const QString& label);
    QLineEdit* AddEdit(const char16_t* name, const QString& label);
    QComboBox* AddCombo(const char16_t* name, const QString& label);

    // The first six filters of the goods reports (orders, stock-in), in their order: the first and last day,
    // name part, barcode, operator and class, each captioned alike on both pages.
    struct GoodsFilters
    {
        QDateEdit* first;
        QDateEdit* last;
        QLineEdit* name;
        QLineEdit* barcode;
        QComboBox* user;
        QComboBox* goodsClass;
    };
    // The object names of those six fields, in the same order.
    struct GoodsFilterNames
    {
        const char16_t* first;
        const char16_t* last;
        const char16_t* name;
        const char16_t* barcode;
        const char16_t* user;
        const char16_t* goodsClass;
    };
    GoodsFilters AddGoodsFilters(const GoodsFilterNames& names);

    // Puts the rows in place of the list's, or tells about the failed query; the summary is sent either way.
    void ShowRows(const std::optional<QList<ReportRow>>& rows, const std::function<QString(int)>& summary);
    static int ChosenId(const QComboBox& combo);

    ReportQueries m_queries;

private:
    const Clock& m_clock;
    QGroupBox* m_group = nullptr;
    QTreeWidget* m_list = nullptr;
    int m_filters = 0;
    QString m_summary;
};

// Page 统计: the order lines of `[order]`.
class OrderReportPage final : public ReportPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderReportPage)
public:
    OrderReportPage(Database& database, const Clock& clock, QWidget* parent = nullptr);
    ~OrderReportPage() override;
    void Query() override;
    QComboBox& UserFilter() const { return *m_goods.user; }
    QComboBox& ClassFilter() const { return *m_goods.goodsClass; }

private:
    GoodsFilters m_goods;
    QComboBox* m_state;
    QLineEdit* m_orderNumber;
};

// Page 进货: the stock-in log.
class StockInReportPage final : public ReportPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockInReportPage)
public:
    StockInReportPage(Database& database, const Clock& clock, QWidget* parent = nullptr);
    ~StockInReportPage() override;
    void Query() override;
    QComboBox& UserFilter() const { return *m_goods.user; }
    QComboBox& ClassFilter() const { return *m_goods.goodsClass; }

private:
    GoodsFilters m_goods;
};

// Page 交班: the closed shifts.
class ShiftReportPage final : public ReportPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShiftReportPage)
public:
    ShiftReportPage(Database& database, const Clock& clock, QWidget* parent = nullptr);
    ~ShiftReportPage() override;
    void Query() override;
    QComboBox& OnDutyFilter() const { return *m_onDuty; }
    QComboBox& SuccessorFilter() const { return *m_successor; }

private:
    QDateEdit* m_startFirst;
    QDateEdit* m_startLast;
    QDateEdit* m_endFirst;
    QDateEdit* m_endLast;
    QComboBox* m_onDuty;
    QComboBox* m_successor;
};
