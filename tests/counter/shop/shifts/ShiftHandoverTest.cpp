/*
 * Checks ShiftHandover: the money figures of the open shift, the cash count, and handing the
 * counter over to the next cashier. The fixture stores three users with login tokens and one open
 * work row, and points the shared CounterState at that shift and the first user. A fake clock
 * fixes the time stamped on the closed shift. HandOver checks the next cashier's name and
 * password, closes the old work row, opens a new one and moves the state to it. The tests read
 * work rows back by column.
 */
#include "counter/shop/shifts/ShiftHandover.h"

#include <gtest/gtest.h>

#include "common/security/PasswordHash.h"
#include "common/text/NumberText.h"
#include "counter/core/contracts/CounterState.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class ShiftHandoverTest : public ::testing::Test
{
protected:
    ShiftHandoverTest()
    {
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx,log) VALUES (?,?,1,'t0')"),
                                        {QStringLiteral("张三"), PasswordHash(QStringLiteral("123"))}));
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx,log) VALUES (?,?,3,'t1')"),
                                        {QStringLiteral("李四"), PasswordHash(QStringLiteral("abc"))}));
        // 李四 is the next cashier, and this id must end up in the state after a handover.
        m_next = static_cast<int>(m_database->LastInsertId());
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx,log) VALUES (?,?,2,'t2')"),
                                        {QStringLiteral("王五"), PasswordHash(QStringLiteral("123"))}));
        EXPECT_TRUE(m_database->Execute(
            QStringLiteral("INSERT INTO work (sbr,sbje,sbsj) VALUES (?,100,'2024-03-09 08:00:00')"),
            {QStringLiteral("张三")}));
        // The only work row is the open shift, and its start cash is 100.
        m_state.currentShiftId = static_cast<int>(m_database->LastInsertId());
        // This relies on the first user row having id 1.
        m_state.currentUserId = 1;
        m_state.currentUserName = QStringLiteral("张三");
    }

    void Line(double price, int count, int paid, int shift)
    {
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO [order] (spm,sl,price,sty,bc) VALUES ('x',?,?,?,?)"),
                                        {count, price, paid, shift}));
    }

    void Win(double price, int count, int claimed, int shift)
    {
        EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO gift (jg,sl,yl,bc) VALUES (?,?,?,?)"),
                                        {price, count, claimed, shift}));
    }

    QString Column(int shift, const char* column)
    {
        const auto rows = m_database->Query(
            QStringLiteral("select %1 from work where ID=?").arg(QString::fromLatin1(column)), {shift});
        return rows && !rows->IsEmpty() ? rows->Text(0) : QStringLiteral("<none>");
    }

    int WorkRows()
    {
        const auto rows = m_database->Query(QStringLiteral("select count(*) from work"));
        // -1 means the count query failed.
        return rows ? static_cast<int>(rows->Integer(0)) : -1;
    }

    TempProgramFolder m_folder;
    TestDatabase m_database;
    // Every handover stamps this time as the end of the shift.
    FakeClock m_clock{QDateTime(QDate(2024, 3, 9), QTime(18, 30, 0))};
    CounterState m_state;
    ShiftHandover m_handover{*m_database, m_state, m_clock};
    int m_next = 0;
};

TEST_F(ShiftHandoverTest, FiguresCountOnlyPaidLinesAndClaimedWinsOfTheShift)
{
    const int shift = m_state.currentShiftId;
    Line(25, 2, 1, shift);  // paid: 50
    Line(99, 1, 0, shift);  // not paid
    Line(77, 1, 1, shift + 1); // another shift
    Win(5, 2, 1, shift);    // claimed: 10
    Win(8, 1, 0, shift);    // not claimed
    // Only lines with sty 1 and wins with yl 1 of this shift count. Sales are 2 × 25 = 50, and
    // prizes are 2 × 5 = 10.
    const ShiftFigures figures = m_handover.Figures();
    ASSERT_TRUE(figures.found);
    EXPECT_EQ(figures.cashier, QStringLiteral("张三"));
    EXPECT_EQ(figures.started, QDateTime(QDate(2024, 3, 9), QTime(8, 0)));
    EXPECT_EQ(NumberText(figures.startCash), QStringLiteral("100"));
    // Shift cash is start cash plus sales: 100 + 50 = 150.
    EXPECT_EQ(NumberText(figures.salesTotal + figures.startCash), QStringLiteral("150"));
    ASSERT_TRUE(figures.prizes);
    EXPECT_EQ(NumberText(*figures.prizes), QStringLiteral("10"));
    // 150 − 10 − 100 = 40. Leaving more than there is gives −60, which is not clamped.
    EXPECT_EQ(NumberText(HandedIn(150, 10, 100)), QStringLiteral("40"));
    EXPECT_EQ(NumberText(HandedIn(150, 10, 200)), QStringLiteral("-60"));
}

TEST_F(ShiftHandoverTest, AnEmptyShiftAndAStartCashWithJiao)
{
    // A start cash of 150.5 checks that a fraction prints as it is.
    ASSERT_TRUE(m_database->Execute(QStringLiteral("update work set sbje=150.5")));
    const ShiftFigures figures = m_handover.Figures();
    EXPECT_EQ(NumberText(figures.startCash) + QStringLiteral("元"), QStringLiteral("150.5元"));
    // With no lines and no wins the figures are zero, and prizes holds zero rather than nothing.
    EXPECT_EQ(figures.salesTotal, 0);
    EXPECT_EQ(figures.prizes, 0.0);
}

TEST_F(ShiftHandoverTest, CashCountsNoteByNoteAndIgnoresNegativeCounts)
{
    // The last count is worth 0.1 each, since 3 gives 0.3. The −2 adds nothing, so 4 alone gives
    // 0.4. One of each gives 188.8.
    EXPECT_EQ(NumberText(CashTotal({0, 0, 0, 0, 0, 0, 0, 0, 0, 3})), QStringLiteral("0.3"));
    EXPECT_EQ(NumberText(CashTotal({0, 0, 0, 0, -2, 0, 0, 0, 0, 4})), QStringLiteral("0.4"));
    EXPECT_EQ(NumberText(CashTotal({1, 1, 1, 1, 1, 1, 1, 1, 1, 1})), QStringLiteral("188.8"));
}

TEST_F(ShiftHandoverTest, HandingOverClosesTheShiftAndOpensTheNextInOneGo)
{
    const int old = m_state.currentShiftId;
    // The four amounts are read back into lgxb, sjje, cjkz and [not] in that order: 100, 40, 10
    // and n1.
    const HandoverAmounts amounts{100, 40, 10, QStringLiteral("n1")};
    ASSERT_EQ(m_handover.HandOver(QStringLiteral("李四"), QStringLiteral("abc"), amounts), HandoverOutcome::HandedOver);
    EXPECT_EQ(Column(old, "lgxb"), QStringLiteral("100"));
    EXPECT_EQ(Column(old, "sjje"), QStringLiteral("40"));
    EXPECT_EQ(Column(old, "jbr"), QStringLiteral("李四"));
    EXPECT_EQ(Column(old, "cjkz"), QStringLiteral("10"));
    EXPECT_EQ(Column(old, "[not]"), QStringLiteral("n1"));
    EXPECT_EQ(Column(old, "xbsj"), QStringLiteral("2024-03-09 18:30:00"));
    EXPECT_EQ(m_handover.ClosedShiftId(), old);
    EXPECT_NE(m_state.currentShiftId, old);
    EXPECT_EQ(Column(m_state.currentShiftId, "sbr"), QStringLiteral("李四"));
    // The new shift starts with the 100 that was left, and it has no jbr yet.
    EXPECT_EQ(Column(m_state.currentShiftId, "sbje"), QStringLiteral("100"));
    EXPECT_EQ(Column(m_state.currentShiftId, "jbr"), QString());
    EXPECT_EQ(m_state.currentUserId, m_next);
    EXPECT_EQ(m_state.currentUserName, QStringLiteral("李四"));
    // The handover logs nobody in: the login tokens stay as they were.
    const auto tokens = m_database->Query(QStringLiteral("select group_concat(log) from [user]"));
    ASSERT_TRUE(tokens);
    EXPECT_EQ(tokens->Text(0), QStringLiteral("t0,t1,t2"));
}

TEST_F(ShiftHandoverTest, RefusalsAndFailuresChangeNothing)
{
    const int old = m_state.currentShiftId;
    const HandoverAmounts amounts{100, 40, 10, QStringLiteral("n1")};
    // A wrong-case password, a user with rights 2, and a name with quotes in it are all refused.
    EXPECT_EQ(m_handover.HandOver(QStringLiteral("李四"), QStringLiteral("ABC"), amounts), HandoverOutcome::Refused);
    EXPECT_EQ(m_handover.HandOver(QStringLiteral("王五"), QStringLiteral("123"), amounts), HandoverOutcome::Refused);
    EXPECT_EQ(m_handover.HandOver(QStringLiteral("李四' or '1'='1"), QStringLiteral("abc"), amounts),
              HandoverOutcome::Refused);
    // The next shift cannot be stored: the old one stays open.
    ASSERT_TRUE(m_database->ExecuteScript(
        QStringLiteral("CREATE TRIGGER no_shift BEFORE INSERT ON work BEGIN SELECT RAISE(ABORT, 'disk full'); END;")));
    // The new shift can't be inserted. The old row must still show an empty jbr and lgxb 0, so
    // closing it is undone along with the failed insert.
    EXPECT_EQ(m_handover.HandOver(QStringLiteral("李四"), QStringLiteral("abc"), amounts),
              HandoverOutcome::StoreFailed);
    // No half-made shift row is left.
    EXPECT_EQ(WorkRows(), 1);
    EXPECT_EQ(Column(old, "jbr"), QString());
    EXPECT_EQ(Column(old, "lgxb"), QStringLiteral("0"));
    EXPECT_EQ(m_state.currentShiftId, old);
    EXPECT_EQ(m_state.currentUserName, QStringLiteral("张三"));
}

} // namespace
