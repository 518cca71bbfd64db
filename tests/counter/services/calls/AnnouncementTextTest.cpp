/*
 * Checks the pure text fillers: date placeholders filled from one QDateTime, call-class labels,
 * and call templates filled from seat and call values plus a time.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "counter/services/calls/CallTemplate.h"
#include "counter/services/speech/DatePlaceholders.h"

namespace {

// Converts to std::string so that on a mismatch gtest prints readable text.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

TEST(DatePlaceholdersTest, FillsEveryPlaceholderFromOneTime)
{
    // 13 December 2026 is a Sunday.
    const QDateTime sunday(QDate(2026, 12, 13), QTime(9, 5, 7));
    // Numbers are not zero padded, so 09:05:07 gives 9点5分7秒, and a placeholder may appear more
    // than once.
    EXPECT_EQ(Utf8(FillDatePlaceholders(QStringLiteral("今天是{星期},{年}年{月}月{日}日{时}点{分}分{秒}秒,{时}点整"),
                                        sunday)),
              "今天是星期天,2026年12月13日9点5分7秒,9点整");
    EXPECT_EQ(Utf8(FillDatePlaceholders(QStringLiteral("{星期}"), QDateTime(QDate(2026, 12, 14), QTime(0, 0)))),
              "星期一");
    EXPECT_EQ(Utf8(FillDatePlaceholders(QStringLiteral("{星期}"), QDateTime(QDate(2026, 12, 19), QTime(0, 0)))),
              "星期六");
    // Only exact placeholders are replaced: an unknown name, a trailing space or a missing closing
    // brace stays literal.
    EXPECT_EQ(Utf8(FillDatePlaceholders(QStringLiteral("{Ψ}{星期 }{年"), sunday)), "{Ψ}{星期 }{年");
}

TEST(CallTemplateTest, ClassTexts)
{
    const char* texts[] = {"呼叫网管", "呼叫技术员", "呼叫服务员", "购买商品", "点播歌曲", "文字消息"};
    for (int callClass = 0; callClass < 6; ++callClass)
        EXPECT_EQ(Utf8(CallClassText(callClass)), texts[callClass]);
    // Classes outside 0 to 5 give an empty label.
    EXPECT_TRUE(CallClassText(6).isEmpty());
    EXPECT_TRUE(CallClassText(-1).isEmpty());
}

TEST(CallTemplateTest, FillsThePlaceholders)
{
    CallTemplateValues values{
        QStringLiteral("PC-12"), QStringLiteral("A12"), QStringLiteral("10.0.0.12"), 2, QStringLiteral("来杯水")};
    const QTime nineOhFive(9, 5, 30);
    EXPECT_EQ(Utf8(FillCallTemplate(QStringLiteral("请注意,{bzm}号机{hjlx}"), values, nineOhFive)),
              "请注意,A12号机呼叫服务员");
    // {hjsj} keeps only hour and minute, so 9:05:30 gives 9点5分. {fjxx} and {xx} both give the
    // note.
    EXPECT_EQ(
        Utf8(FillCallTemplate(QStringLiteral("{jqm}|{bzm}|{ip}|{hjlx}|{hjsj}|{fjxx}|{xx}|{jqm}"), values, nineOhFive)),
        "PC-12|A12|10.0.0.12|呼叫服务员|9点5分|来杯水|来杯水|PC-12");
    values.remark.clear();
    // With the remark cleared, {bzm} falls back to the host name.
    EXPECT_EQ(Utf8(FillCallTemplate(QStringLiteral("{bzm}/{jqm}"), values, QTime(23, 59))), "PC-12/PC-12");
    // An unknown seat has neither name nor remark.
    EXPECT_EQ(Utf8(FillCallTemplate(QStringLiteral("请注意,{bzm}号机{hjlx}"), CallTemplateValues{}, nineOhFive)),
              "请注意,号机呼叫网管");
}

TEST(CallTemplateTest, SeatTextsCannotGrowTheAnnouncement)
{
    CallTemplateValues values;
    values.hostName = QStringLiteral("{xx}{bzm}");
    values.note = QStringLiteral("{xx}").repeated(100); // 400 characters that would expand if searched again
    const QString filled = FillCallTemplate(QStringLiteral("{jqm}:{fjxx}"), values, QTime(9, 5));
    // Substituted texts are not searched again, so {xx}{bzm} stays literal, and the note is cut to
    // kSeatTextLimit.
    EXPECT_EQ(Utf8(filled), Utf8(QStringLiteral("{xx}{bzm}:") + values.note.left(kSeatTextLimit)));

    values.note = QString(250, u'啊');
    // A 250-character note still comes out at exactly kSeatTextLimit.
    EXPECT_EQ(FillCallTemplate(QStringLiteral("{xx}"), values, QTime(9, 5)).size(), kSeatTextLimit);
}

} // namespace
