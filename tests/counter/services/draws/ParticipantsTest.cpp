/*
 * Tests how draw participants are gathered: online seats from the computer table filtered by whole
 * minutes online, names pasted by hand, and the text ordering used for list items.
 * LoadOnlineParticipants takes the current time and a minimum minute count. It returns each seat's
 * label, address, minutes and formatted start time.
 */
#include "counter/services/draws/Participants.h"

#include <gtest/gtest.h>

#include "tests/counter/support/HandlerFixture.h"

namespace {

class ParticipantsTest : public HandlerFixture
{
protected:
    // Inserts a seat straight into the computer table, with its online flag stored as 1 or 0.
    void AddSeatSince(const QString& ip, const QString& note, const QString& host, const QDateTime& since, bool online)
    {
        ASSERT_TRUE(
            database->Execute(QStringLiteral("INSERT INTO computer (ip,note,nam,online,tim) VALUES (?,?,?,?,?)"),
                              {ip, note, host, online ? 1 : 0, since}));
    }
};

TEST_F(ParticipantsTest, OnlineMinutesCountMinuteBoundaries)
{
    // At 9:35:00, a seat from 9:05:59 counts 30 minutes like one from 9:05:00, because minute
    // marks are counted and not seconds; 9:06:00 gives 29 and misses the 30-minute cut.
    const QDateTime now(QDate(2016, 5, 28), QTime(9, 35, 0));
    AddSeatSince(QStringLiteral("10.0.0.1"),
                 QStringLiteral("A01"),
                 QStringLiteral("PC-1"),
                 QDateTime(QDate(2016, 5, 28), QTime(9, 5, 0)),
                 true); // 30
    AddSeatSince(QStringLiteral("10.0.0.2"),
                 {},
                 QStringLiteral("PC-2"),
                 QDateTime(QDate(2016, 5, 28), QTime(9, 5, 59)),
                 true); // 30: boundaries, not seconds
    AddSeatSince(QStringLiteral("10.0.0.3"),
                 QStringLiteral("A03"),
                 {},
                 QDateTime(QDate(2016, 5, 28), QTime(9, 6, 0)),
                 true); // 29
    AddSeatSince(QStringLiteral("10.0.0.4"),
                 QStringLiteral("A04"),
                 {},
                 QDateTime(QDate(2016, 5, 28), QTime(8, 0, 0)),
                 false); // offline

    // Only seats that are online and in for at least 30 minutes pass; the offline seat is left out
    // however early it started.
    const std::optional<QList<Participant>> thirty = LoadOnlineParticipants(*database, now, 30);
    ASSERT_TRUE(thirty);
    ASSERT_EQ(thirty->size(), 2);
    EXPECT_EQ(thirty->at(0).label, QStringLiteral("A01"));
    EXPECT_EQ(thirty->at(0).ip, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(thirty->at(0).minutes, QStringLiteral("30"));
    // The start time omits seconds when they are zero and shows them otherwise.
    EXPECT_EQ(thirty->at(0).since, QStringLiteral("2016年5月28日9时5分"));
    EXPECT_EQ(thirty->at(1).label, QStringLiteral("PC-2")) << "the host name when the remark is empty";
    EXPECT_EQ(thirty->at(1).since, QStringLiteral("2016年5月28日9时5分59秒"));

    // A minimum of 0 lets every online seat through, the 29-minute one included.
    const std::optional<QList<Participant>> all = LoadOnlineParticipants(*database, now, 0);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 3);
    EXPECT_EQ(all->at(2).minutes, QStringLiteral("29"));
}

TEST(TypedParticipantNamesTest, BlankAndRepeatedLinesAreSkipped)
{
    const QString pasted = QStringLiteral("贵宾1\r\n  \r\n贵宾1\r\n 散客\r\nvip\r\n\u3000");
    // Lines that are empty or only spaces, the full-width space included, are skipped. So are
    // repeats and names already present ignoring case, which is why VIP drops vip. Kept names keep
    // their leading space.
    EXPECT_EQ(TypedParticipantNames(pasted, {QStringLiteral("VIP")}), (QStringList{"贵宾1", " 散客"}));
}

TEST(CompareItemTextTest, NumbersCompareAsText)
{
    // Text comparison puts 10 before 9 and tells upper and lower case apart.
    EXPECT_LT(CompareItemText(QStringLiteral("10"), QStringLiteral("9")), 0);
    EXPECT_NE(CompareItemText(QStringLiteral("a"), QStringLiteral("A")), 0);
}

} // namespace
