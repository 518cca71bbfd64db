/*
 * Runs ReportQueries against the fixture's database: the order report with its date range, filters
 * and sums, the stock-in log with unit prices, and the shift report. Each query returns a
 * std::optional. Every call here is expected to have a value, even when it matches no rows. Each
 * row is a ReportRow whose texts hold the shown column strings. The free summary functions turn a
 * row count and sums into the status line that the pages emit.
 */
#include "manager/reports/ReportQueries.h"

#include "tests/manager/support/ManagerFixture.h"

namespace {

class ReportQueriesTest : public ManagerFixture
{
protected:
    // Binds every value as a parameter, so names containing quotes or percent signs are stored
    // exactly as given. Every line gets the same order number and unit.
    void AddLine(const QString& name,
                 int type,
                 int state,
                 double price,
                 int quantity,
                 const QString& time,
                 const QString& barcode = {},
                 int classId = 0,
                 int user = 0)
    {
        ASSERT_TRUE(m_database->Execute(
            u"INSERT INTO [order] (spm,type,sty,price,sl,tim,tm,[class],czr,orderid,dw) VALUES (?,?,?,?,?,?,?,?,?,?,?)"_qs,
            {name, type, state, price, quantity, time, barcode, classId, user, u"2024030112000001"_qs, u"瓶"_qs}))
            << m_database->LastError().toStdString();
    }

    // Collects one column across all rows. QStringList::value returns an empty string for a column
    // a row lacks.
    QStringList Column(const QList<ReportRow>& rows, int column)
    {
        QStringList texts;
        for (const ReportRow& row : rows)
            texts.append(row.texts.value(column));
        return texts;
    }

    // Sets only the date range and leaves every other filter field at its default, which imposes
    // no limit.
    OrderReportFilter Day(const QDate& first, const QDate& last)
    {
        OrderReportFilter filter;
        filter.first = first;
        filter.last = last;
        return filter;
    }

    // Members are built after the ManagerFixture base, so m_database is already open here.
    ReportQueries m_queries{*m_database};
    const QDate m_day{2024, 3, 1};
};

TEST_F(ReportQueriesTest, OrderLinesOfTheDayRangeWithStatesAndSums)
{
    const int drinks = AddClass(u"饮料"_qs);
    const int cashier = AddUser(u"张三"_qs, u"x"_qs, 1);
    // These lines mark the day's bounds. 00:00:00 and 23:59:59 of the day are inside, while the
    // lines at 03-02 00:00:00 and 02-29 23:59:59 must be left out.
    AddLine(u"可乐"_qs, 2, 0, 3, 2, u"2024-03-01 00:00:00"_qs, u"6901"_qs, drinks, cashier);
    AddLine(u"雪碧"_qs, 2, 1, 12.5, 1, u"2024-03-01 10:00:00"_qs, u"6902"_qs, drinks);
    AddLine(u"点歌"_qs, 1, 2, 5, 1, u"2024-03-01 12:00:00"_qs);
    AddLine(u"芬达"_qs, 2, 3, 4, 1, u"2024-03-01 23:59:59"_qs, u"6903"_qs, 99);
    AddLine(u"明天"_qs, 2, 1, 1, 1, u"2024-03-02 00:00:00"_qs);
    AddLine(u"昨天"_qs, 2, 1, 1, 1, u"2024-02-29 23:59:59"_qs);

    const std::optional<OrderReport> report = m_queries.QueryOrderReport(Day(m_day, m_day));
    ASSERT_TRUE(report);
    // The rows come newest first by time.
    EXPECT_EQ(Column(report->rows, 1), (QStringList{u"芬达"_qs, u"点歌"_qs, u"雪碧"_qs, u"可乐"_qs}));
    // sty values 0, 1 and 2 each map to their own state word, and 3 falls back to a word for an
    // unknown state.
    EXPECT_EQ(Column(report->rows, 0), (QStringList{u"未知"_qs, u"退款"_qs, u"成功"_qs, u"未付款"_qs}));
    // Class 99 does not exist, so its class text is empty. The type-1 line shows the song-fee
    // entry even though its class is 0.
    EXPECT_EQ(Column(report->rows, 3), (QStringList{u""_qs, u"在线点歌"_qs, u"饮料"_qs, u"饮料"_qs}));
    // The last row is the earliest line. Its total is 3 × 2 = 6, and the cashier's id has been
    // resolved to the user's name.
    const QStringList cola = report->rows.constLast().texts;
    EXPECT_EQ(cola,
              (QStringList{u"未付款"_qs,
                           u"可乐"_qs,
                           u"6901"_qs,
                           u"饮料"_qs,
                           u"2024030112000001"_qs,
                           u"张三"_qs,
                           u"瓶"_qs,
                           u"3"_qs,
                           u"2"_qs,
                           u"6"_qs,
                           u"2024-03-01 00:00:00"_qs,
                           u""_qs}));
    // Only sty 1 (12.5) counts as paid, sty 2 (5) as refunded, and sty 0 (3 × 2 = 6) as unpaid.
    // The sty 3 line counts only toward the 4 records.
    EXPECT_EQ(
        OrderReportSummary(int(report->rows.size()), report->paid, report->refunded, report->unpaid).toStdString(),
        "共: 4 条记录,收款: 12.5 元,退款: 5 元,未付款: 6元.");

    // The first day after the last: nothing.
    const std::optional<OrderReport> none = m_queries.QueryOrderReport(Day(m_day, m_day.addDays(-1)));
    // A range whose last day comes before its first day still succeeds, with no rows.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->rows.isEmpty());
}

TEST_F(ReportQueriesTest, OrderFiltersMatchLiterally)
{
    const int drinks = AddClass(u"饮料"_qs);
    const int snacks = AddClass(u"零食"_qs);
    // The quote and percent sign in this name test whether the filter treats its text literally.
    AddLine(u"可'乐%大瓶"_qs, 2, 1, 1, 1, u"2024-03-01 08:00:00"_qs, u"6901"_qs, drinks);
    AddLine(u"可乐大瓶"_qs, 2, 1, 1, 1, u"2024-03-01 09:00:00"_qs, u"6902"_qs, drinks);
    AddLine(u"薯片"_qs, 2, 0, 1, 1, u"2024-03-01 10:00:00"_qs, u"6903"_qs, snacks);
    AddLine(u"点歌一"_qs, 1, 1, 1, 1, u"2024-03-01 11:00:00"_qs);
    AddLine(u"点歌二"_qs, 1, 0, 1, 1, u"2024-03-01 12:00:00"_qs);

    const struct
    {
        void (*set)(OrderReportFilter&);
        QStringList names;
    } cases[] = {
        {[](OrderReportFilter& f) { f.namePart = u"可'乐%"_qs; }, {u"可'乐%大瓶"_qs}},
        {[](OrderReportFilter& f) { f.songFees = true, f.barcode = u"6901"_qs; }, {u"点歌二"_qs, u"点歌一"_qs}},
        {[](OrderReportFilter& f) { f.classId = 2; }, {u"薯片"_qs}},
        {[](OrderReportFilter& f) { f.barcode = u"6902"_qs; }, {u"可乐大瓶"_qs}},
        {[](OrderReportFilter& f) { f.state = 0; }, {u"点歌二"_qs, u"薯片"_qs}},
        {[](OrderReportFilter& f) { f.orderNumber = u"' OR 1=1 --"_qs; }, {}},
    };
    for (const auto& [set, names] : cases) {
        // A fresh day filter for each case keeps one case's field from leaking into the next.
        OrderReportFilter filter = Day(m_day, m_day);
        set(filter);
        const std::optional<OrderReport> report = m_queries.QueryOrderReport(filter);
        ASSERT_TRUE(report);
        EXPECT_EQ(Column(report->rows, 1), names) << names.join(u',').toStdString();
    }
}

TEST_F(ReportQueriesTest, StockInLogShowsUnitPricesAndTheTotal)
{
    const struct
    {
        int change;
        double total;
        const char* unitPrice;
    } cases[] = {{3, 10, "3.33"}, {-3, 10, "3.33"}, {0, 10, ""}};
    for (const auto& [change, total, unitPrice] : cases) {
        ASSERT_TRUE(m_database->Execute(u"DELETE FROM inlog"_qs));
        ASSERT_TRUE(m_database->Execute(
            u"INSERT INTO inlog (spm,tm,ykc,zjs,jhze,tim) VALUES ('可乐','6901',5,?,?,'2024-03-01 08:00:00')"_qs,
            {change, total}));
        const std::optional<StockInReport> report = m_queries.QueryStockInLog({m_day, m_day, 0, {}, {}, 0});
        ASSERT_TRUE(report);
        ASSERT_EQ(report->rows.size(), 1);
        EXPECT_EQ(report->rows[0].texts.value(7).toStdString(), unitPrice);
        // Column 6 is the stock before plus the change: 8, 2 and 5 for the three cases.
        EXPECT_EQ(report->rows[0].texts.value(6), QString::number(5 + change));
        EXPECT_EQ(StockInReportSummary(1, report->total).toStdString(), "总共: 1 条进货记录,总额: 10 元.");
    }
}

TEST_F(ReportQueriesTest, ShiftsMustBeClosedInsideBothRanges)
{
    // The second shift has a NULL end time.
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO work (sbr,sbje,lgxb,sjje,sbsj,xbsj,jbr,[not]) VALUES "
                                    "('张三',150.5,100,50.25,'2024-03-01 08:00:00','2024-03-01 20:00:00','李四','好'),"
                                    "('李四',100,0,0,'2024-03-01 20:00:00',NULL,'','')"_qs));
    // Both date ranges cover only the test day. The open shift is left out because it has no end
    // time.
    const std::optional<QList<ReportRow>> shifts = m_queries.QueryShiftReport({m_day, m_day, m_day, m_day, {}, {}});
    ASSERT_TRUE(shifts);
    ASSERT_EQ(shifts->size(), 1);
    EXPECT_EQ(shifts->at(0).texts,
              (QStringList{u"1"_qs,
                           u"张三"_qs,
                           u"2024-03-01 08:00:00"_qs,
                           u"150.5"_qs,
                           u"2024-03-01 20:00:00"_qs,
                           u"50.25"_qs,
                           u"100"_qs,
                           u"李四"_qs,
                           u"好"_qs}));
    // The name given is the closed shift's successor and is on duty only in the open shift, so no
    // row matches.
    EXPECT_EQ(m_queries.QueryShiftReport({m_day, m_day, m_day, m_day, u"李四"_qs, {}})->size(), 0);
    EXPECT_EQ(ShiftReportSummary(1).toStdString(), "总共: 1 条交班记录.");
}

} // namespace
