/*
 * Builds the user-facing texts of a prize draw: filled win templates, the prize pop-up, spoken
 * quantities, countdown hints and the refusal messages of a prize choice.
 */
#include "counter/services/draws/DrawTexts.h"

#include "common/text/DateTimeText.h"
#include "common/text/NumberText.h"

QString FillWinTemplate(
    const QString& text, const QString& winner, const QString& prize, const QString& level, const QString& quantity)
{
    // Replacements run in sequence on the result, so a winner name that contains "{jpmc}" would
    // itself be replaced by the prize in the next step.
    QString filled = text;
    filled.replace(QStringLiteral("{hjz}"), winner);
    filled.replace(QStringLiteral("{jpmc}"), prize);
    filled.replace(QStringLiteral("{jxmc}"), level);
    filled.replace(QStringLiteral("{jpsl}"), quantity);
    return filled;
}

QString PrizeNoticeText(const QString& level,
                        const QString& prize,
                        const QString& claimMinutes,
                        const QString& cafeName,
                        const QDateTime& now)
{
    const QString notice = QStringLiteral("恭喜您获得:") + level + QStringLiteral(" 奖品为:") + prize +
                           QStringLiteral(" 请在") + claimMinutes +
                           QStringLiteral("分钟内到服务台领取奖品!过时将为弃奖处理哦!");
    // FormatNoticeTime decides how `now` reads in the pop-up.
    return notice + QStringLiteral("<p>") + cafeName + QStringLiteral("<p>") + FormatNoticeTime(now);
}

QString SpokenQuantity(const QString& quantityCell)
{
    QString spoken = quantityCell;
    spoken.remove(QLatin1Char('('));
    spoken.remove(QLatin1Char(')'));
    return spoken;
}

std::optional<QString> CountdownText(int seconds, int step)
{
    // Example: seconds 5 and step 20 give "开奖倒计时:3s"; step 0 gives the full 5, and steps 1 to 9
    // give nothing.
    if (step % 10 != 0)
        return std::nullopt;
    return QStringLiteral("开奖倒计时:") + QString::number(seconds - step / 10) + QStringLiteral("s");
}

std::optional<ChoiceRefusal>
CheckPrizeChoice(const QString& quantityText, const QString& shelfText, const QString& unit, int* quantity)
{
    // LeadingInt sets the number; text with no leading digits gets refused by the check below when
    // it reads as 0 or less.
    const int wanted = LeadingInt(quantityText);
    // The reading is written before either check, so the caller gets it even for a refused choice.
    if (quantity != nullptr)
        *quantity = wanted;
    if (wanted <= 0)
        return ChoiceRefusal{RefusalIcon::Warning, QStringLiteral("奖励数量不能小于等于0啊!")};
    const int shelf = LeadingInt(shelfText);
    // Example: quantity "3", shelf "2", unit "瓶" gives "奖品上架数量只有2瓶,不足以奖励3瓶吧!"; an equal shelf
    // passes.
    if (shelf < wanted) {
        return ChoiceRefusal{RefusalIcon::Warning,
                             QStringLiteral("奖品上架数量只有") + QString::number(shelf) + unit +
                                 QStringLiteral(",不足以奖励") + QString::number(wanted) + unit +
                                 QStringLiteral("吧!")};
    }
    return std::nullopt;
}
