/*
 * Tests SeatList against a fixture database that SetUp seeds with three seats: two online and one
 * offline, with remarks, addresses and connect times chosen so that every ordering is visible. The
 * tests cover loading with and without offline seats, the fields of each row, and how a stored
 * connect time becomes display text. They also cover how a sort taken on one Load call is
 * remembered by the next, the order per column, the shared click toggle, and the empty result
 * after a failed query. A table-driven test checks SeatMenuStates, which maps a selection context
 * to the enabled menu entries.
 */
#include "counter/core/seatlist/SeatList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "counter/core/seatlist/SeatListMenuState.h"
#include "tests/counter/support/SeatListFixture.h"

namespace {

class SeatListTest : public ::testing::Test, protected SeatListFixture
{
protected:
    void SetUp() override
    {
        // The seats go in out of name order. PC-01 is the offline one, with an empty MAC and a
        // midnight time, so the filter, the MAC order and the time trimming each have a case.
        InsertSeat(*database, {"PC-02", "2", "10.0.0.2", "00-00-00-00-00-02", true, "2024-03-05 14:07:00"});
        InsertSeat(*database, {"PC-01", "9", "10.0.0.10", "", false, "2024-03-05 00:00:00"});
        InsertSeat(*database, {"PC-03", "1", "10.0.0.3", "00-00-00-00-00-03", true, "2024-03-05 14:07:09"});
    }

    // Reduces a result to its names in row order, so that whole orderings can be compared in one
    // expectation.
    static QStringList Names(const SeatListContent& content)
    {
        QStringList names;
        for (const SeatListRow& row : content.rows)
            names.append(row.name);
        return names;
    }

    // A fixture member, so the sort state that one Load call keeps is seen by the next call in the
    // same test.
    SeatList list{*database};
};

TEST_F(SeatListTest, ListsOfflineSeatsOnlyWhenAsked)
{
    const SeatListContent all = list.Load(true);
    ASSERT_TRUE(all.ok);
    EXPECT_EQ(all.rows.size(), 3);
    // onlineCount is 2 both with and without offline seats; the next Load shows that it does not
    // depend on the filter.
    EXPECT_EQ(all.onlineCount, 2);

    const SeatListContent online = list.Load(false);
    EXPECT_EQ(Names(online), (QStringList{"PC-02", "PC-03"}));
    EXPECT_EQ(online.onlineCount, 2);
    // With 2 rows and 2 of them online, the status text names both counts.
    EXPECT_EQ(SeatList::StatusText(int(online.rows.size()), online.onlineCount), "共:2台机器,在线机器:2台.");
}

TEST_F(SeatListTest, RowsCarryTheSeatAndThePlainConnectTime)
{
    const SeatListContent content = list.Load(true);
    ASSERT_EQ(content.rows.size(), 3);
    const SeatListRow& first = content.rows[0]; // PC-01, by name
    EXPECT_EQ(first.name, "PC-01");
    EXPECT_EQ(first.note, "9");
    EXPECT_EQ(first.ip, "10.0.0.10");
    EXPECT_FALSE(first.online);
    // Trailing zero parts are dropped. 00:00:00 shows only the date, 14:07:00 drops the seconds,
    // and 14:07:09 keeps all six parts.
    EXPECT_EQ(first.time, "2024年3月5日");
    EXPECT_EQ(content.rows[1].time, "2024年3月5日14时7分");
    EXPECT_EQ(content.rows[2].time, "2024年3月5日14时7分9秒");
    EXPECT_EQ(content.rows[1].mac, "00-00-00-00-00-02");
    EXPECT_GT(first.id, 0);
}

TEST_F(SeatListTest, ConnectTimeOfAnyStoredTextReadsAsBefore)
{
    // The usual stored form is read field by field; every other text as the database layer reads times.
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2031-12-31 23:59:59", "2031年12月31日23时59分59秒"},
        {" 2024-03-05 14:07:00 ", "2024年3月5日14时7分"},
        {"2024-03-05", "2024年3月5日"},
        {"2024-02-30 10:00:00", ""},
        {"-024-03-05 14:07:09", ""},
        {"2024-03-05 24:00:00", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Each case overwrites the tim column of PC-01's row through a bound value, then reads
        // that one seat back by its address.
        ASSERT_TRUE(database->Execute(QStringLiteral("UPDATE computer SET tim=? WHERE ip='10.0.0.10'"),
                                      {QString::fromLatin1(c.stored)}));
        const std::optional<QList<SeatListRow>> rows = list.LoadSeats({"10.0.0.10"});
        ASSERT_TRUE(rows && rows->size() == 1) << c.stored;
        EXPECT_EQ(rows->front().time, QString::fromUtf8(c.shown)) << c.stored;
    }
}

TEST_F(SeatListTest, SortIsRememberedOnlyWhenTaken)
{
    EXPECT_EQ(Names(list.Load(true)), (QStringList{"PC-01", "PC-02", "PC-03"}));
    // Remark, descending: text order of the remarks.
    EXPECT_EQ(Names(list.Load(true, 1, true, true, true)), (QStringList{"PC-01", "PC-02", "PC-03"}));
    // Ascending text order of the remarks is "1" (PC-03), "2" (PC-02), "9" (PC-01). The fourth
    // argument chooses descending.
    EXPECT_EQ(Names(list.Load(true, 1, true, false, true)), (QStringList{"PC-03", "PC-02", "PC-01"}));
    // A plain refresh keeps it; a column without its direction keeps the direction.
    EXPECT_EQ(Names(list.Load(true)), (QStringList{"PC-03", "PC-02", "PC-01"}));
    EXPECT_EQ(list.SortColumn(), 1);
    // Column 4 with the fifth argument false keeps the ascending direction from the call at 93, so
    // the rows come in time order: 00:00, 14:07:00, 14:07:09.
    EXPECT_EQ(Names(list.Load(true, 4, true, true, false)), (QStringList{"PC-01", "PC-02", "PC-03"}));
    EXPECT_FALSE(list.SortDescending());
}

TEST_F(SeatListTest, EachColumnSortsByItsOwnValues)
{
    // A fourth seat whose values put every column in a different order.
    InsertSeat(*database, {"PC-00", "5", "10.0.0.25", "00-00-00-00-00-01", true, "2024-03-05 14:07:20"});
    struct Case
    {
        int column;
        QStringList ascending;
    };
    const QStringList byTime{"PC-01", "PC-02", "PC-03", "PC-00"};
    // Columns 4 and 5, and the out-of-range -1 and 9, all give the same time order.
    const Case cases[] = {
        {0, {"PC-00", "PC-01", "PC-02", "PC-03"}},
        {1, {"PC-03", "PC-02", "PC-00", "PC-01"}}, // remarks as text
        {2, {"PC-01", "PC-02", "PC-00", "PC-03"}}, // addresses as text: "10.0.0.10" first
        {3, {"PC-01", "PC-00", "PC-02", "PC-03"}}, // no MAC first
        {4, byTime},
        {5, byTime},
        {-1, byTime},
        {9, byTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // With the fourth argument false each column must give its ascending list. With it true,
        // the next call must give the exact reverse.
        EXPECT_EQ(Names(list.Load(true, c.column, true, false, true)), c.ascending);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(Names(list.Load(true, c.column, true, true, true)), descending);
    }
}

TEST_F(SeatListTest, ClickDirectionIsOneToggleForAllColumns)
{
    // The first flip returns true, so the direction starts false, and each call inverts it.
    EXPECT_TRUE(list.FlipClickDirection());
    EXPECT_FALSE(list.FlipClickDirection());
    EXPECT_TRUE(list.FlipClickDirection());
}

TEST_F(SeatListTest, FailedQueryGivesNoRows)
{
    // Dropping the table makes the query fail. The result then reports not ok, with no rows and a
    // zero count, rather than any partial data.
    ASSERT_TRUE(database->Execute("DROP TABLE computer"));
    const SeatListContent content = list.Load(true);
    EXPECT_FALSE(content.ok);
    EXPECT_TRUE(content.rows.isEmpty());
    EXPECT_EQ(content.onlineCount, 0);
}

struct MenuCase
{
    const char* name;
    SeatMenuContext context;
    SeatMenuState expected;
};

// Read across the table, setRemark and copy need exactly one seat. wake needs some offline seat.
// shutdown and restart follow whether the current seat is online. deleteShown is on only when the
// current seat is offline.
TEST(SeatListMenuStateTest, EnablingRules)
{
    // sendMessage, setRemark, wake, shutdown, restart, copy, deleteShown
    const MenuCase cases[] = {
        {"no row", {false, false, 0, false}, {false, false, false, false, false, false, false}},
        {"online", {true, true, 1, false}, {true, true, false, true, true, true, false}},
        {"offline", {true, false, 1, true}, {true, true, true, false, false, true, true}},
        {"several online", {true, true, 2, false}, {true, false, false, true, true, false, false}},
        {"several, one offline", {true, true, 3, true}, {true, false, true, true, true, false, false}},
        {"several, current offline", {true, false, 2, true}, {true, false, true, false, false, false, true}},
    };
    for (const MenuCase& test : cases) {
        const SeatMenuState state = SeatMenuStates(test.context);
        EXPECT_EQ(state.sendMessage, test.expected.sendMessage) << test.name;
        EXPECT_EQ(state.setRemark, test.expected.setRemark) << test.name;
        EXPECT_EQ(state.wake, test.expected.wake) << test.name;
        EXPECT_EQ(state.shutdown, test.expected.shutdown) << test.name;
        EXPECT_EQ(state.restart, test.expected.restart) << test.name;
        EXPECT_EQ(state.copy, test.expected.copy) << test.name;
        EXPECT_EQ(state.deleteShown, test.expected.deleteShown) << test.name;
    }
}

} // namespace
