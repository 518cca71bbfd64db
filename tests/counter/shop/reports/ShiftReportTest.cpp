/*
 * Tests the queries behind the shift report against a test database. LoadReportGoods loads goods
 * with their sales in one shift, LoadReportPrizes loads the prizes handed out, and the status and
 * date texts are built from them. The fixture adds one goods class, four goods and user 5; order
 * lines and prize rows are added per test. The goods names include a percent sign, an underscore
 * and a quote, so searches can be checked for literal matching.
 */
#include "counter/shop/reports/ShiftReport.h"

#include <gtest/gtest.h>

#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class ShiftReportTest : public ::testing::Test
{
protected:
    ShiftReportTest()
    {
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO goodsclass (ID,nam) VALUES (1,'饮料')")));
        Goods("可乐", "6901", 3, 1, 1, 20, 2.5);
        Goods("雪碧", "6902", 2, 1, 0, 10, 3);
        Goods("50%_果汁", "6903", 1, 9, 3, 5, 4); // a class that does not exist
        Goods("薯片'", "6904", 0, 1, 2, 7, 6);
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (ID,nam) VALUES (5,'张三')")));
    }

    // Arguments follow the goods columns in order: name, barcode, px, class, sx, stock (number)
    // and price; every unit is '瓶'.
    void Goods(const char* name, const char* barcode, int px, int classId, int tag, int stock, double price)
    {
        EXPECT_TRUE(m_database->Execute(
            QStringLiteral("INSERT INTO goods (nam,tm,px,\"class\",sx,number,price,dw) VALUES (?,?,?,?,?,?,?,'瓶')"),
            {QString::fromUtf8(name), QString::fromLatin1(barcode), px, classId, tag, stock, price}));
    }

    // Every line carries the name '别名' and a price of 1, so matches must go by barcode and amounts
    // by the goods price.
    void Line(const char* barcode, int count, int paid, int shift)
    {
        EXPECT_TRUE(m_database->Execute(
            QStringLiteral("INSERT INTO [order] (spm,tm,sl,price,sty,bc) VALUES ('别名',?,?,1,?,?)"),
            {QString::fromLatin1(barcode), count, paid, shift}));
    }

    static QStringList Names(const ReportGoods& goods)
    {
        QStringList names;
        for (const ReportGoodsRow& row : goods.rows)
            names << row.name;
        return names;
    }

    TempProgramFolder m_folder;
    TestDatabase m_database;
};

TEST_F(ShiftReportTest, OnlyPaidLinesOfTheShiftCountMatchedByBarcode)
{
    Line("6901", 2, 1, 7);
    Line("6901", 1, 1, 7);
    Line("6901", 5, 0, 7); // unpaid
    Line("6901", 5, 2, 7); // refunded
    Line("6902", 4, 1, 8); // another shift
    Line("6904", 1, 1, 7);

    // Shift 7 paid lines are 可乐 2 + 1 = 3 and 薯片' 1. So soldTotal is 4, amountTotal is 3 × 2.5 + 1
    // × 6 = 13.5, and stockTotal 20 + 7 counts only the listed rows.
    const ReportGoods sold = LoadReportGoods(*m_database, 7, {}, true);
    EXPECT_EQ(Names(sold), QStringList({"可乐", "薯片'"}));
    EXPECT_EQ(sold.rows[0].sold, 3);
    EXPECT_EQ(sold.soldTotal, 4);
    EXPECT_DOUBLE_EQ(sold.amountTotal, 3 * 2.5 + 6);
    EXPECT_EQ(sold.stockTotal, 27);

    const ReportGoods all = LoadReportGoods(*m_database, 7, {}, false);
    // Rows come in descending px order (3, 2, 1, 0). The missing class gives an empty class name,
    // soldTotal still sums only sold goods, and stockTotal becomes 20 + 10 + 5 + 7.
    EXPECT_EQ(Names(all), QStringList({"可乐", "雪碧", "50%_果汁", "薯片'"}));
    EXPECT_EQ(all.rows[1].sold, 0);
    EXPECT_EQ(all.rows[0].className, QStringLiteral("饮料"));
    EXPECT_EQ(all.rows[2].className, QString());
    EXPECT_EQ(all.rows[2].tag, 3);
    EXPECT_EQ(all.soldTotal, 4);
    EXPECT_EQ(all.stockTotal, 42);

    // Before a login nothing counts as sold.
    EXPECT_TRUE(LoadReportGoods(*m_database, 0, {}, true).rows.empty());
    EXPECT_EQ(LoadReportGoods(*m_database, 0, {}, false).soldTotal, 0);
}

TEST_F(ShiftReportTest, SearchMatchesKeywordsLiterally)
{
    const struct
    {
        ReportGoodsFilter filter;
        QStringList names;
    } cases[] = {
        {{0, QStringLiteral("%_"), {}}, {"50%_果汁"}},
        {{0, QStringLiteral("_"), {}}, {"50%_果汁"}},
        {{0, QStringLiteral("'"), {}}, {"薯片'"}},
        {{0, {}, QStringLiteral("6902")}, {"雪碧"}},
        {{0, {}, QStringLiteral("69")}, {}},
        {{1, {}, {}}, {"可乐", "雪碧", "薯片'"}},
        {{1, QStringLiteral("可"), {}}, {"可乐"}},
    };
    // As LIKE wildcards, "_" and "%_" would match every name, so matching only 50%_果汁 shows they
    // are taken literally. A barcode matches whole, so "69" finds nothing, and class 1 leaves out
    // the goods in class 9.
    for (const auto& c : cases)
        EXPECT_EQ(Names(LoadReportGoods(*m_database, 7, c.filter, false)), c.names) << c.filter.keyword.toStdString();
}

TEST_F(ShiftReportTest, PrizesOfTheShiftWithWhoHandedThemOut)
{
    EXPECT_TRUE(m_database->Execute(QStringLiteral(
        "INSERT INTO gift (hjz,jx,jp,bc,jg,sl,dw,yl,czr,tim) VALUES ('A01','一等奖','可乐',7,12.5,2,'瓶',1,5,"
        "'2024-03-09 10:00:00'),('A02','二等奖','雪碧',7,3,1,'瓶',1,99,'2024-03-09 11:00:00'),"
        "('A03','二等奖','雪碧',7,3,1,'瓶',0,5,'2024-03-09 12:00:00'),('A04','二等奖','雪碧',8,3,1,'瓶',1,5,"
        "'2024-03-09 12:00:00')")));
    // Of the four prizes, A03 is excluded by yl 0 and A04 by shift 8. A02's czr 99 has no user, so
    // its awardedBy is empty. Totals: count 2 + 1 = 3, amount 12.5 × 2 + 3 × 1 = 28.
    const ReportPrizes prizes = LoadReportPrizes(*m_database, 7);
    ASSERT_EQ(prizes.rows.size(), 2u);
    EXPECT_EQ(prizes.rows[0].awardedBy, QStringLiteral("张三"));
    EXPECT_EQ(prizes.rows[1].awardedBy, QString());
    EXPECT_EQ(prizes.rows[0].time, QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    EXPECT_EQ(prizes.countTotal, 3);
    EXPECT_EQ(PrizeStatusText(prizes), QStringLiteral("奖品数量总计: 3 ,奖品金额总计: 28 元."));
    EXPECT_EQ(PrizeStatusText(LoadReportPrizes(*m_database, 9)), QStringLiteral("奖品数量总计: 0 ,奖品金额总计: 0 元."));
}

TEST_F(ShiftReportTest, StatusTextsAndDates)
{
    // The 42 counts the stock of all goods even though the current list is given as 2 kinds.
    EXPECT_EQ(GoodsStatusText(*m_database, 2), QStringLiteral("商品品种总量: 4 种,当前列表: 2 种商品.总库存: 42 件."));
    EXPECT_EQ(FormatMonthDayTime(QDateTime(QDate(2024, 6, 21), QTime(9, 5))), QStringLiteral("06月21日09:05"));
}

} // namespace
