/*
 * Tests how rows are written to the order table. InsertOrderLine stores a prepared line stamped
 * with the user and shift currently in the counter state. AddGoodsOrderLine builds a line from a
 * goods row and reports Added, Skipped or Failed. The fixture fills the goods table with three
 * items of differing sxe usage. Lines() dumps every order row as pipe-joined columns in id order,
 * so each test compares whole rows.
 */
#include "counter/core/orders/OrderLines.h"

#include <gtest/gtest.h>

#include "counter/core/contracts/CounterState.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class OrderLinesTest : public ::testing::Test
{
protected:
    OrderLinesTest()
    {
        m_state.currentUserId = 7;
        m_state.currentShiftId = 42;
        // usage (sxe) 0 sale, 1 prize only, 2 both
        for (const auto& [id, usage] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}}) {
            // Each item costs 2.5, has class 4 and the barcode 690 followed by its id.
            EXPECT_TRUE(m_db->Execute(QStringLiteral("INSERT INTO goods (ID,nam,price,dw,tm,[class],sxe) VALUES "
                                                     "(?,?,2.5,'瓶',?,4,?)"),
                                      {id, QStringLiteral("可乐%1").arg(id), QStringLiteral("690%1").arg(id), usage}));
        }
    }

    QStringList Lines()
    {
        QStringList lines;
        // The columns are listed in a fixed order so the expected strings match field by field; a
        // failed query yields no lines.
        std::optional<RecordSet> rows = m_db->Query(QStringLiteral(
            "SELECT spm,[type],dw,sl,price,orderid,sty,[not],czr,[class],tm,bc,tim FROM [order] ORDER BY id"));
        for (; rows && !rows->AtEnd(); rows->Next()) {
            QStringList values;
            for (int column = 0; column < rows->ColumnCount(); ++column)
                values.append(rows->Text(column));
            lines.append(values.join(u'|'));
        }
        return lines;
    }

    TempProgramFolder m_folder;
    TestDatabase m_db;
    CounterState m_state;
    QDateTime m_now{QDate(2026, 12, 12), QTime(10, 5, 0)};
};

TEST_F(OrderLinesTest, InsertTakesTheUserAndShiftOfTheMomentAndRoundsThePrice)
{
    OrderLineValues line;
    line.name = QStringLiteral("歌手-歌名");
    line.kind = OrderLineKind::SongFee;
    line.unit = QStringLiteral("支");
    // 0.1 + 0.2 is not exactly 0.3 in binary floating point; the stored price reads 0.3, which
    // shows that the price is rounded.
    line.price = 0.1 + 0.2;
    line.orderNumber = QStringLiteral("20261212100500045");
    line.state = OrderLineState::Paid;
    line.remark = QStringLiteral("点歌收费:5元,祝福收费:0元");
    ASSERT_TRUE(InsertOrderLine(*m_db, m_state, line, m_now));
    // The shift changes between the two inserts, so the rows differ only in bc, 42 then 43: each
    // insert reads the state at call time.
    m_state.currentShiftId = 43;
    ASSERT_TRUE(InsertOrderLine(*m_db, m_state, line, m_now));
    EXPECT_EQ(Lines(),
              QStringList(
                  {"歌手-歌名|1|支|1|0.3|20261212100500045|1|点歌收费:5元,祝福收费:0元|7|0||42|2026-12-12 10:05:00",
                   "歌手-歌名|1|支|1|0.3|20261212100500045|1|点歌收费:5元,祝福收费:0元|7|0||43|2026-12-12 10:05:00"}));
}

TEST_F(OrderLinesTest, GoodsLinesOnlyForItemsForSaleAndWholeQuantities)
{
    struct Case
    {
        int goodsId;
        int quantity;
        GoodsLineOutcome outcome;
    };
    // Ids 0 and 9 match no goods row, item 2 is for prizes only, and zero or negative quantities
    // are skipped; only items 1 and 3 with positive counts are added.
    const Case cases[] = {
        {1, 2, GoodsLineOutcome::Added},
        {0, 1, GoodsLineOutcome::Skipped},
        {9, 1, GoodsLineOutcome::Skipped},
        {2, 1, GoodsLineOutcome::Skipped},
        {3, 0, GoodsLineOutcome::Skipped},
        {3, -1, GoodsLineOutcome::Skipped},
        {3, 1, GoodsLineOutcome::Added},
    };
    for (const Case& c : cases) {
        // Tags each case as id*100+quantity, for example 102 for item 1 with quantity 2.
        SCOPED_TRACE(c.goodsId * 100 + c.quantity);
        EXPECT_EQ(AddGoodsOrderLine(*m_db, m_state, c.goodsId, c.quantity, QStringLiteral("N1"), m_now), c.outcome);
    }
    // Goods lines get type 2, state 0, an empty remark, and the goods row's class and barcode,
    // unlike the song fee line.
    EXPECT_EQ(Lines(),
              QStringList({"可乐1|2|瓶|2|2.5|N1|0||7|4|6901|42|2026-12-12 10:05:00",
                           "可乐3|2|瓶|1|2.5|N1|0||7|4|6903|42|2026-12-12 10:05:00"}));

    // Without the order table the insert fails, and that is reported as Failed, not Skipped.
    ASSERT_TRUE(m_db->Execute(QStringLiteral("DROP TABLE [order]")));
    EXPECT_EQ(AddGoodsOrderLine(*m_db, m_state, 1, 1, QStringLiteral("N2"), m_now), GoodsLineOutcome::Failed);
}

} // namespace
