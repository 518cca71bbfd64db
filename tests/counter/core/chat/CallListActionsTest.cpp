/*
 * Checks the right-click menu of the call list. CallMenuStates turns a selection (the current row
 * plus all selected rows) into enabled flags. ShowCallMenu fills the menu from those flags and
 * remembers the selection. Marking read then acts only on that remembered selection. The fixture
 * replaces the popup and the database error box with counters, so no menu or dialog is shown.
 */
#include "counter/core/chat/CallListActions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "tests/counter/support/SeatListFixture.h"

namespace {

class CallListActionsTest : public ::testing::Test, protected SeatListFixture
{
protected:
    void SetUp() override
    {
        actions.SetPopup([this](QMenu&, const QPoint&) { ++popups; });
        actions.SetDbErrorBox([this] { ++dbErrors; });
        // Three calls: a waiter call (class 2) and a song request (class 4) from .1, and a text
        // (class 5) from .2. Each CallMenuRow holds the row id, the call class and the IP.
        waiter = {InsertCall(*database, "10.0.0.1", 2, "水"), 2, "10.0.0.1"};
        song = {InsertCall(*database, "10.0.0.1", 4, "祝福"), 4, "10.0.0.1"};
        text = {InsertCall(*database, "10.0.0.2", 5, "你好"), 5, "10.0.0.2"};
    }

    QWidget list;
    CallListActions actions{*database, services, &list};
    CallMenuRow waiter;
    CallMenuRow song;
    CallMenuRow text;
    int popups = 0;
    int dbErrors = 0;
};

TEST_F(CallListActionsTest, MenuStates)
{
    struct Case
    {
        const char* name;
        CallMenuSelection selection;
        bool sendMessage;
        bool markRead;
    };
    // Details always follows send-message, which needs only a current row. Mark-read is on for a
    // single waiter call or for several selected rows, and off for a single song, text or shopping
    // row.
    const Case cases[] = {
        {"no row", {std::nullopt, {}}, false, false},
        {"waiter call", {waiter, {waiter}}, true, true},
        {"song request", {song, {song}}, true, false},
        {"text message", {text, {text}}, true, false},
        {"shopping order", {CallMenuRow{9, 3, "10.0.0.1"}, {{9, 3, "10.0.0.1"}}}, true, false},
        {"mixed", {song, {song, text}}, true, true},
    };
    for (const Case& test : cases) {
        const CallMenuState state = CallMenuStates(test.selection);
        EXPECT_EQ(state.sendMessage, test.sendMessage) << test.name;
        EXPECT_EQ(state.details, test.sendMessage) << test.name;
        EXPECT_EQ(state.markRead, test.markRead) << test.name;
    }

    actions.ShowCallMenu({song, {song}}, {});
    EXPECT_EQ(popups, 1);
    // Item finds an action by its text without the accelerator suffix such as "(&E)".
    EXPECT_FALSE(actions.Item("已处理")->isEnabled());
    EXPECT_TRUE(actions.Item("发信息")->isEnabled());
    EXPECT_TRUE(actions.Item("资料")->isEnabled());
    EXPECT_TRUE(actions.Item("刷新")->isEnabled());
    EXPECT_EQ(actions.Menu().objectName(), "呼叫右键");
    const QStringList texts = [this] {
        QStringList found;
        for (QAction* action : actions.Menu().actions())
            found.append(action->isSeparator() ? "-" : action->text());
        return found;
    }();
    EXPECT_EQ(texts, (QStringList{"发信息(&A)", "已处理(&E)", "刷新(&F)", "-", "设置(&S)", "-", "资料(&C)"}));
}

TEST_F(CallListActionsTest, MarksOnlyCallsOfTheSelectionItOpenedOn)
{
    // The menu opens on a selection of all three rows, but only the waiter call gets read=1, and
    // the list is refreshed once.
    actions.ShowCallMenu({waiter, {waiter, song, text}}, {});
    actions.Item("已处理")->trigger();
    ASSERT_TRUE(actions.MenuSelection().current.has_value());
    EXPECT_EQ(actions.MenuSelection().current->ip, "10.0.0.1");
    EXPECT_EQ(ColumnOf(*database, "call", waiter.id, "read"), "1");
    EXPECT_EQ(ColumnOf(*database, "call", song.id, "read"), "0");
    EXPECT_EQ(ColumnOf(*database, "call", text.id, "read"), "0");
    EXPECT_EQ(services.callListRefreshes, 1);
}

TEST_F(CallListActionsTest, NothingToMarkDoesNothing)
{
    // The menu allowed mark-read because several rows were selected, but none is a waiter call, so
    // nothing is written and nothing is refreshed.
    actions.ShowCallMenu({song, {song, text}}, {});
    actions.MarkSelectedCallsRead();
    EXPECT_EQ(services.callListRefreshes, 0);
    EXPECT_EQ(dbErrors, 0);
}

TEST_F(CallListActionsTest, FailedMarkShowsTheDatabaseError)
{
    actions.ShowCallMenu({waiter, {waiter}}, {});
    // With the table gone the update fails: the error box is counted once and no refresh follows.
    ASSERT_TRUE(database->Execute("DROP TABLE call"));
    actions.MarkSelectedCallsRead();
    EXPECT_EQ(dbErrors, 1);
    EXPECT_EQ(services.callListRefreshes, 0);
}

} // namespace
