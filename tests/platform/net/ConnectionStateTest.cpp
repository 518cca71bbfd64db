#include "platform/net/ConnectionState.h"

#include <atomic>

#include <gtest/gtest.h>

namespace {

// Appends `size` bytes in reads of at most 16 KiB, as the server's reader does.
void Receive(ConnectionState& state, qsizetype size)
{
    const QByteArray chunk(16 * 1024, 'x');
    for (qsizetype left = size; left > 0; left -= chunk.size())
        state.Append(chunk.constData(), std::min(left, chunk.size()));
}

} // namespace

// What a peer makes the server hold is what the bound counts: the buffer's real size, kept in step with the
// server's total through every change, and given back when the message is taken or the connection shut.
TEST(ConnectionStateTest, TheMemoryHeldForReceivedBytesIsCountedAndGivenBack)
{
    std::atomic<qint64> total = 0;
    ConnectionState state;
    state.ShareReceivedTotal(&total);
    ASSERT_TRUE(state.Open());

    constexpr qsizetype Frame = 8 + (1 << 20);
    Receive(state, Frame - 1);
    EXPECT_GE(state.ReceivedHeld(), Frame - 1);
    EXPECT_LE(state.ReceivedHeld(), Frame * 3 / 2);
    EXPECT_EQ(total, state.ReceivedHeld());

    // The last byte and the start of the next frame; the whole frame is taken.
    Receive(state, 1 + 100);
    QByteArray taken(Frame, '\0');
    ASSERT_TRUE(state.Fetch(taken.data(), Frame));
    EXPECT_EQ(state.Available(), 100);
    EXPECT_EQ(total, state.ReceivedHeld());
    // The next read drops the taken front instead of growing.
    const qsizetype before = state.ReceivedHeld();
    Receive(state, 1000);
    EXPECT_LE(state.ReceivedHeld(), before);
    EXPECT_EQ(total, state.ReceivedHeld());

    // Emptied, a large buffer goes back; a small one is kept for the next message.
    ASSERT_TRUE(state.Fetch(taken.data(), 1100));
    EXPECT_EQ(state.ReceivedHeld(), 0);
    EXPECT_EQ(total, 0);
    Receive(state, 100);
    ASSERT_TRUE(state.Fetch(taken.data(), 100));
    EXPECT_GT(state.ReceivedHeld(), 0);
    EXPECT_EQ(total, state.ReceivedHeld());

    Receive(state, 5000);
    EXPECT_TRUE(state.Shut());
    EXPECT_EQ(state.ReceivedHeld(), 0);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(state.Append("late", 4), 0);
    EXPECT_EQ(total, 0);
}
