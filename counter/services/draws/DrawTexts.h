#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

// The texts of a prize draw.

// The win template with its placeholders filled, in this order: {hjz} the winner, {jpmc} the prize,
// {jxmc} the level, {jpsl} the quantity with its unit. Matching is exact.
QString FillWinTemplate(
    const QString& text, const QString& winner, const QString& prize, const QString& level, const QString& quantity);

// The prize pop-up of a winning seat (message 66): notice, café name and time joined by "<p>".
QString PrizeNoticeText(const QString& level,
                        const QString& prize,
                        const QString& claimMinutes,
                        const QString& cafeName,
                        const QDateTime& now);

// The quantity cell of the winners list spoken again: "2(瓶)" gives "2瓶".
QString SpokenQuantity(const QString& quantityCell);

// The automatic stop's hint after `step` picks of a roll of `seconds`: "开奖倒计时:4s" at every tenth pick,
// nothing in between.
std::optional<QString> CountdownText(int seconds, int step);

// How a refused prize choice is shown; the window turns it into its message box's icon.
enum class RefusalIcon {
    Warning,
};

// A refused prize choice: its icon and message.
struct ChoiceRefusal
{
    RefusalIcon icon;
    QString text;
};

// The prize choice's quantity check against the shelf of the chosen row: nothing when `quantityText` reads
// as a whole number of at least 1 that the shelf holds. The whole-number reading is `quantity`.
std::optional<ChoiceRefusal>
CheckPrizeChoice(const QString& quantityText, const QString& shelfText, const QString& unit, int* quantity = nullptr);
