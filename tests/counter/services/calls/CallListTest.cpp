/*
 * Checks LoadCallList, which reads the unhandled calls with their seat fields, and CallsPage,
 * which shows those rows in its 呼叫列表 tree and turns a double click or ShowCallDetails into a
 * signal chosen by the call class.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTreeWidget>

#include "counter/services/calls/CallListRows.h"
#include "counter/services/calls/CallsPage.h"
#include "tests/counter/services/CallRows.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

using CallRows::Call;

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

class CallListTest : public ::testing::Test
{
protected:
    CallListTest()
    {
        CallRows::InsertSeat(*m_db, QStringLiteral("PC-12"), QStringLiteral("A12"), QStringLiteral("10.0.0.12"));
    }

    QList<CallListRow> Load()
    {
        // On a load failure the check fails, but an empty list is returned so the test carries on.
        const auto rows = LoadCallList(*m_db);
        EXPECT_TRUE(rows.has_value());
        return rows.value_or(QList<CallListRow>());
    }

    TempProgramFolder m_folder;
    TestDatabase m_db;
};

TEST_F(CallListTest, ListsTheUnhandledRequestsOfSeatsNewestFirst)
{
    const qint64 waiter = CallRows::InsertCall(
        *m_db,
        {.callClass = 2, .tim = QStringLiteral("2026-12-12 09:05:07"), .note = QStringLiteral("来杯水"), .offline = 1});
    const qint64 text = CallRows::InsertCall(*m_db,
                                             {.ip = QStringLiteral("10.0.0.99"),
                                              .callClass = 5,
                                              .tim = QStringLiteral("2026-12-12 21:30:00"),
                                              .note = QStringLiteral("在吗")});
    const qint64 sameSecond =
        CallRows::InsertCall(*m_db, {.callClass = 0, .tim = QStringLiteral("2026-12-12 09:05:07")});
    // Rows with read or server set are left out.
    CallRows::InsertCall(*m_db, {.callClass = 1, .read = 1});
    CallRows::InsertCall(*m_db, {.callClass = 5, .server = 1});

    const QList<CallListRow> rows = Load();
    // Text messages are listed here, unlike in the announcer. Rows run newest first, and of the
    // two calls at 09:05:07 the one inserted later comes first.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id, text);
    EXPECT_EQ(rows[1].id, sameSecond);
    EXPECT_EQ(rows[2].id, waiter);
    // A seat without a row in `computer` has neither name nor remark.
    EXPECT_TRUE(rows[0].hostName.isEmpty());
    // Only hours and minutes of the call time are shown.
    EXPECT_EQ(Utf8(rows[0].time), "21:30");
    EXPECT_EQ(Utf8(rows[0].info), "在吗");
    EXPECT_EQ(Utf8(rows[2].hostName), "PC-12");
    EXPECT_EQ(Utf8(rows[2].remark), "A12");
    EXPECT_EQ(Utf8(rows[2].ip), "10.0.0.12");
    EXPECT_EQ(rows[2].callClass, 2);
    EXPECT_EQ(Utf8(rows[2].time), "09:05");
    EXPECT_EQ(Utf8(rows[2].info), "来杯水");
    EXPECT_TRUE(rows[2].offline);
    EXPECT_FALSE(rows[1].offline);
}

TEST_F(CallListTest, ASongRequestShowsItsTitleAndGreeting)
{
    const qint64 withGreeting = CallRows::InsertCall(
        *m_db, {.callClass = 4, .tim = QStringLiteral("2026-12-12 10:00:00"), .note = QStringLiteral("祝你生日快乐")});
    CallRows::LinkSong(*m_db, withGreeting, QStringLiteral("童话"));
    const qint64 plain = CallRows::InsertCall(*m_db, {.callClass = 4, .tim = QStringLiteral("2026-12-12 09:00:00")});
    CallRows::LinkSong(*m_db, plain, QStringLiteral("后来"));
    CallRows::InsertCall(*m_db,
                         {.callClass = 4, .tim = QStringLiteral("2026-12-12 08:00:00"), .note = QStringLiteral("hi")});

    const QList<CallListRow> rows = Load();
    ASSERT_EQ(rows.size(), 3);
    // A song request shows 《title》, followed by "\r\n\r\n  " and the note when there is one.
    EXPECT_EQ(Utf8(rows[0].info), "《童话》\r\n\r\n  祝你生日快乐");
    EXPECT_EQ(Utf8(rows[1].info), "《后来》");
    EXPECT_EQ(Utf8(rows[2].info), "《》\r\n\r\n  hi"); // the song cannot be found
}

TEST(CallsPageTest, ShowsTheRowsAndTellsWhatTheirDoubleClickOpens)
{
    CallsPage page;
    for (const char* name : {"呼叫列表", "常用列表", "定时列表"})
        EXPECT_NE(page.findChild<QTreeWidget*>(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_NE(page.findChild<QGroupBox*>(QStringLiteral("快捷框")), nullptr);

    // Fields follow CallListRow's order: id, host name, remark, ip, class, time, info, offline.
    page.ShowCalls({
        {7,
         QStringLiteral("PC-12"),
         QStringLiteral("A12"),
         QStringLiteral("10.0.0.12"),
         3,
         QStringLiteral("09:05"),
         QStringLiteral("可乐"),
         true},
        {8,
         QStringLiteral("PC-13"),
         QString(),
         QStringLiteral("10.0.0.13"),
         4,
         QStringLiteral("09:06"),
         QStringLiteral("《童话》"),
         false},
        {9,
         QStringLiteral("PC-14"),
         QString(),
         QStringLiteral("10.0.0.14"),
         0,
         QStringLiteral("09:07"),
         QString(),
         false},
    });
    auto* list = page.findChild<QTreeWidget*>(QStringLiteral("呼叫列表"));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const QTreeWidgetItem* first = list->topLevelItem(0);
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts.append(first->text(column));
    // The class column shows the label, and offline has no column of its own.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("PC-12"),
                           QStringLiteral("A12"),
                           QStringLiteral("10.0.0.12"),
                           QStringLiteral("购买商品"),
                           QStringLiteral("09:05"),
                           QStringLiteral("可乐")}));
    // Id, class and offline travel as data roles on column 0.
    EXPECT_EQ(first->data(0, CallsPage::CallIdRole).toLongLong(), 7);
    EXPECT_EQ(first->data(0, CallsPage::CallClassRole).toInt(), 3);
    EXPECT_EQ(first->data(0, CallsPage::OfflineRole).toInt(), 1);
    EXPECT_FALSE(page.HasTextMessage());

    QList<int> pages;
    QList<qint64> orders;
    QStringList chats;
    QStringList seats;
    QObject::connect(&page, &CallsPage::PageRequested, &page, [&](int index) { pages.append(index); });
    QObject::connect(&page, &CallsPage::OrderOfCallRequested, &page, [&](qint64 id) { orders.append(id); });
    QObject::connect(&page, &CallsPage::ChatRequested, &page, [&](const QString& ip) { chats.append(ip); });
    QObject::connect(&page, &CallsPage::SeatDetailsRequested, &page, [&](const QString& ip) { seats.append(ip); });
    // Class 3 asks for page 2 and for the call's order, class 4 asks for page 4, and class 0 opens
    // a chat with the seat's ip.
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    emit list->itemDoubleClicked(list->topLevelItem(1), 0);
    emit list->itemDoubleClicked(list->topLevelItem(2), 0);
    EXPECT_EQ(orders, QList<qint64>{7});
    EXPECT_EQ(pages, (QList<int>{2, 4})); // the seat orders, then the songs
    EXPECT_EQ(chats, QStringList{QStringLiteral("10.0.0.14")});

    list->setCurrentItem(list->topLevelItem(1));
    // ShowCallDetails works on the current item. Class 4 again gives page 4, while class 0 asks
    // for the seat's details instead of a chat.
    page.ShowCallDetails();
    EXPECT_EQ(pages, (QList<int>{2, 4, 4}));
    list->setCurrentItem(list->topLevelItem(2));
    page.ShowCallDetails();
    EXPECT_EQ(seats, QStringList{QStringLiteral("10.0.0.14")});

    // ShowCalls replaces the earlier rows, and a class 5 row makes HasTextMessage true.
    page.ShowCalls({{10,
                     QStringLiteral("PC-12"),
                     QString(),
                     QStringLiteral("10.0.0.12"),
                     5,
                     QStringLiteral("09:08"),
                     QStringLiteral("在吗"),
                     false}});
    EXPECT_EQ(list->topLevelItemCount(), 1);
    EXPECT_TRUE(page.HasTextMessage());
}

} // namespace
