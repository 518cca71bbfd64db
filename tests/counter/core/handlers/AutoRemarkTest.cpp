/*
 * Checks AutoRemark, which proposes a seat remark from two setting values, the seat's IP and its
 * host name. Unless the first switch is exactly "1", it returns nothing. With the second switch at
 * "1", the remark is the text after the last dot of the IP. Otherwise it is the ASCII digits of
 * the host name, which is an empty string when there are none.
 */
#include "counter/core/handlers/AutoRemark.h"

#include <gtest/gtest.h>

namespace {

struct RemarkCase
{
    // Raw UTF-16 literals, turned into QString at the call.
    const char16_t* autonote;
    const char16_t* autonotes;
    const char16_t* ip;
    const char16_t* hostName;
    std::optional<QString> remark;
};

TEST(AutoRemarkTest, FollowsTheTwoSwitches)
{
    const RemarkCase cases[] = {
        {u"1", u"1", u"192.168.1.23", u"PC-023A", QStringLiteral("23")},
        {u"1", u"", u"192.168.1.23", u"PC-023A", QStringLiteral("023")},
        {u"1", u"0", u"192.168.1.23", u"PC-023A", QStringLiteral("023")},
        {u"1", u"", u"192.168.1.23", u"收银台", QString()},
        // Full-width and other digits are no seat number; GBK characters never give digits.
        {u"1", u"", u"192.168.1.23", u"网吧１２号机7", QStringLiteral("7")},
        {u"1", u"1", u"localhost", u"PC-9", QStringLiteral("localhost")},
        {u"", u"1", u"192.168.1.23", u"PC-023A", std::nullopt},
        {u"0", u"1", u"192.168.1.23", u"PC-023A", std::nullopt},
        {u"真", u"1", u"192.168.1.23", u"PC-023A", std::nullopt},
    };
    for (const RemarkCase& c : cases) {
        const auto remark = AutoRemark(QString::fromUtf16(c.autonote),
                                       QString::fromUtf16(c.autonotes),
                                       QString::fromUtf16(c.ip),
                                       QString::fromUtf16(c.hostName));
        EXPECT_EQ(remark, c.remark) << QString::fromUtf16(c.hostName).toStdString();
    }
}

TEST(AutoRemarkTest, LastIpSegmentAndHostNameDigits)
{
    EXPECT_EQ(LastIpSegment(QStringLiteral("10.0.0.7")), QStringLiteral("7"));
    // A trailing dot leaves an empty last segment.
    EXPECT_EQ(LastIpSegment(QStringLiteral("10.0.0.")), QString());
    EXPECT_EQ(LastIpSegment(QString()), QString());
    EXPECT_EQ(HostNameDigits(QStringLiteral("A1B2C3")), QStringLiteral("123"));
    EXPECT_EQ(HostNameDigits(QString()), QString());
}

} // namespace
