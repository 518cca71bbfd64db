/*
 * Checks that checking out a cart books all of its lines in one transaction, or books none of
 * them. The fixture sets a user and a shift in the shared state and stocks two goods with
 * barcodes. Each test fills a cart by barcode, then checks out through a HookedDatabase. Its hooks
 * run just before chosen statements, so a test can look at the file from outside at that moment,
 * or make the disk full.
 */
#include "counter/shop/sales/SaleCart.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "counter/shop/receipts/Receipt.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/printer/QtPrinterUnit.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HookedDatabase.h"

namespace {

class SaleCartTest : public HandlerFixture
{
protected:
    SaleCartTest()
    {
        // Each test passes this state to Checkout, so a user and a shift are set before any sale.
        state.currentUserId = 3;
        state.currentShiftId = 4;
        // The third arguments, 10 and 5, add up to the 15 that the first test sees on the shelf.
        AddGoods(QStringLiteral("可乐"), 3.5, 10, 0);
        AddGoods(QStringLiteral("雪碧"), 2, 5, 0);
        // AddUnit finds goods by barcode, so each of the two names gets one.
        Exec("UPDATE goods SET tm='6901' WHERE nam='可乐'");
        Exec("UPDATE goods SET tm='6902' WHERE nam='雪碧'");
    }

    void Exec(const char* sql)
    {
        ASSERT_TRUE(database->Execute(QString::fromUtf8(sql))) << database->LastError().toStdString();
    }

    QtPrinterUnit printer{folder.FilePath(QStringLiteral("receipt.pdf"))};
};

TEST_F(SaleCartTest, ACheckoutCutOffHalfWayHasRecordedNothing)
{
    // What another program, or the file after a crash, holds when the second order line is written.
    QStringList seenOutside;
    int orderLines = 0;
    HookedDatabase watched(*database);
    watched.beforeExecute = [&](const QString& sql) {
        // Only the second order insert is watched. The first line has already been written inside
        // the open transaction by then, so an outside reader that sees 0 lines shows that nothing
        // is visible before the commit.
        if (!sql.startsWith(QStringLiteral("INSERT INTO [order]")) || ++orderLines != 2)
            return;
        // A separate connection on the same program folder plays the part of the other program.
        const std::unique_ptr<Database> outside = OpenProgramDatabase(folder.Path());
        ASSERT_NE(outside, nullptr);
        const std::optional<RecordSet> orders = outside->Query(QStringLiteral("SELECT count(*) FROM [order]"));
        const std::optional<RecordSet> shelf = outside->Query(QStringLiteral("SELECT sum([number]) FROM goods"));
        ASSERT_TRUE(orders && shelf);
        seenOutside << QStringLiteral("%1 lines, %2 on the shelf").arg(orders->Integer(0)).arg(shelf->Integer(0));
    };
    SaleCart cart;
    // Two units of 6901 and one of 6902 give two lines, with quantities 2 and 1, as the final rows
    // show.
    for (const char* barcode : {"6901", "6901", "6902"})
        ASSERT_EQ(cart.AddUnit(*database, QString::fromUtf8(barcode)).outcome, AddUnitOutcome::Added);
    Receipt receipt(printer);

    // A return of 0 goes with an emptied cart and every line booked.
    EXPECT_EQ(cart.Checkout(watched, state, clock, QStringLiteral("N"), {}, receipt), 0);

    EXPECT_EQ(seenOutside, QStringList({QStringLiteral("0 lines, 15 on the shelf")}));
    EXPECT_TRUE(cart.Lines().isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("SELECT tm,sl FROM [order] ORDER BY tm")),
              QStringList({QStringLiteral("6901|2"), QStringLiteral("6902|1")}));
    // 15 minus the 3 units sold leaves 12, so the stock came off in the same transaction as the
    // lines.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sum([number]) FROM goods")), QStringList({QStringLiteral("12")}));
}

TEST_F(SaleCartTest, ALineThatEndsTheWholeTransactionStopsTheCheckout)
{
    // A name too big for the page cache: its line must write to the disk before the commit, and the disk is
    // full just then, so SQLite gives up the whole transaction.
    const QString bigName = QString(3 * 1024 * 1024, u'x');
    AddGoods(bigName, 1, 5, 0);
    ASSERT_TRUE(database->Execute(QStringLiteral("UPDATE goods SET tm='6903' WHERE nam=?"), {bigName}));
    // The limit exists only from the second order insert until the next BEGIN, so the fixture's
    // own writes are never limited.
    std::optional<FileSizeLimit> full;
    int orderLines = 0;
    HookedDatabase watched(*database);
    watched.beforeExecute = [&](const QString& sql) {
        if (sql.startsWith(QStringLiteral("INSERT INTO [order]")) && ++orderLines == 2)
            full.emplace(1);
    };
    // The limit is dropped before any new transaction starts.
    watched.beforeBegin = [&] { full.reset(); };
    SaleCart cart;
    // The big goods sits between the other two, so one line is booked before it fails and one is
    // left after it.
    for (const char* barcode : {"6901", "6903", "6902"})
        ASSERT_EQ(cart.AddUnit(*database, QString::fromUtf8(barcode)).outcome, AddUnitOutcome::Added);
    Receipt receipt(printer);

    // From the bottom up: 雪碧 is booked, the big line fails, and 可乐 must not be booked on its own.
    EXPECT_EQ(cart.Checkout(watched, state, clock, QStringLiteral("N"), {}, receipt), 3);

    // The limit is lifted so that nothing after the checkout runs under it.
    full.reset();
    // All three lines stay in the cart for another try.
    EXPECT_EQ(cart.Lines().size(), 3);
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM [order]")), QStringList({QStringLiteral("0")}));
    // No stock moved, and no order rows remain, so the line booked before the failure did not
    // survive either.
    EXPECT_EQ(Rows(QStringLiteral("SELECT tm,[number] FROM goods ORDER BY tm")),
              QStringList({QStringLiteral("6901|10"), QStringLiteral("6902|5"), QStringLiteral("6903|5")}));
}

} // namespace
