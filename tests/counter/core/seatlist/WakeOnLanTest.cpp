/*
 * Tests the Wake-on-LAN helpers. HexPairToByte parses hexadecimal text. MacBytes and MagicPacket
 * accept only six dash-separated two-digit hex pairs. A packet sent to a loopback UDP socket
 * arrives as 6 bytes of 0xFF followed by the MAC 16 times.
 */
#include "counter/core/seatlist/WakeOnLan.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

TEST(WakeOnLanTest, HexPairToByteReadsHexadecimal)
{
    EXPECT_EQ(HexPairToByte(u"00"), 0x00);
    EXPECT_EQ(HexPairToByte(u"1A"), 0x1A);
    EXPECT_EQ(HexPairToByte(u"1a"), 0x1A);
    EXPECT_EQ(HexPairToByte(u"FF"), 0xFF);
    // A single digit is read as the low nibble.
    EXPECT_EQ(HexPairToByte(u"5"), 0x05);
    // Longer texts keep the low byte.
    EXPECT_EQ(HexPairToByte(u"1FF"), 0xFF);
}

TEST(WakeOnLanTest, OnlySixHexPairsMakeAMac)
{
    EXPECT_EQ(MacBytes("00-1A-2b-3C-4D-5E"), QByteArray::fromHex("001A2B3C4D5E"));
    // Rejected inputs are a missing or extra pair, colons, a one-digit pair, a non-hex digit, a
    // trailing dash and a misplaced dash. Each is rejected by both functions.
    for (const char* bad : {"",
                            "00-1A-2B-3C-4D",
                            "00-1A-2B-3C-4D-5E-6F",
                            "00:1A:2B:3C:4D:5E",
                            "00-1A-2B-3C-4D-5",
                            "00-1A-2B-3C-4D-5G",
                            "00-1A-2B-3C-4D-5E-",
                            "0-01A-2B-3C-4D-5E"}) {
        EXPECT_FALSE(MacBytes(bad).has_value()) << bad;
        EXPECT_FALSE(MagicPacket(bad).has_value()) << bad;
    }
}

TEST(WakeOnLanTest, MagicPacketArrivesWholeOnLoopback)
{
    QUdpSocket receiver;
    // Port 0 lets the system choose a free port; localPort() then names it.
    ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
    const std::optional<QByteArray> packet = MagicPacket("00-1A-2B-3C-4D-5E");
    ASSERT_TRUE(packet.has_value());
    ASSERT_TRUE(SendMagicPacket(*packet, QHostAddress::LocalHost, receiver.localPort()));

    // The datagram may already be queued; otherwise wait up to 5 s.
    ASSERT_TRUE(receiver.hasPendingDatagrams() || receiver.waitForReadyRead(5000));
    const QNetworkDatagram datagram = receiver.receiveDatagram();
    const QByteArray expected = QByteArray(6, char(0xFF)) + QByteArray::fromHex("001A2B3C4D5E").repeated(16);
    // 6 + 16 × 6 = 102 bytes.
    ASSERT_EQ(datagram.data().size(), 102);
    EXPECT_EQ(datagram.data(), expected);
}

} // namespace
