/*
 * Tests RemoteControl, which looks up a seat row by id and sends a restart or shutdown frame to
 * the connection that row names; when nothing is sent, it returns the reason. SetUp opens one real
 * loopback connection and inserts an online row that points at it. Each test then changes the row
 * or the connection and checks the result and what the socket received. ResultText and ResultIcon
 * turn a result into the status line shown to staff.
 */
#include "counter/core/seatlist/RemoteControl.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include "common/protocol/MessageCatalogue.h"
#include "tests/counter/support/LoopbackSeats.h"
#include "tests/counter/support/SeatListFixture.h"

namespace {

class RemoteControlTest : public ::testing::Test, protected SeatListFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(seats.IsListening());
        auto connected = seats.Connect();
        ASSERT_TRUE(connected.has_value());
        seat = std::move(*connected);
        seatId = InsertSeat(*database, {"PC-07", "7", "127.0.0.1", "", true, "2024-03-05 14:07:09", seat.connectionId});
    }

    LoopbackSeats seats;
    LoopbackSeats::Seat seat;
    int seatId = 0;
    // Declared after seats so the server exists when the remote is built.
    RemoteControl remote{*database, seats.Server()};
};

TEST_F(RemoteControlTest, RestartAndShutdownReachTheSeat)
{
    EXPECT_EQ(remote.Send(seatId, RemoteCommand::Restart), RemoteResult::Sent);
    // Each frame read is 12 bytes; the restart frame is compared as raw bytes and the shutdown
    // frame through FrameBytes.
    EXPECT_EQ(LoopbackSeats::Read(*seat.socket, 12), QByteArray::fromHex("330000000400000000000000"));
    EXPECT_EQ(remote.Send(seatId, RemoteCommand::Shutdown), RemoteResult::Sent);
    EXPECT_EQ(LoopbackSeats::Read(*seat.socket, 12), FrameBytes(MsgShutdown));
}

TEST_F(RemoteControlTest, OfflineRowGetsNothing)
{
    ASSERT_TRUE(database->Execute("update computer set online=0"));
    EXPECT_EQ(remote.Send(seatId, RemoteCommand::Restart), RemoteResult::Offline);
    // Quiet checks that no bytes arrive on the seat's socket.
    EXPECT_TRUE(LoopbackSeats::Quiet(*seat.socket));
}

TEST_F(RemoteControlTest, ClosedConnectionIsReportedNotSent)
{
    ASSERT_TRUE(seats.Disconnect(seat));
    // The row still says online: the close handling has not run in this test.
    EXPECT_EQ(remote.Send(seatId, RemoteCommand::Shutdown), RemoteResult::NoConnection);
}

TEST_F(RemoteControlTest, ConnectionOfAnotherAddressGetsNothing)
{
    // The row's CID now names a live connection that belongs to another PC.
    const int other =
        InsertSeat(*database, {"PC-08", "8", "10.0.0.8", "", true, "2024-03-05 14:07:09", seat.connectionId});
    // The connection exists, but its address differs from the row's ip, so it counts as no
    // connection and nothing is written to it.
    EXPECT_EQ(remote.Send(other, RemoteCommand::Restart), RemoteResult::NoConnection);
    EXPECT_TRUE(LoopbackSeats::Quiet(*seat.socket));
}

TEST_F(RemoteControlTest, DeletedRowIsNoSeat)
{
    // No row has this id.
    EXPECT_EQ(remote.Send(seatId + 100, RemoteCommand::Restart), RemoteResult::NoSeat);
}

TEST_F(RemoteControlTest, StatusLineTellsTheRealResult)
{
    EXPECT_EQ(RemoteControl::ResultText(RemoteCommand::Restart, RemoteResult::Sent), "发送重启命令成功!");
    EXPECT_EQ(RemoteControl::ResultText(RemoteCommand::Shutdown, RemoteResult::Sent), "发送关机命令成功!");
    EXPECT_EQ(RemoteControl::ResultIcon(RemoteResult::Sent), StatusIcon::Tick);
    // Every failure shows the warning icon and a text that starts with its command's failure
    // prefix.
    for (RemoteResult failure :
         {RemoteResult::NoSeat, RemoteResult::Offline, RemoteResult::NoConnection, RemoteResult::SendFailed}) {
        EXPECT_EQ(RemoteControl::ResultIcon(failure), StatusIcon::Warning);
        EXPECT_TRUE(RemoteControl::ResultText(RemoteCommand::Restart, failure).startsWith("发送重启命令失败"));
        EXPECT_TRUE(RemoteControl::ResultText(RemoteCommand::Shutdown, failure).startsWith("发送关机命令失败"));
    }
}

} // namespace
