/*
 * Tests NeighbourTable, which looks up the MAC of an IPv4 address in a neighbour table written in
 * the kernel's ARP text format. It also tests RegistryMacText, which turns a colon-separated MAC
 * into uppercase hyphen form. The fixture writes a small table to a temporary file and points a
 * table at it. The tests show that each look-up reads the file again, that only complete and
 * readable entries answer, and how invalid addresses and MAC texts are turned away.
 */
#include "platform/neighbours/NeighbourTable.h"

#include <gtest/gtest.h>

#include "tests/support/TempProgramFolder.h"

namespace {

class NeighbourTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // .23 is complete (flags 0x2) and .24 incomplete (0x0); .25 has 0x6, which still holds the
        // 0x2 bit and answers; .26 is complete but its hardware address cannot be read.
        folder.WriteFile(QStringLiteral("arp"),
                         "IP address       HW type     Flags       HW address            Mask     Device\n"
                         "192.168.1.23     0x1         0x2         00:1a:2b:3c:4d:5e     *        eth0\n"
                         "192.168.1.24     0x1         0x0         00:00:00:00:00:00     *        eth0\n"
                         "192.168.1.25     0x1         0x6         a0:b1:c2:d3:e4:f5     *        eth1\n"
                         "192.168.1.26     0x1         0x2         garbage               *        eth0\n");
    }

    TempProgramFolder folder;
    // The table is built before SetUp writes the file; this works because the file is only read at
    // each look-up.
    NeighbourTable table{folder.FilePath(QStringLiteral("arp"))};
};

TEST_F(NeighbourTableTest, FindsCompleteEntriesInTheRegistryForm)
{
    EXPECT_EQ(table.MacOf(QStringLiteral("192.168.1.23")), QStringLiteral("00-1A-2B-3C-4D-5E"));
    EXPECT_EQ(table.MacOf(QStringLiteral("192.168.1.25")), QStringLiteral("A0-B1-C2-D3-E4-F5"));
    // Leading zeros in the octets are accepted and match the same entry.
    EXPECT_EQ(table.MacOf(QStringLiteral("192.168.001.023")), QStringLiteral("00-1A-2B-3C-4D-5E"));
}

TEST_F(NeighbourTableTest, EachLookUpSeesTheTableAsItIsNow)
{
    // A seat's entry is resolved just before it connects: a copy of an earlier table must not hide it.
    ASSERT_EQ(table.MacOf(QStringLiteral("192.168.1.30")), std::nullopt);
    folder.WriteFile(QStringLiteral("arp"),
                     "IP address       HW type     Flags       HW address            Mask     Device\n"
                     "192.168.1.30     0x1         0x2         00:1a:2b:3c:4d:30     *        eth0\n");
    EXPECT_EQ(table.MacOf(QStringLiteral("192.168.1.30")), QStringLiteral("00-1A-2B-3C-4D-30"));
    EXPECT_EQ(table.MacOf(QStringLiteral("192.168.1.23")), std::nullopt) << "gone from the table";

    // A table that cannot be read yet is read once it can.
    NeighbourTable later{folder.FilePath(QStringLiteral("later/arp"))};
    EXPECT_EQ(later.MacOf(QStringLiteral("192.168.1.30")), std::nullopt);
    folder.WriteFile(QStringLiteral("later/arp"),
                     "IP address       HW type     Flags       HW address            Mask     Device\n"
                     "192.168.1.30     0x1         0x2         00:1a:2b:3c:4d:30     *        eth0\n");
    EXPECT_EQ(later.MacOf(QStringLiteral("192.168.1.30")), QStringLiteral("00-1A-2B-3C-4D-30"));
}

TEST_F(NeighbourTableTest, NoMacForUnresolvedUnknownOrInvalidAddresses)
{
    EXPECT_EQ(table.MacOf(QStringLiteral("192.168.1.24")), std::nullopt); // incomplete entry
    EXPECT_EQ(table.MacOf(QStringLiteral("192.168.1.26")), std::nullopt); // unreadable address
    EXPECT_EQ(table.MacOf(QStringLiteral("192.168.1.99")), std::nullopt);
    EXPECT_EQ(table.MacOf(QStringLiteral("127.0.0.1")), std::nullopt);
    // Empty, short, out-of-range, non-numeric, trailing-space and IPv6 texts all give no MAC.
    for (const char* invalid : {"", "192.168.1", "192.168.1.256", "a.b.c.d", "192.168.1.23 ", "::1"})
        EXPECT_EQ(table.MacOf(QString::fromLatin1(invalid)), std::nullopt) << invalid;
    // A table file that does not exist gives no MAC rather than an error.
    EXPECT_EQ(NeighbourTable(folder.FilePath(QStringLiteral("missing"))).MacOf(QStringLiteral("192.168.1.23")),
              std::nullopt);
}

// A default-constructed table reads this machine's own table.
TEST_F(NeighbourTableTest, KernelTableReadsWithoutFailing)
{
    // Whatever this machine's neighbours are, the loopback address has no entry.
    EXPECT_EQ(NeighbourTable().MacOf(QStringLiteral("127.0.0.1")), std::nullopt);
}

TEST(RegistryMacTextTest, Forms)
{
    // Single hex digits are padded to two and letters are uppercased: 0 becomes 00 and 2 becomes
    // 02.
    EXPECT_EQ(RegistryMacText(QStringLiteral("0:1a:2:3c:4d:5e")), QStringLiteral("00-1A-02-3C-4D-5E"));
    EXPECT_EQ(RegistryMacText(QStringLiteral("00:00:00:00:00:00")), std::nullopt);
    // Fewer or more than six parts, or a part above ff, give no result.
    EXPECT_EQ(RegistryMacText(QStringLiteral("00:1a:2b:3c:4d")), std::nullopt);
    EXPECT_EQ(RegistryMacText(QStringLiteral("00:1a:2b:3c:4d:5e:6f")), std::nullopt);
    EXPECT_EQ(RegistryMacText(QStringLiteral("00:1a:2b:3c:4d:100")), std::nullopt);
}

} // namespace
