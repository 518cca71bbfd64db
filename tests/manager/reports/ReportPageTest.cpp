/*
 * Exercises the shared ReportPage behaviour through StockInReportPage and OrderReportPage.
 * FakeClock pins the current time, and the date boxes take their default day from it. Queries run
 * either from the page's named buttons or from Query(). Each query emits SummaryChanged with the
 * status line, and the test collects those lines through a connected lambda.
 */
#include "manager/reports/ReportPage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "tests/manager/support/ManagerFixture.h"
#include "tests/manager/support/ModalAnswerer.h"
#include "tests/support/FakeClock.h"

namespace {

class ReportPageTest : public ManagerFixture
{
protected:
    // Noon on 2024-03-01 is the day that both the inserted rows and the checked default date fall
    // on.
    FakeClock m_clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0))};
    ModalAnswerer m_answerer;
};

TEST_F(ReportPageTest, AFailedQueryKeepsTheListAndCountsIt)
{
    // With 3 added for a total of 10, column 7 shows the unit price 10 / 3 rounded to two places,
    // which is "3.33".
    ASSERT_TRUE(m_database->Execute(
        u"INSERT INTO inlog (spm,tm,ykc,zjs,jhze,tim) VALUES ('可乐','6901',5,3,10,'2024-03-01 08:00:00')"_qs));
    StockInReportPage page(*m_database, m_clock);
    QStringList summaries;
    QObject::connect(
        &page, &ReportPage::SummaryChanged, &page, [&summaries](const QString& text) { summaries.append(text); });
    page.findChild<QPushButton*>(u"按钮进货查询"_qs)->click();
    ASSERT_EQ(page.List().topLevelItemCount(), 1);
    EXPECT_EQ(page.List().topLevelItem(0)->text(7), u"3.33"_qs);

    // Dropping the table makes the next query fail inside the database.
    ASSERT_TRUE(m_database->ExecuteScript(u"DROP TABLE inlog;"_qs));
    page.Query();
    EXPECT_EQ(m_answerer.Texts(), QStringList{u"查询数据出错了!"_qs});
    // The failed query leaves the earlier row shown. It still emits a summary, which counts the
    // row still listed but gives the total as 0.
    EXPECT_EQ(page.List().topLevelItemCount(), 1);
    EXPECT_EQ(summaries, (QStringList{u"总共: 1 条进货记录,总额: 10 元."_qs, u"总共: 1 条进货记录,总额: 0 元."_qs}));
}

TEST_F(ReportPageTest, OrderPageReadsItsFilters)
{
    const int drinks = AddClass(u"饮料"_qs);
    // One line is type 2 bound to the new class, and the other is type 1 with class 0. Their
    // prices are 3 and 5.
    ASSERT_TRUE(m_database->Execute(u"INSERT INTO [order] (spm,type,sty,price,sl,tim,tm,[class]) VALUES "
                                    "('可乐',2,1,3,1,'2024-03-01 08:00:00','6901',?),"
                                    "('点歌',1,1,5,1,'2024-03-01 09:00:00','',0)"_qs,
                                    {drinks}));
    OrderReportPage page(*m_database, m_clock);
    EXPECT_EQ(page.findChild<QDateEdit*>(u"日期框1"_qs)->date(), QDate(2024, 3, 1));
    QComboBox& classes = page.ClassFilter();
    // Index 0 puts no limit on class and index 1 is the type-1 entry. The class entry added next
    // carries the class id as its item data.
    classes.addItems({u"不限"_qs, u"在线点歌"_qs});
    classes.addItem(u"饮料"_qs, drinks);
    QString summary;
    QObject::connect(&page, &ReportPage::SummaryChanged, &page, [&summary](const QString& text) { summary = text; });
    // The expected sums are 3 + 5 = 8 for no limit, 5 for the type-1 entry only, and 3 for the
    // class only.
    const std::pair<int, const char*> choices[] = {{0, "共: 2 条记录,收款: 8 元,退款: 0 元,未付款: 0元."},
                                                   {1, "共: 1 条记录,收款: 5 元,退款: 0 元,未付款: 0元."},
                                                   {2, "共: 1 条记录,收款: 3 元,退款: 0 元,未付款: 0元."}};
    for (const auto& [index, expected] : choices) {
        classes.setCurrentIndex(index);
        page.findChild<QPushButton*>(u"按钮销售查询"_qs)->click();
        EXPECT_EQ(summary.toStdString(), expected);
    }
    // Both lines have sty 1. The state picked at this index matches neither line, so the list is
    // emptied.
    page.findChild<QComboBox*>(u"销售商品状态"_qs)->setCurrentIndex(1);
    page.Query();
    EXPECT_EQ(page.List().topLevelItemCount(), 0);
}

} // namespace
