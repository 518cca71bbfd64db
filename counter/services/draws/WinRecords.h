#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// A win as the draw records it.
struct WinInsert
{
    QString label; // hjz
    QString ip;    // empty for a name typed in
    QString level; // jx
    QString prize; // jp
    int shift = 0; // bc
    double price = 0;
    int quantity = 0;
    QString unit;
};

// The unit price of the prize's goods row: 0 for an empty or unknown id, or a failed query.
double GoodsPrice(Database& database, const QString& goodsId);

// InsertWinRecord, drawn at `now`; false when the row was not stored.
bool InsertWinRecord(Database& database, const WinInsert& win, const QDateTime& now);

// The claim states of the winners list.
inline constexpr char16_t ClaimedText[] = u"已领";
inline constexpr char16_t ExpiredText[] = u"已过期";
inline constexpr char16_t UnclaimedText[] = u"未领";

// The state of a win drawn at `drawn`: claimed, expired when more than `claimMinutes` whole minutes have
// passed by `now`, else unclaimed.
QString ClaimState(bool claimed, const QDateTime& drawn, const QDateTime& now, int claimMinutes);

// One row of the winners list 获奖列表.
struct WinnerRow
{
    int id = 0;
    QString label;
    QDateTime drawn;
    QString level;
    QString prize;
    QString quantity; // "2(瓶)"
    QString state;
};

// The wins of a shift in the table's order; nothing when the query failed.
std::optional<QList<WinnerRow>> LoadShiftWinners(Database& database, int shift, const QDateTime& now, int claimMinutes);

// The award's shelf check: the message that stops the award, or nothing when the shelf holds enough.
std::optional<QString> CheckAwardShelf(Database& database, const QString& prize, const QString& quantityText);

// Marks an unclaimed win claimed by `userId`; true only when that one row changed (a claimed win, an
// unknown id or a failure change nothing and give false).
bool AwardWin(Database& database, int winId, int userId);
