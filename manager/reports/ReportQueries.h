#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One line of a report: the record's id and the texts of its columns, as the list shows them.
struct ReportRow
{
    qint64 id = 0;
    QStringList texts;
};

// The filters of the order report. Ids of 0 and empty texts mean no filter.
struct OrderReportFilter
{
    QDate first;
    QDate last;
    QString orderNumber;
    int userId = 0;
    int state = -1; // OrderLineState, -1 for any
    QString namePart;
    bool songFees = false; // only song fee lines; the barcode and class are then not used
    QString barcode;
    int classId = 0;
};

struct OrderReport
{
    QList<ReportRow> rows;
    double paid = 0;
    double refunded = 0;
    double unpaid = 0;
};

struct StockInReportFilter
{
    QDate first;
    QDate last;
    int userId = 0;
    QString namePart;
    QString barcode;
    int classId = 0;
};

struct StockInReport
{
    QList<ReportRow> rows;
    double total = 0;
};

struct ShiftReportFilter
{
    QDate startFirst;
    QDate startLast;
    QDate endFirst;
    QDate endLast;
    QString onDuty;    // user name, empty for any
    QString successor; // user name, empty for any
};

// The summary lines of the status bar.
QString OrderReportSummary(int rows, double paid, double refunded, double unpaid);
QString StockInReportSummary(int rows, double total);
QString ShiftReportSummary(int rows);

// The three back-office reports over the shared database: each a day range (the first day from 00:00:00 up
// to, not including, the day after the last) and filters whose typed texts are parameters that match
// literally. Nothing when a query failed. Window thread only.
class ReportQueries final
{
public:
    explicit ReportQueries(Database& database);

    std::optional<OrderReport> QueryOrderReport(const OrderReportFilter& filter);
    std::optional<StockInReport> QueryStockInLog(const StockInReportFilter& filter);
    std::optional<QList<ReportRow>> QueryShiftReport(const ShiftReportFilter& filter);

private:
    Database& m_database;
};
