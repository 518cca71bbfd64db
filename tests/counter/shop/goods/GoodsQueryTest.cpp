/*
 * Tests the goods search against a real database. Rows go straight into the goods table,
 * SearchGoodsRows runs with a class, barcode and keyword filter for sale or prize use, and the
 * returned names are compared in order. Results come sorted by px from high to low, and a sale
 * search stops at 1000 rows.
 */
#include "counter/shop/goods/GoodsQuery.h"

#include <gtest/gtest.h>

#include "platform/database/Transaction.h"
#include "tests/counter/support/HandlerFixture.h"

namespace {

class GoodsQueryTest : public HandlerFixture
{
protected:
    // Every row gets price 2.5, unit 瓶, number 4 and sx 2. Usage goes into sxe: 0 is sale only, 1
    // is prize only and 2 is both, as the cases below rely on.
    void AddItem(const QString& name, const QString& barcode, int px, int usage, int classId = 0)
    {
        ASSERT_TRUE(database->Execute(QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,px,[class],sx,sxe) "
                                                     "VALUES (?,2.5,'瓶',?,4,?,?,2,?)"),
                                      {name, barcode, px, classId, usage}));
    }

    QStringList Names(const GoodsFilter& filter, GoodsSearchUse use)
    {
        QStringList names;
        // A failed query is recorded as a test failure and yields an empty list, so the comparison
        // still runs.
        const std::optional<QList<GoodsRow>> rows = SearchGoodsRows(*database, filter, use);
        EXPECT_TRUE(rows.has_value());
        for (const GoodsRow& row : rows.value_or(QList<GoodsRow>()))
            names << row.name;
        return names;
    }
};

TEST_F(GoodsQueryTest, FiltersByUseClassBarcodeAndKeyword)
{
    const int drinks = static_cast<int>(AddGoodsClass(QStringLiteral("饮料")));
    AddItem(QStringLiteral("可乐"), QStringLiteral("6901"), 5, 0, drinks);   // sold only
    AddItem(QStringLiteral("大可乐"), QStringLiteral("6902"), 9, 2, drinks); // sold and prize
    AddItem(QStringLiteral("可乐杯"), QStringLiteral("6903"), 7, 1);         // prize only
    AddItem(QStringLiteral("O'Neil 100%_x"), QStringLiteral("69'4"), 1, 2);  // quotes and wildcards
    AddItem(QStringLiteral("O'Neil 1000x"), QStringLiteral("6905"), 0, 2);

    // Expected lists run from the highest px down: 大可乐 9, 可乐 5, then the O'Neil rows at 1 and 0. A
    // barcode must equal the whole value, while a keyword matches part of the name with quotes, %
    // and _ taken literally.
    const struct
    {
        GoodsFilter filter;
        GoodsSearchUse use;
        QStringList expected;
    } cases[] = {
        {{}, GoodsSearchUse::Sale, {"大可乐", "可乐", "O'Neil 100%_x", "O'Neil 1000x"}},
        {{}, GoodsSearchUse::Prize, {"大可乐", "可乐杯", "O'Neil 100%_x", "O'Neil 1000x"}},
        {{drinks, {}, {}}, GoodsSearchUse::Sale, {"大可乐", "可乐"}},
        {{drinks, {}, {}}, GoodsSearchUse::Prize, {"大可乐"}},
        {{0, {}, QStringLiteral("可乐")}, GoodsSearchUse::Prize, {"大可乐", "可乐杯"}},
        {{0, QStringLiteral("690"), {}}, GoodsSearchUse::Sale, {}}, // barcodes match whole
        {{0, QStringLiteral("6901"), {}}, GoodsSearchUse::Sale, {"可乐"}},
        {{0, QStringLiteral("69'4"), {}}, GoodsSearchUse::Prize, {"O'Neil 100%_x"}},
        {{0, {}, QStringLiteral("100%_")}, GoodsSearchUse::Sale, {"O'Neil 100%_x"}}, // literal % and _
        {{0, {}, QStringLiteral("'")}, GoodsSearchUse::Sale, {"O'Neil 100%_x", "O'Neil 1000x"}},
        {{0, {}, QStringLiteral("x' or '1'='1")}, GoodsSearchUse::Sale, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Names(c.filter, c.use), c.expected)
            << c.filter.classId << " " << c.filter.barcode.toStdString() << " " << c.filter.keyword.toStdString();
    }
}

TEST_F(GoodsQueryTest, SaleListsTheFirstThousandByDisplayOrder)
{
    {
        Transaction transaction(*database);
        // One transaction holds all 1001 inserts. px equals i, so g1000 sorts first and g0, the
        // lowest, is the row left out.
        for (int i = 0; i < 1001; ++i)
            AddItem(QStringLiteral("g%1").arg(i), QStringLiteral("b%1").arg(i), i, 0);
        ASSERT_TRUE(transaction.Commit());
    }
    const QStringList sale = Names({}, GoodsSearchUse::Sale);
    ASSERT_EQ(sale.size(), 1000);
    EXPECT_EQ(sale.first(), QStringLiteral("g1000"));
    EXPECT_EQ(sale.last(), QStringLiteral("g1"));

    // Barcode b7 picks the single row with px 7, to check that each column is carried into
    // GoodsRow.
    const std::optional<QList<GoodsRow>> row =
        SearchGoodsRows(*database, {0, QStringLiteral("b7"), {}}, GoodsSearchUse::Sale);
    ASSERT_TRUE(row && row->size() == 1);
    EXPECT_EQ(row->first().price, 2.5);
    EXPECT_EQ(row->first().unit, QStringLiteral("瓶"));
    EXPECT_EQ(row->first().shelf, 4);
    EXPECT_EQ(row->first().px, 7);
    EXPECT_EQ(row->first().tag, 2);
    EXPECT_EQ(row->first().className, QString()); // class 0 has no row
}

} // namespace
