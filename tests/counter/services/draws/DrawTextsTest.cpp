/*
 * Checks the pure text helpers of prize draws. They fill the spoken win template, build the notice
 * sent to a winning seat, produce the once-a-second countdown hint and check a chosen prize
 * quantity against the goods on the shelf. Each helper is called with fixed inputs, and its string
 * or refusal is compared exactly.
 */
#include "counter/services/draws/DrawTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawTextsTest, WinTemplateFillsEveryPlaceholder)
{
    // Each placeholder takes one argument: {hjz} the seat, {jxmc} the level, {jpmc} the prize and
    // {jpsl} the quantity. A repeated placeholder is filled every time, and matching is
    // case-sensitive, so {HJZ} stays as written.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"恭喜{hjz}号机获得{jxmc},奖品为:{jpmc}{jpsl}", "恭喜A12号机获得一等奖,奖品为:可乐2瓶"},
        {"没有占位符", "没有占位符"},
        {"{jpsl}+{jpsl}", "2瓶+2瓶"},
        {"{HJZ}", "{HJZ}"}, // exact matching
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillWinTemplate(QString::fromUtf8(c.text),
                                  QStringLiteral("A12"),
                                  QStringLiteral("可乐"),
                                  QStringLiteral("一等奖"),
                                  QStringLiteral("2瓶")),
                  QString::fromUtf8(c.expected));
    }
    // The unit's brackets are dropped for speech, so 2(瓶) becomes 2瓶.
    EXPECT_EQ(SpokenQuantity(QStringLiteral("2(瓶)")), QStringLiteral("2瓶"));
}

TEST(DrawTextsTest, PrizeNoticeHasThreeParts)
{
    // The notice joins the message, the cafe name and the time, hours and minutes before the date,
    // with <p> between them.
    EXPECT_EQ(
        PrizeNoticeText(QStringLiteral("一等奖"),
                        QStringLiteral("可乐"),
                        QStringLiteral("30"),
                        QStringLiteral("测试网吧"),
                        QDateTime(QDate(2016, 5, 28), QTime(9, 5, 3))),
        QStringLiteral("恭喜您获得:一等奖 奖品为:可乐 请在30分钟内到服务台领取奖品!过时将为弃奖处理哦!<p>测试网吧<p>"
                       "09:05 2016-05-28"));
}

TEST(DrawTextsTest, CountdownShowsOnceASecond)
{
    QStringList shown;
    // Fifty 100 ms steps of a five-second countdown yield exactly five texts, counting down from
    // 4s to 0s.
    for (int step = 1; step <= 50; ++step) {
        if (const std::optional<QString> text = CountdownText(5, step))
            shown << *text;
    }
    EXPECT_EQ(shown,
              (QStringList{"开奖倒计时:4s", "开奖倒计时:3s", "开奖倒计时:2s", "开奖倒计时:1s", "开奖倒计时:0s"}));
}

TEST(DrawTextsTest, PrizeChoiceQuantityIsCheckedAgainstTheShelf)
{
    // Text that does not start with a number parses as 0 and is refused, 2abc reads as 2, and a
    // quantity above the shelf count is refused with both numbers while one equal to it passes.
    const struct
    {
        const char* quantity;
        const char* shelf;
        const char* refusal; // empty: accepted
        int parsed;
    } cases[] = {
        {"0", "5", "奖励数量不能小于等于0啊!", 0},
        {"abc", "5", "奖励数量不能小于等于0啊!", 0},
        {"-1", "5", "奖励数量不能小于等于0啊!", -1},
        {"3", "2", "奖品上架数量只有2瓶,不足以奖励3瓶吧!", 3},
        {"2", "2", "", 2},
        {"2abc", "2", "", 2},
    };
    for (const auto& c : cases) {
        // Starting at -99 shows that the parsed quantity is written on every path, whether the
        // choice is refused or not.
        int quantity = -99;
        const std::optional<ChoiceRefusal> refusal = CheckPrizeChoice(
            QString::fromUtf8(c.quantity), QString::fromUtf8(c.shelf), QStringLiteral("瓶"), &quantity);
        EXPECT_EQ(refusal ? refusal->text : QString(), QString::fromUtf8(c.refusal)) << c.quantity;
        if (refusal) {
            EXPECT_EQ(refusal->icon, RefusalIcon::Warning);
        }
        EXPECT_EQ(quantity, c.parsed) << c.quantity;
    }
}

} // namespace
