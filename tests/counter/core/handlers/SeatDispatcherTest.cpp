/*
 * Checks that SeatDispatcher passes a seat message to the handler set for its command, filling in
 * the address the SeatLink reports for the connection. SetHandler refuses numbers outside the
 * message catalogue. OnSeatMessage drops messages whose command has no handler or whose connection
 * has no address.
 */
#include "counter/core/handlers/SeatDispatcher.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "common/protocol/MessageCatalogue.h"
#include "counter/core/seatserver/SeatLink.h"

namespace {

// The addresses of the connections that are open; nothing is sent in these tests.
class AddressBook final : public SeatLink
{
public:
    // Every send reports failure; these cases observe only the handler calls.
    bool SendToSeat(qint32, qint32, const QByteArray&) override { return false; }
    // An id missing from open yields no address, which is how a closed connection is modelled.
    std::optional<SeatAddress> AddressOf(qint32 connectionId) const override
    {
        const auto found = open.find(connectionId);
        if (found == open.end())
            return std::nullopt;
        return found->second;
    }

    std::map<qint32, SeatAddress> open;
};

class SeatDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        link.open[3] = {QStringLiteral("192.168.1.23"), 50123};
        // The same recording handler is set for each catalogue number, and each SetHandler must
        // succeed.
        for (const qint32 command : {0, 1, 2, 3, 4, 5, 6, 7, 100, 102, 111}) {
            EXPECT_TRUE(
                dispatcher.SetHandler(command, [this](const SeatMessage& message) { handled.push_back(message); }));
        }
    }

    AddressBook link;
    // Members are built in declaration order, so link exists before the dispatcher takes it.
    SeatDispatcher dispatcher{link};
    std::vector<SeatMessage> handled;
};

TEST_F(SeatDispatcherTest, CallsTheHandlerOfTheCommandWithTheSeatsAddress)
{
    dispatcher.OnSeatMessage(3, MsgSeatHello, "PC01");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].connectionId, 3);
    EXPECT_EQ(handled[0].command, MsgSeatHello);
    EXPECT_EQ(handled[0].body, QByteArray("PC01"));
    EXPECT_EQ(handled[0].ip, QStringLiteral("192.168.1.23"));
    EXPECT_EQ(handled[0].port, 50123);
}

TEST_F(SeatDispatcherTest, NumbersOutsideTheCatalogueAreIgnored)
{
    for (const qint32 command : {-1, 8, 12, 51, 66, 101, 150, 200, 2147483647}) {
        EXPECT_FALSE(dispatcher.SetHandler(command, [this](const SeatMessage& message) { handled.push_back(message); }))
            << command;
        // Even with a plausible four-byte body, an unregistered number reaches no handler.
        dispatcher.OnSeatMessage(3, command, QByteArray(4, '\0'));
    }
    EXPECT_TRUE(handled.empty());
}

TEST_F(SeatDispatcherTest, CommandWithoutHandlerOrConnectionIsIgnored)
{
    // An empty handler is accepted for a valid command but never called.
    EXPECT_TRUE(dispatcher.SetHandler(MsgGoods, {}));
    dispatcher.OnSeatMessage(3, MsgGoods, QByteArray(4, '\0'));
    // Connection 4 has no entry in the address book, so the message is dropped before any handler.
    dispatcher.OnSeatMessage(4, MsgCallWaiter, "gone already");
    EXPECT_TRUE(handled.empty());
}

} // namespace
